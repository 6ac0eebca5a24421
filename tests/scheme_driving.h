// Playing the solution scheme through the pointer on the bench, the way the
// command loop hands scheme clicks on; hearing which signals sounded; reading
// the scheme's and the task's cells; a fixture with a running task.
//
// RunScheme repeats the command loop's scheme step (SchemeClickStep) until a
// virtual time, so a test scripts the pointer first and then lets the passes
// run over the script.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_loop.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "store/high_scores.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace scheme_driving {

using namespace screen_reading;

// The bench's bit for a mouse-button code (1 left, 2 right, 3 middle).
inline unsigned ButtonBit(uint8_t button) { return 1u << (button - 1); }

// Passes until the virtual clock reaches `until` (a click handled late may run past it).
inline void RunScheme(uint64_t until) {
  while (bench::Now() < until) SchemeClickStep();
}
// Whole passes of the command loop until the virtual clock reaches `until`,
// or the game ends.
inline void RunUntil(uint64_t until) {
  while (bench::Now() < until && !QuitRequested) CommandStep();
}
inline void RunFor(uint64_t ms) { RunUntil(bench::Now() + ms); }

// The main screen's buttons by id, and where a click meets each: the middle
// of the button, as the button table holds it.
constexpr int NeueAufgabe = MainButton::NewTask, NochEinmal = MainButton::Restart, Hilfe = MainButton::Help,
              SymVerraten = MainButton::RevealSymbol, ZifVerraten = MainButton::RevealDigit, Ende = MainButton::End,
              PauseButton = MainButton::Pause, Optionen = MainButton::Options, Aufloesung = MainButton::Solution,
              JaNein = MainButton::CheckGuess, TitleButton = MainButton::TitleBar, LevelButton = MainButton::LevelBar;
inline int ButtonX(int id) {
  const ButtonEntry& b = ButtonTable[static_cast<size_t>(id)];
  return (b.X1 + b.X2) / 2;
}
inline int ButtonY(int id) {
  const ButtonEntry& b = ButtonTable[static_cast<size_t>(id)];
  return (b.Y1 + b.Y2) / 2;
}
inline void Click(uint64_t at, int id) {
  EXPECT_NE(ButtonTable[static_cast<size_t>(id)].X2, 0) << "button " << id << " is not drawn yet";
  bench::ClickAt(at, ButtonX(id), ButtonY(id));
}
// Where the program will draw the main screen's buttons, for a click
// scripted before it starts: they are drawn once, and the bench set back.
inline void LearnMainScreenButtons() {
  DrawTitleBar();
  DrawCommandButtons();
  bench::Reset();
}
// "Ja" and "Nein" of a confirmation in the box (150, 180)-(490, 300).
inline void Yes(uint64_t at) { bench::ClickAt(at, 250, 265); }
inline void No(uint64_t at) { bench::ClickAt(at, 390, 265); }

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

// --- Tasks and a fixture ---------------------------------------------------------

// N1, N2, N4, N5 of three tasks.
struct Numbers { int16_t n1, n2, n4, n5; };
// 4321 + 2345 = 6666, 3890 + 1702 = 5592, 431 + 643 = 1074: all ten digits.
inline constexpr Numbers TenDigits{4321, 2345, 3890, 1702};
// 4321 + 2345 = 6666, 1234 + 1111 = 2345, 3087 + 1234 = 4321: no 9.
inline constexpr Numbers NineDigits{4321, 2345, 1234, 1111};
// 6000 + 3000 = 9000, 5999 + 2999 = 8998, 1 + 1 = 2: no 4 and no 7.
inline constexpr Numbers EightDigits{6000, 3000, 5999, 2999};
// Symbol k stands for digit Digits[k]: 0 for 2, 1 for 1, 2 for 0, 3 for 6, ...
inline constexpr const char* Digits = "2106874935";

// --- Reading the scheme and the task ------------------------------------------------

// Where digit position j (1..4) of number i (1..9) has its cell.
inline int TaskX(int i, int j) { return CharX[static_cast<size_t>(4 * ((i - 1) % 3) + j)]; }
inline int TaskY(int i) { return GridRowY[static_cast<size_t>((i - 1) / 3 + 1)]; }

