#include "screen/scheme_view.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "rules/scheme.h"
#include "screen/gauges.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr int16_t CellSize = 20;  // a cell runs from its edge to 20 pixels further

// Indexed by SetSide.
constexpr std::array<std::string_view, 2> SideName = {"Rechte", "Linke"};

// The strip of the row's sign ":" or "=", between the symbol cell (to 355) and
// the digit 0 cell (from 370); clearing 370 too would wipe that cell's outline,
// and 368 and 369 hold the keyboard cursor's frame round that cell.
constexpr int16_t SignLeft = 356;
constexpr int16_t SignRight = 367;
constexpr int16_t SignX = 362;

// Clears the sign strip of row s; the caller draws the new sign or the whole row.
void ClearSign(uint8_t s) {
  const int16_t y = SchemeRowY[s];
  FillBar(SignLeft, y, SignRight, Offset(y, CellSize), SolidFill, FaceColor);
}

// A struck digit's cell: an empty panel.
void ShowStruck(uint8_t s, uint8_t d) {
  PlaySignal(StrikeSignal);
  Delay(StrikeSignalWait);
  const int16_t x = SchemeColX[d], y = SchemeRowY[s];
  ShowPanel(0, x, y, Offset(x, CellSize), Offset(y, CellSize), "", Colour::LightGrey);
}

// Where the cursor's frame stands on the screen, if it does.
bool FrameOnScreen = false;
uint8_t FramedRow = 0, FramedDigit = 0;

void FrameCell(uint8_t row, uint8_t digit, uint8_t colour) {
  const int16_t x = SchemeColX[digit], y = SchemeRowY[row];
  DrawKeyFrame(x, y, Offset(x, CellSize), Offset(y, CellSize), colour);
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

void DrawScheme() {
  ShowButton(0, SchemePanel, "");
  WriteText(470, Offset(SchemeTop, 347), "Setzen = " + std::string(SideName[SetSide ? 1 : 0]) + " Taste",
            Colour::Black);
  if (GameState != NoTask)
    for (uint8_t k = 0; k <= 9; ++k) DrawSchemeRow(k);
  ShowSchemeCursor();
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
  // A key acts on its cell as a click on it would.
  switch (act) {
    case Act::Move: return;
    case Act::Set: SchemeSetClick({CursorRow, CursorDigit}); break;
    case Act::Strike: SchemeStrikeClick({CursorRow, CursorDigit}); break;
    case Act::Renew: RenewRow({CursorRow, SymbolColumn}); break;
  }
}

SchemeCell SchemeCellAt(int x, int y) {
  SchemeCell cell = NoCell;
  if (GameState != Running) return cell;
  for (uint8_t i = 0; i <= 10; ++i)
    if (SchemeColX[i] < x && x < SchemeColX[i] + 21) cell.Column = i;
  for (uint8_t i = 0; i <= 9; ++i)
    if (SchemeRowY[i] < y && y < SchemeRowY[i] + 21) cell.Row = i;
  return cell;
}

void SchemeSetClick(SchemeCell cell) {
  if (!DigitCellOpen(cell)) {
    PlaySignal(RefusalSignal);
    return;
  }
  SetDigit(cell.Row, cell.Column);
}

void SchemeStrikeClick(SchemeCell cell) {
  if (!DigitCellOpen(cell)) {
    PlaySignal(RefusalSignal);
    return;
  }
  StrikeDigit(cell.Row, cell.Column, true);
}

void StrikeDigit(uint8_t s, uint8_t d, bool autoSet) {
  const DigitStruck struck = StrikeDigitRule(s, d, autoSet);
  ShowStruck(s, d);
  if (struck.SetsLast) SetDigit(s, struck.LastDigit);
}

void SetDigit(uint8_t s, uint8_t d) {
  const DigitSet set = SetDigitRule(s, d);
  PlaySignal(SetSignal);
  Delay(SetSignalWait);
  for (uint8_t i = 0; i < set.StruckCount; ++i) ShowStruck(set.Struck[i].Row, set.Struck[i].Column);
  ClearSign(s);
  WriteText(SignX, Offset(SchemeRowY[s], 11), "=", Colour::Black);
  DrawTaskCells(d);
  if (set.LastFollows) SetDigit(set.LastSymbol, set.LastDigit);
  ShowPercentSolved();
  if (GameState == AllSet) JudgeTask();
}

void RenewRow(SchemeCell cell) {
  if (cell.Row > 9 || cell.Column != SymbolColumn) {
    PlaySignal(RefusalSignal);
    return;
  }
  if (!Confirm(DialogBox, Cp437("Zeile erneuern für 500 Punkte ?"))) return;
  RenewRowRule(cell.Row);
  ClearSign(cell.Row);
  for (uint8_t i = 0; i <= 9; ++i) DrawSchemeRow(i);
  DrawTask();
  UpdatePoints(false, true);
}
