#include "core/scheme.h"

#include <string_view>

#include "core/game_state.h"
#include "core/scoring.h"
#include "mouse/mouse.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "screen/main_screen.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr uint8_t None = 99;
constexpr uint8_t SymbolColumn = 10;  // HitColumn of the symbol cell left of the digits
constexpr int16_t CellSize = 20;      // a cell runs from its edge to 20 pixels further

// The strip of the row's sign ":" or "=", between the symbol cell (to 355) and
// the digit 0 cell (from 370); clearing 370 too would wipe that cell's outline,
// and 368 and 369 hold the keyboard cursor's frame round that cell.
constexpr int16_t SignLeft = 356;
constexpr int16_t SignRight = 367;
constexpr int16_t SignX = 362;

constexpr uint8_t DigitOf(char c) { return static_cast<uint8_t>(c - '0'); }

// Clears the sign strip of row s; the caller draws the new sign or the whole row.
void ClearSign(uint8_t s) {
  const int16_t y = SchemeRowY[s];
  FillBar(SignLeft, y, SignRight, Offset(y, CellSize), 1, FaceColor);
}

// Whether every symbol that stands in the task has a digit. A digit given to a
// symbol outside the task does not count: it neither completes nor fails it.
bool TaskSymbolsAllSet() {
  for (size_t k = 0; k < 10; ++k) {
    const bool inTask = UnusedDigits.view().find(SymbolDigits[k]) == std::string_view::npos;
    if (inTask && Assignment[k] == '.') return false;
  }
  return true;
}

// A set or strike click needs a digit cell of a row whose symbol has no digit,
// and a digit still possible there.
bool DigitClickAllowed() {
  SchemeHitTest();
  if (HitRow == None || HitColumn > 9) return false;
  if (Assignment[HitRow] != '.') return false;
  return SchemeRow[HitRow][HitColumn] != '.';
}

// Where the cursor's frame stands on the screen, if it does.
bool FrameOnScreen = false;
uint8_t FramedRow = 0, FramedDigit = 0;

void FrameCell(uint8_t row, uint8_t digit, uint8_t colour) {
  const int16_t x = SchemeColX[digit], y = SchemeRowY[row];
  DrawKeyFrame(x, y, Offset(x, CellSize), Offset(y, CellSize), colour);
}

// A key acts on a cell as a click in its middle would.
void AimAt(uint8_t row, uint8_t column) {
  MouseX = Offset(SchemeColX[column], CellSize / 2);
  MouseY = Offset(SchemeRowY[row], CellSize / 2);
}

}  // namespace

uint8_t CursorRow = 0, CursorDigit = 0;
bool SchemeCursorShown = false;

void WipeSchemeCursor() {
  if (FrameOnScreen) FrameCell(FramedRow, FramedDigit, FaceColor);
  FrameOnScreen = false;
}

void ShowSchemeCursor() {
  WipeSchemeCursor();
  if (GameState != Running || !SchemeCursorShown) return;
  FrameCell(CursorRow, CursorDigit, KeyFrameColor(FaceColor));
  FrameOnScreen = true;
  FramedRow = CursorRow;
  FramedDigit = CursorDigit;
}

void SchemeKey() {
  enum class Act { Move, Set, Strike, Renew } act = Act::Move;
  int row = CursorRow, digit = CursorDigit;
  const KeyCode key = PassKey;
  if (key >= '0' && key <= '9') {
    digit = key - '0';
    act = Act::Set;
  } else {
    switch (key) {
      case Key::Up: row = row == 0 ? 9 : row - 1; break;
      case Key::Down: row = row == 9 ? 0 : row + 1; break;
      case Key::Left: digit = digit == 0 ? 9 : digit - 1; break;
      case Key::Right: digit = digit == 9 ? 0 : digit + 1; break;
      case Key::Home: digit = 0; break;
      case Key::End: digit = 9; break;
      case Key::PageUp: row = 0; break;
      case Key::PageDown: row = 9; break;
      case Key::Space:
      case Key::Enter: act = Act::Set; break;
      case Key::Del:
      case Key::Backspace: act = Act::Strike; break;
      case 'E': act = Act::Renew; break;
      default: return;  // not a key of the scheme
    }
  }
  KeyTaken(key);
  // Outside a running task the scheme takes no key, as it takes no click.
  if (GameState != Running) {
    PlaySignal(RefusalSignal);
    return;
  }
  CursorRow = static_cast<uint8_t>(row);
  CursorDigit = static_cast<uint8_t>(digit);
  SchemeCursorShown = true;
  ShowSchemeCursor();
  switch (act) {
    case Act::Move: return;
    case Act::Set: AimAt(CursorRow, CursorDigit); SchemeSetClick(); break;
    case Act::Strike: AimAt(CursorRow, CursorDigit); SchemeStrikeClick(); break;
    case Act::Renew: AimAt(CursorRow, SymbolColumn); RenewRow(); break;
  }
}

void ReadMousePosition() {
  MouseX = static_cast<int16_t>(MouseGetX());
  MouseY = static_cast<int16_t>(MouseGetY());
}

