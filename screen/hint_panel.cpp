#include "screen/hint_panel.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/palette.h"
#include "rules/game_state.h"
#include "rules/hints.h"
#include "screen/button_ids.h"
#include "screen/gauges.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr uint8_t None = 99;

// The panel lies over the command buttons; the task, scheme and gauges stay visible.
void DrawPanelFrame() {
  FaceColor = Colour::Red;
  ShowButton(0, CommandStrip, "");
  FaceColor = Colour::LightGrey;
}

// The choice whose button was clicked in this pass, or None; a later id wins.
// By keys: the cursor over the ten buttons, or on a row of digits a digit key.
uint8_t PollChoices(KeyCursor& cursor, bool digits) {
  uint8_t chosen = None;
  for (uint8_t id = HintButton::FirstChoice; id < HintButton::FirstChoice + 10; ++id)
    if (ButtonClicked(id)) chosen = static_cast<uint8_t>(id - HintButton::FirstChoice);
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
  return StartKeyCursor(HintButton::FirstChoice, 10, digits ? CursorDigit : CursorRow, Colour::Red);
}

// The prompt a hint opens with.
HintPrompt FirstPrompt(HintKind kind) {
  switch (kind) {
    case HintKind::RevealDigit: return HintPrompt::RevealDigit;
    case HintKind::RevealSymbol: return HintPrompt::RevealSymbol;
    case HintKind::CheckGuess: break;
  }
  return HintPrompt::GuessSymbol;
}

}  // namespace

void ShowHintChoices(HintPrompt prompt) {
  std::string text;
  switch (prompt) {
    case HintPrompt::RevealDigit: text = "Eine Ziffer verraten für 1000 Punkte ?"; break;
    case HintPrompt::RevealSymbol: text = "Ein Symbol verraten für 1000 Punkte ?"; break;
    case HintPrompt::GuessSymbol: text = "Ja / Nein bestätigen für 200 Punkte: Zuerst das Symbol wählen:"; break;
    case HintPrompt::GuessDigit: text = "...und nun die Ziffer ..."; break;
  }
  ShowPanel(0, 30, 415, 610, 435, Cp437(text), Colour::White);
  ShowButton(HintButton::Cancel, 450, 445, 610, 465, "Abbrechen...");
  const bool digits = prompt == HintPrompt::RevealDigit || prompt == HintPrompt::GuessDigit;
  for (uint8_t n = 0; n <= 9; ++n) {
    const auto x = Offset(SchemeColX[n], -340);
    const auto id = static_cast<uint8_t>(HintButton::FirstChoice + n);
    if (digits) {
      ShowButton(id, x, 445, Offset(x, 20), 465, IntToText(n));
    } else {
      ShowButton(id, x, 445, Offset(x, 20), 465, "");
      DrawSymbolCell(x, 445, n, SymbolSet);
    }
  }
}

void HintDialog(HintKind kind) {
  DrawPanelFrame();
  ShowButton(HintButton::Cancel, 450, 445, 610, 465, "Abbrechen...");
  MouseWindow(CommandStrip);
  uint8_t choice = None, digit = None;
  bool cancelled = false;
  ShowHintChoices(FirstPrompt(kind));
  // Keys typed once the panel stands count, those typed during its signal too.
  ScreenOpened();
  KeyCursor cursor = ChoiceCursor(kind == HintKind::RevealDigit);
  PlaySignal(HintSignal);

  // A closed window cancels the hint, as "Abbrechen..." does.
  // The close may also come while the choices are polled: the loop then ends
  // without a choice, and that is a cancel too.
  const auto pollChoices = [&](bool digits, uint8_t& chosen) {
    const bool answered = PollUntilChosen([&] {
      cancelled = ButtonChosen(HintButton::Cancel, {Key::Esc}) || DeviceQuitRequested();
      if (uint8_t c = PollChoices(cursor, digits); !cancelled && c != None) chosen = c;
      return cancelled || chosen != None;
    });
    if (!answered) cancelled = true;
  };
  pollChoices(kind == HintKind::RevealDigit, choice);
  if (kind == HintKind::CheckGuess && choice != None) {
    // The symbol chosen stays in view while the digit is asked for.
    ShowHintChoices(HintPrompt::GuessDigit);
    ShowButton(0, 330, 445, 350, 465, "");
    DrawSymbolCell(330, 445, choice, SymbolSet);
    WriteText(325, 455, ":", Colour::White);
    ScreenChanged();  // the digits stand where the symbols stood
    // The same buttons now offer the digits: the cursor goes to the scheme cursor's digit.
    if (cursor.Shown || KeysInUse) {
      MoveKeyCursor(cursor, CursorDigit);
    } else {
      cursor.At = CursorDigit;
    }
    pollChoices(true, digit);
  }
  if (cancelled) {
    ScreenClosed();
  } else {
    ShowHintResult(kind, choice, digit);
  }

  MouseWindow(WholeScreen);
  // The panel wrote over ids 10 to 12 as well; the main screen gets its buttons back.
  DrawCommandButtons();
  DrawTitleBar();
  ScreenChanged();
}

void ShowHintResult(HintKind kind, uint8_t choice, uint8_t digit) {
  const HintAnswer answer = AnswerHint(kind, choice, digit);
  char left = ' ', right = ' ';
  DrawPanelFrame();
  ShowButton(HintButton::Cancel, 450, 430, 610, 450, "Weiter ...");
  if (kind == HintKind::RevealDigit) {
    left = DigitChar(answer.Digit);
  } else {
    right = DigitChar(answer.Digit);
  }
  ShowButton(0, 200, 430, 220, 450, std::string_view(&left, 1));
  ShowButton(0, 260, 430, 280, 450, std::string_view(&right, 1));
  if (kind == HintKind::RevealDigit) {
    DrawSymbolCell(260, 430, answer.Symbol, SymbolSet);  // digit = symbol
  } else {
    DrawSymbolCell(200, 430, answer.Symbol, SymbolSet);  // symbol = digit, or symbol <> digit
  }
  WriteText(240, 440, answer.Right ? "=" : "<>", Colour::White);
  ScreenOpened();
  HintPriceShown = answer.Price;
  if (!PollUntilChosen([] { return ButtonChosen(HintButton::Cancel, {Key::Enter, Key::Space, Key::Esc}); })) {
    HintPriceShown = 0;
    return;  // the game ends; nothing is paid or set
  }
  // The panel has done its part: what follows (a set and its strikes) is the
  // main screen's, and so are the keys typed meanwhile.
  ScreenClosed();
  HintPriceShown = 0;
  switch (PayForHint(answer)) {
    case HintOutcome::Nothing: break;
    case HintOutcome::AlreadyAssigned:
      MessageBox(DialogBox, "HINWEIS:", "Eine Zuordnung besteht schon,", Cp437("Einsetzen ist nicht möglich..."),
                 true, 0, "OK");
      break;
    case HintOutcome::SetPair: SetDigit(answer.Symbol, answer.Digit); break;
  }
  UpdatePoints(false, true);
}
