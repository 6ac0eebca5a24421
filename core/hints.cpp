#include "core/hints.h"

#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/scheme.h"
#include "core/scoring.h"
#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/cp437.h"
#include "screen/main_screen.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr uint8_t None = 99;

// Button ids of the panel: "Abbrechen..." and "Weiter ...", and the ten choices.
constexpr uint8_t CancelId = 20;
constexpr uint8_t FirstChoiceId = 10;

// The panel lies over the command buttons; the task, scheme and gauges stay visible.
constexpr int16_t PanelX1 = 10, PanelY1 = 410, PanelX2 = 630, PanelY2 = 470;

void DrawPanelFrame() {
  FaceColor = 4;
  ShowButton(0, PanelX1, PanelY1, PanelX2, PanelY2, "");
  FaceColor = 7;
}

// The choice whose button was clicked in this pass, or None; a later id wins.
// By keys: the cursor over the ten buttons, or on a row of digits a digit key.
uint8_t PollChoices(KeyCursor& cursor, bool digits) {
  uint8_t chosen = None;
  for (uint8_t id = FirstChoiceId; id < FirstChoiceId + 10; ++id)
    if (ButtonClicked(id)) chosen = static_cast<uint8_t>(id - FirstChoiceId);
  if (chosen != None) {
    PassKey = Key::None;
    KeysInUse = false;
    return chosen;
  }
  if (KeyCursorChosen(cursor)) return cursor.At;
  for (uint8_t d = 0; digits && d <= 9; ++d) {
    if (KeyTaken(static_cast<KeyCode>('0' + d))) return d;
  }
  return None;
}

// The choice's cursor starts where the scheme's cursor stands: on its row's
// symbol, or on its digit. It stands on the red panel.
KeyCursor ChoiceCursor(bool digits) {
  return StartKeyCursor(FirstChoiceId, 10, digits ? CursorDigit : CursorRow, 4);
}

uint8_t SymbolOfDigit(uint8_t digit) {
  return static_cast<uint8_t>(SymbolDigits.view().find(DigitChar(digit)));
}

uint8_t DigitOfSymbol(uint8_t symbol) {
  const char c = SymbolDigits[symbol];
  return static_cast<uint8_t>(TextToInt(std::string_view(&c, 1)));
}

}  // namespace

void ShowHintChoices(uint8_t prompt) {
  std::string text;
  switch (prompt) {
    case RevealDigit: text = "Eine Ziffer verraten für 1000 Punkte ?"; break;
    case RevealSymbol: text = "Ein Symbol verraten für 1000 Punkte ?"; break;
    case GuessSymbolPrompt: text = "Ja / Nein bestätigen für 200 Punkte: Zuerst das Symbol wählen:"; break;
    case GuessDigitPrompt: text = "...und nun die Ziffer ..."; break;
    default: break;
  }
  ShowPanel(0, 30, 415, 610, 435, Cp437(text), 15);
  ShowButton(CancelId, 450, 445, 610, 465, "Abbrechen...");
  const bool digits = prompt == RevealDigit || prompt == GuessDigitPrompt;
  for (uint8_t n = 0; n <= 9; ++n) {
    const auto x = static_cast<int16_t>(SchemeColX[n] - 340);
    const auto id = static_cast<uint8_t>(FirstChoiceId + n);
    if (digits) {
      ShowButton(id, x, 445, static_cast<int16_t>(x + 20), 465, IntToText(n));
    } else {
      ShowButton(id, x, 445, static_cast<int16_t>(x + 20), 465, "");
      DrawSymbolCell(x, 445, n, SymbolSet);
    }
  }
}