inline ::testing::AssertionResult DigitCell(int row, int d) {
  const char c = static_cast<char>('0' + d);
  const int x = SchemeColX[static_cast<size_t>(d)], y = SchemeRowY[static_cast<size_t>(row)];
  return RaisedButton(x, y, x + 20, y + 20, 7, std::string_view(&c, 1));
}
inline ::testing::AssertionResult StruckCell(int row, int d) {
  const int x = SchemeColX[static_cast<size_t>(d)], y = SchemeRowY[static_cast<size_t>(row)];
  return SunkenPanel(x, y, x + 20, y + 20, 7);
}
// The strip between symbol cell and digit 0 cell shows the sign alone.
inline ::testing::AssertionResult SignIs(int row, std::string_view sign) {
  const int y = SchemeRowY[static_cast<size_t>(row)];
  for (int py = y; py <= y + 20; ++py)
    for (int px = 356; px <= 369; ++px) {
      const int want = TextLights(362, y + 11, sign, false, px, py) ? 0 : 7;
      if (GetPixel(px, py) != want)
        return ::testing::AssertionFailure() << "row " << row << " sign \"" << sign << "\": pixel " << Where(px, py)
                                             << " is " << GetPixel(px, py);
    }
  return ::testing::AssertionSuccess();
}
// The whole row as SchemeRow says: raised digits, sunken struck cells.
inline ::testing::AssertionResult RowShows(int row, std::string_view cells) {
  for (int d = 0; d <= 9; ++d) {
    auto r = cells[static_cast<size_t>(d)] == '.' ? StruckCell(row, d) : DigitCell(row, d);
    if (!r) return r << " (row " << row << ", digit " << d << ")";
  }
  return ::testing::AssertionSuccess();
}
// A task cell showing digit d as a raised caption.
inline ::testing::AssertionResult TaskDigit(int i, int j, int d) {
  const char c = static_cast<char>('0' + d);
  const int x = TaskX(i, j), y = TaskY(i);
  return RaisedButton(x, y, x + 20, y + 20, 7, std::string_view(&c, 1));
}
// The raised 21 x 21 cell at (x, y) shows symbol k of the circle set: a dark
// grey centre where the halves meet, each half in its colour.
inline ::testing::AssertionResult CircleSymbolCell(int x, int y, int k) {
  if (auto r = BevelShown(true, x, y, x + 20, y + 20); !r) return r;
  const bool odd = k % 2 == 1;
  const int first = GetPixel(odd ? x + 8 : x + 7, odd ? y + 7 : y + 8);
  const int second = GetPixel(odd ? x + 8 : x + 12, odd ? y + 12 : y + 8);
  if (first != SymbolColors[k][0] || second != SymbolColors[k][1] || GetPixel(x + 10, y + 10) != 8)
    return ::testing::AssertionFailure() << "the cell at " << Where(x, y) << " does not show symbol " << k;
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult TaskSymbol(int i, int j, int k) {
  return CircleSymbolCell(TaskX(i, j), TaskY(i), k) << " (number " << i << ", position " << j << ")";
}

// A running task on the main screen, as after "Neue Aufgabe", on a fresh
// bench with the start-up settings and sound on.
class PlayTest : public ScreenTest {
 protected:
  void SetUp() override { Start(TenDigits); }
  // A new task on a fresh bench, drawn on the main screen; the tone log empty.
  void Start(Numbers n, const char* digits = Digits) {
    ScreenTest::SetUp();
    // Every place of every list beats any result, so no name is asked for.
    for (auto& list : HighScoreLists)
      for (auto& place : list) place.Points = 9999;
    MakeTask(n.n1, n.n2, n.n4, n.n5, digits);
    DrawMainScreen();
    bench::ClearToneLog();
  }
  // The verdict box waits for its button ("Fein..." or "Schade...", both
  // over (315, 282)): clicked every 400 ms from `from` on, for a while.
  static void AnswerVerdict(uint64_t from) {
    for (uint64_t t = from; t < from + 20000; t += 400) bench::ClickAt(t, 315, 282);
  }
  // Sets the true digit of each symbol listed, through the pointer, 3 s apart
  // from `at` on; returns the time after the last.
  static uint64_t SetTrue(uint64_t at, const std::vector<int>& symbols) {
    for (int k : symbols) {
      SetAt(at, k, DigitOf(k));
      at += 3000;
    }
    return at;
  }
};

}  // namespace scheme_driving
