// Playing the solution scheme through the pointer on the bench, the way the
// command loop hands scheme clicks on, and hearing which signals sounded.
//
// SchemeStep is the scheme part of one pass of the command loop: a left press
// in the symbol column renews a row, a press of the set or the strike button
// in the digit area sets or strikes; each waits for the release and takes the
// position there. A tap counts only in the rectangle where it was pressed. RunScheme repeats it until a virtual time, so a test scripts
// the pointer first and then lets the passes run over the script.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/generator.h"
#include "core/scheme.h"
#include "mouse/mouse.h"
#include "platform/headless/bench.h"
#include "screen/main_screen.h"
#include "screen/task_display.h"
#include "ui/tones.h"

namespace scheme_driving {

// The bench's bit for a mouse-button code (1 left, 2 right, 3 middle).
inline unsigned ButtonBit(uint8_t button) { return 1u << (button - 1); }

inline void WaitForRelease(uint8_t button) {
  while (MouseButtonDown(button)) {
  }
}

inline void SchemeStep() {
  // The symbol column, renewed with the left button whichever button sets.
  if (MousePressedInRect(SchemeColX[10], SchemeRowY[0], SchemeColX[10] + 20, SchemeRowY[9] + 20)) {
    WaitForRelease(1);
    ReadMousePosition();
    RenewRow();
  }
  // The digit area, the same rectangle for setting and striking.
  const auto left = static_cast<uint16_t>(SchemeColX[0]), top = static_cast<uint16_t>(SchemeTop);
  const auto bottom = static_cast<uint16_t>(SchemeTop + 355);
  if (MouseButtonPressedInRect(SetButton, left, top, 630, bottom)) {
    WaitForRelease(SetButton);
    ReadMousePosition();
    SchemeSetClick();
  }
  if (MouseButtonPressedInRect(StrikeButton, left, top, 630, bottom)) {
    WaitForRelease(StrikeButton);
    ReadMousePosition();
    SchemeStrikeClick();
  }
}

// Passes until the virtual clock reaches `until` (a click handled late may run past it).
inline void RunScheme(uint64_t until) {
  while (bench::Now() < until) SchemeStep();
}

// The middle of a scheme cell: column 0..9 a digit, 10 the symbol cell.
inline int CellMidX(int column) { return SchemeColX[static_cast<size_t>(column)] + 10; }
inline int CellMidY(int row) { return SchemeRowY[static_cast<size_t>(row)] + 10; }

// Clicks of 50 ms in the middle of a cell.
inline void SetAt(uint64_t at, int row, int digit) {
  bench::ClickAt(at, CellMidX(digit), CellMidY(row), ButtonBit(SetButton));
}
inline void StrikeAt(uint64_t at, int row, int digit) {
  bench::ClickAt(at, CellMidX(digit), CellMidY(row), ButtonBit(StrikeButton));
}
// A left click on the row's symbol cell; the question "Zeile erneuern ..." is
// then answered 500 ms later with "Ja" or "Nein" (the box 150, 180 - 490, 300).
inline void RenewAt(uint64_t at, int row, bool yes) {
  bench::ClickAt(at, CellMidX(10), CellMidY(row), 1);
  bench::ClickAt(at + 500, yes ? 250 : 390, 265, 1);
}

// A task as "Neue Aufgabe" starts it: the generator makes the numbers from
// N1, N2, N4 and N5 (each drawn so that it stays as asked), the symbols stand
// for the digits of symbolDigits, and the progress, points and clock start
// afresh. Nothing is drawn.
inline void MakeTask(int16_t n1, int16_t n2, int16_t n4, int16_t n5, std::string_view symbolDigits) {
  bench::QueueDraws({static_cast<uint16_t>(n1 - 999), static_cast<uint16_t>(n2 - 999), static_cast<uint16_t>(n4),
                     static_cast<uint16_t>(n5)});
  GeneratePuzzle();
  SymbolDigits = symbolDigits;
  Seconds = 0;
  LastPercent = 0;
  Assignment = "..........";
  for (auto& row : SchemeRow) row = "0123456789";
  TickCost = Level == 1 ? 30 : Level == 2 ? 10 : 20;
  Points = 9999;
  ScoringActive = true;
}

// The symbol that stands for digit d.
inline uint8_t SymbolOf(int d) {
  return static_cast<uint8_t>(SymbolDigits.view().find(static_cast<char>('0' + d)));
}
// The true digit of symbol k.
inline int DigitOf(int k) { return SymbolDigits[static_cast<size_t>(k)] - '0'; }

// The signals heard, in order, named by their first tone: "message",
// "refusal", "set", "strike", "hint", and "click" for the points click.
inline std::vector<std::string> SignalsHeard() {
  std::vector<std::string> heard;
  for (const auto& tone : bench::ToneLog()) {
    switch (tone.frequency) {
      case 3500: heard.emplace_back("message"); break;
      case 37: heard.emplace_back("refusal"); break;
      case 300: heard.emplace_back("set"); break;
      case 5700: heard.emplace_back("strike"); break;
      case 247: heard.emplace_back("hint"); break;
      case 6000: heard.emplace_back("click"); break;
      default: break;  // a later tone of a signal already named
    }
  }
  return heard;
}

inline int CountHeard(std::string_view name) {
  int n = 0;
  for (const auto& s : SignalsHeard()) n += s == name;
  return n;
}

// The signals heard, one name after the other, "strike" repeated as "strike*n".
inline std::string SignalSummary() {
  std::string out;
  const auto heard = SignalsHeard();
  for (size_t i = 0; i < heard.size();) {
    size_t j = i;
    while (j < heard.size() && heard[j] == heard[i]) ++j;
    if (!out.empty()) out += ' ';
    out += heard[i];
    if (j - i > 1) out += "*" + std::to_string(j - i);
    i = j;
  }
  return out;
}

}  // namespace scheme_driving