void HintDialog(uint8_t kind) {
  DrawPanelFrame();
  ShowButton(CancelId, 450, 445, 610, 465, "Abbrechen...");
  MouseWindow(PanelX1, PanelY1, PanelX2, PanelY2);
  uint8_t choice = None, digit = None;
  bool cancelled = false;
  ShowHintChoices(kind == CheckGuess ? GuessSymbolPrompt : kind);
  ScreenChanged();
  // Keys typed once the panel stands count, those typed during its signal too.
  DropTypedKeys();
  KeyCursor cursor = ChoiceCursor(kind == RevealDigit);
  PlaySignal(HintSignal);

  // A closed window cancels the hint, as "Abbrechen..." does.
  while (!cancelled && choice == None) {
    NextPassKey();
    cancelled = ButtonChosen(CancelId, {Key::Esc}) || DeviceQuitRequested();
    if (uint8_t c = PollChoices(cursor, kind == RevealDigit); !cancelled && c != None) choice = c;
    if (kind == CheckGuess && choice != None) {
      // The symbol chosen stays in view while the digit is asked for.
      ShowHintChoices(GuessDigitPrompt);
      ShowButton(0, 330, 445, 350, 465, "");
      DrawSymbolCell(330, 445, choice, SymbolSet);
      WriteText(325, 455, ":", 15);
      ScreenChanged();  // the digits stand where the symbols stood
      // The same buttons now offer the digits: the cursor goes to the scheme cursor's digit.
      if (cursor.Shown || KeysInUse) {
        MoveKeyCursor(cursor, CursorDigit);
      } else {
        cursor.At = CursorDigit;
      }
      while (!cancelled && digit == None) {
        NextPassKey();
        cancelled = ButtonChosen(CancelId, {Key::Esc}) || DeviceQuitRequested();
        if (uint8_t c = PollChoices(cursor, true); !cancelled && c != None) digit = c;
      }
    }
  }
  if (!cancelled) ShowHintResult(kind, choice, digit);

  MouseWindow(0, 0, 639, 479);
  // The panel wrote over ids 10 to 12 as well; the main screen gets its buttons back.
  DrawCommandButtons();
  DrawTitleBar();
  ScreenChanged();
}

void ShowHintResult(uint8_t kind, uint8_t choice, uint8_t digit) {
  char left = ' ', right = ' ';
  DrawPanelFrame();
  ShowButton(CancelId, 450, 430, 610, 450, "Weiter ...");
  switch (kind) {
    case RevealDigit: left = DigitChar(choice); break;
    case RevealSymbol: right = SymbolDigits[choice]; break;
    case CheckGuess: right = DigitChar(digit); break;
    default: break;
  }
  ShowButton(0, 200, 430, 220, 450, std::string_view(&left, 1));
  ShowButton(0, 260, 430, 280, 450, std::string_view(&right, 1));
  if (kind == RevealDigit) {
    DrawSymbolCell(260, 430, SymbolOfDigit(choice), SymbolSet);  // digit = symbol
  } else {
    DrawSymbolCell(200, 430, choice, SymbolSet);  // symbol = digit, or symbol <> digit
  }
  const bool rightGuess = kind != CheckGuess || SymbolDigits[choice] == DigitChar(digit);
  WriteText(240, 440, rightGuess ? "=" : "<>", 15);
  ScreenChanged();

  DropTypedKeys();
  while (true) {
    NextPassKey();
    if (ButtonChosen(CancelId, {Key::Enter, Key::Space, Key::Esc})) break;
    if (DeviceQuitRequested()) return;  // the game ends; nothing is paid or set
  }
  // The price is due once the answer has been seen, whether the pair can be set or not.
  Points = static_cast<int16_t>(Points - (kind == CheckGuess ? 200 : 1000));

  if (rightGuess) {
    uint8_t symbol = choice, value = 0;
    if (kind == RevealDigit) {
      symbol = SymbolOfDigit(choice);
      value = choice;
    } else {
      value = DigitOfSymbol(choice);
    }
    if (Assignment[symbol] != '.' || SchemeRow[symbol][value] == '.') {
      MessageBox(150, 180, 490, 300, "HINWEIS:", "Eine Zuordnung besteht schon,",
                 Cp437("Einsetzen ist nicht möglich..."), true, 0, "OK");
    } else {
      SetDigit(symbol, value);
    }
  }
  UpdatePoints(false, true);
}