void ReadMousePosition(uint8_t button) {
  MouseX = static_cast<int16_t>(MouseReleaseX(button));
  MouseY = static_cast<int16_t>(MouseReleaseY(button));
}

void SchemeHitTest() {
  HitRow = None;
  HitColumn = None;
  if (GameState != Running) return;
  // The hit zone starts one pixel inside a cell: its left and top edges do not count.
  for (uint8_t i = 0; i <= 10; ++i)
    if (SchemeColX[i] < MouseX && MouseX < SchemeColX[i] + 21) HitColumn = i;
  for (uint8_t i = 0; i <= 9; ++i)
    if (SchemeRowY[i] < MouseY && MouseY < SchemeRowY[i] + 21) HitRow = i;
}

void SchemeSetClick() {
  if (!DigitClickAllowed()) {
    PlaySignal(RefusalSignal);
    return;
  }
  SetDigit(HitRow, HitColumn);
}

void SchemeStrikeClick() {
  if (!DigitClickAllowed()) {
    PlaySignal(RefusalSignal);
    return;
  }
  StrikeDigit(HitRow, HitColumn, true);
}

void StrikeDigit(uint8_t s, uint8_t d, bool autoSet) {
  PlaySignal(StrikeSignal);
  Delay(StrikeSignalWait);
  SchemeRow[s][d] = '.';
  const int16_t x = SchemeColX[d], y = SchemeRowY[s];
  ShowPanel(0, x, y, Offset(x, CellSize), Offset(y, CellSize), "", 7);
  if (!autoSet) return;
  int struck = 0;
  char left = '.';
  for (size_t i = 0; i < 10; ++i) {
    if (SchemeRow[s][i] == '.') ++struck;
    else left = SchemeRow[s][i];
  }
  if (struck == 9) SetDigit(s, static_cast<uint8_t>(TextToInt(std::string_view(&left, 1))));
}

void SetDigit(uint8_t s, uint8_t d) {
  PlaySignal(SetSignal);
  Delay(SetSignalWait);
  for (uint8_t i = 0; i <= 9; ++i)
    if (i != d && SchemeRow[s][i] != '.') StrikeDigit(s, i, false);
  for (uint8_t i = 0; i <= 9; ++i)
    if (i != s && SchemeRow[i][d] != '.') StrikeDigit(i, d, false);

  ClearSign(s);
  WriteText(SignX, Offset(SchemeRowY[s], 11), "=", 0);
  Assignment[s] = DigitChar(d);

  // The digit given is written into the task, right or wrong.
  const char hidden = SymbolDigits[s];
  const char shown = static_cast<char>('A' + d);
  for (int i = 1; i <= 9; ++i)
    for (size_t j = 0; j < GridText[i].size(); ++j)
      if (GridText[i][j] == hidden) GridText[i][j] = shown;
  DrawTaskCells(d);

  uint8_t n = 0, missing = None;
  for (uint8_t digit = 0; digit <= 9; ++digit) {
    if (Assignment.view().find(DigitChar(digit)) != std::string_view::npos) ++n;
    else missing = digit;
  }
  if (TaskSymbolsAllSet()) GameState = AllSet;
  if (n == 9) {
    // Nine digits name the tenth: the one symbol left gets the one digit left,
    // unchecked. The nested call judges the task, so it is judged once.
    GameState = AllSet;
    const auto last = static_cast<uint8_t>(Assignment.view().find('.'));
    SetDigit(last, missing);
  }
  ShowPercentSolved();
  if (GameState == AllSet) JudgeTask();
}

void RenewRow() {
  SchemeHitTest();
  if (HitRow == None || HitColumn != SymbolColumn) {
    PlaySignal(RefusalSignal);
    return;
  }
  if (!Confirm(DialogBox, Cp437("Zeile erneuern für 500 Punkte ?"))) return;

  const uint8_t s = HitRow;
  const char a = Assignment[s];
  if (a != '.') {
    const uint8_t d = DigitOf(a);
    Assignment[s] = '.';
    // The task shows the symbol again where its digit stood.
    const char shown = static_cast<char>('A' + d);
    for (int i = 1; i <= 9; ++i)
      for (size_t j = 0; j < GridText[i].size(); ++j)
        if (GridText[i][j] == shown) GridText[i][j] = SymbolDigits[s];
    // The digit is free again for every symbol without one, struck by the player or not.
    for (uint8_t i = 0; i <= 9; ++i)
      if (Assignment[i] == '.') SchemeRow[i][d] = a;
  }
  SchemeRow[s] = "0123456789";
  for (uint8_t d = 0; d <= 9; ++d)
    if (Assignment.view().find(DigitChar(d)) != std::string_view::npos) SchemeRow[s][d] = '.';

  ClearSign(s);
  for (uint8_t i = 0; i <= 9; ++i) DrawSchemeRow(i);
  DrawTask();
  // A renewal does not need 500 points: the drain that follows puts a
  // negative result back to 0.
  Points = static_cast<int16_t>(Points - 500);
  UpdatePoints(false, true);
}
