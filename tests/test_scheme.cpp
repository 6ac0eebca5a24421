#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "store/high_scores.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

class SchemeTest : public PlayTest {};

// --- The hit test ----------------------------------------------------------------

struct HitCase { int x, y, row, column; };
// The hit zone of a cell at (x, y) runs from x+1 to x+20 and y+1 to y+20.
const HitCase HitCases[] = {
    {370, 60, 0, 99},  {371, 60, 0, 0},    {390, 60, 0, 0},   {391, 60, 0, 99},  {395, 60, 0, 99},
    {396, 60, 0, 1},   {380, 53, 99, 0},   {380, 54, 0, 0},   {380, 73, 0, 0},   {380, 74, 99, 0},
    {380, 85, 99, 0},  {380, 86, 1, 0},    {335, 60, 0, 99},  {336, 60, 0, 10},  {355, 60, 0, 10},
    {356, 60, 0, 99},  {615, 379, 9, 9},   {616, 379, 9, 99}, {615, 380, 99, 9}, {600, 48, 99, 9},
    {500, 200, 4, 5},  {100, 30, 99, 99},
};

TEST_F(SchemeTest, HitZoneStartsOnePixelInsideACell) {
  for (const auto& c : HitCases) {
    bench::PointerAt(bench::Now(), c.x, c.y, 0);
    EXPECT_EQ(MouseGetX(), c.x);
    EXPECT_EQ(MouseGetY(), c.y);
    const SchemeCell cell = SchemeCellAt(c.x, c.y);
    EXPECT_EQ(cell.Row, c.row) << Where(c.x, c.y);
    EXPECT_EQ(cell.Column, c.column) << Where(c.x, c.y);
  }
}

TEST_F(SchemeTest, NothingIsHitUnlessATaskRuns) {
  for (TaskPhase state : {NoTask, AllSet, Solved, Failed, SolutionShown}) {
    GameState = state;
    const SchemeCell cell = SchemeCellAt(380, 60);
    EXPECT_EQ(cell.Row, 99) << int(state);
    EXPECT_EQ(cell.Column, 99) << int(state);
  }
}

// A set click through the pointer at each point of the hit table that lies in
// the digit area: a digit cell's zone sets its digit, anything else is refused.
TEST_F(SchemeTest, SetClickTakesTheCellOfItsHitZone) {
  for (const auto& c : HitCases) {
    if (c.x < 370 || c.x > 630 || c.y < 45 || c.y > 400) continue;
    SCOPED_TRACE(Where(c.x, c.y));
    Start(TenDigits);
    const uint64_t t = bench::Now() + 10;
    bench::ClickAt(t, c.x, c.y, ButtonBit(SetButton));
    RunScheme(t + 3000);
    const bool hit = c.row != 99 && c.column <= 9;
    if (hit) {
      EXPECT_EQ(Assignment[static_cast<size_t>(c.row)], '0' + c.column);
      EXPECT_EQ(CountHeard("set"), 1);
    } else {
      EXPECT_EQ(Assignment.view(), "..........");
      EXPECT_EQ(SignalSummary(), "refusal");
    }
  }
}

// --- Setting and striking ---------------------------------------------------------

TEST_F(SchemeTest, SettingADigitStrikesItsRowAndColumnAndShowsItInTheTask) {
  // Digit 4 for symbol 2, which really stands for 0: the 4 is shown all the same.
  const uint64_t t = bench::Now() + 100;
  SetAt(t, 2, 4);
  RunScheme(t + 2900);
  EXPECT_EQ(Assignment.view(), "..4.......");
  for (int k = 0; k <= 9; ++k) {
    const std::string want = k == 2 ? "....4....." : "0123.56789";
    EXPECT_EQ(SchemeRow[static_cast<size_t>(k)].view(), want) << k;
    EXPECT_TRUE(RowShows(k, want));
    EXPECT_TRUE(SignIs(k, k == 2 ? "=" : ":"));
  }
  // Symbol 2 (digit 0) stood in N4 3890, N5 1702 and nowhere else.
  EXPECT_EQ(GridText[4].view(), "389E");
  EXPECT_EQ(GridText[5].view(), "17E2");
  EXPECT_EQ(GridText[1].view(), "4321");
  EXPECT_TRUE(TaskDigit(4, 4, 4));
  EXPECT_TRUE(TaskDigit(5, 3, 4));
  EXPECT_TRUE(TaskSymbol(4, 3, SymbolOf(9)));
  EXPECT_TRUE(TaskSymbol(1, 1, SymbolOf(4)));
  EXPECT_EQ(GameState, Running);
  EXPECT_TRUE(SavePicture("scheme_set.png"));
}

TEST_F(SchemeTest, ASetSoundsThenStrikesEachCellWithItsOwnSignal) {
  const uint64_t t = bench::Now() + 100;
  SetAt(t, 2, 4);
  RunScheme(t + 2900);
  EXPECT_EQ(SignalSummary(), "set strike*18");
  // The set signal (60 ms) and its wait of 150 ms, then 7 ms and 50 ms a strike.
  std::vector<uint64_t> strikes;
  uint64_t set = 0;
  for (const auto& tone : bench::ToneLog()) {
    if (tone.frequency == 300) set = tone.start;
    if (tone.frequency == 5700) strikes.push_back(tone.start);
  }
  ASSERT_EQ(strikes.size(), 18u);
  EXPECT_EQ(strikes[0] - set, 210u);
  for (size_t i = 1; i < strikes.size(); ++i) EXPECT_EQ(strikes[i] - strikes[i - 1], 57u);
}

TEST_F(SchemeTest, TheWaitsAfterTheSignalsAlsoPassWithoutSound) {
  SoundOn = false;
  const uint64_t before = bench::Now();
  SetDigit(2, 4);
  EXPECT_EQ(bench::Now() - before, 150u + 18u * 50u);
  EXPECT_TRUE(bench::ToneLog().empty());
}

TEST_F(SchemeTest, TheSetTakesTheCellWhereTheButtonIsReleased) {
  struct Case { int releaseX, releaseY; int row, digit; } cases[] = {
      {CellMidX(6), CellMidY(5), 5, 6},  // another cell: its digit is set
      {CellMidX(10), CellMidY(1), -1, 0},  // over the symbol cell: refused
      {393, CellMidY(1), -1, 0},           // between two cells: refused
      {200, 200, -1, 0},                   // outside the scheme: refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Where(c.releaseX, c.releaseY));
    Start(TenDigits);
    const uint64_t t = bench::Now() + 10;
    bench::PointerAt(t, CellMidX(3), CellMidY(1), ButtonBit(SetButton));
    bench::PointerAt(t + 100, c.releaseX, c.releaseY, ButtonBit(SetButton));
    bench::PointerAt(t + 150, c.releaseX, c.releaseY, 0);
    RunScheme(t + 3000);
    if (c.row >= 0) {
      EXPECT_EQ(Assignment[static_cast<size_t>(c.row)], '0' + c.digit);
      EXPECT_EQ(Assignment[1], '.');
    } else {
      EXPECT_EQ(Assignment.view(), "..........");
      EXPECT_EQ(SignalSummary(), "refusal");
    }
  }
}

TEST_F(SchemeTest, TheLeftButtonSetsWhenTheSidesAreSwapped) {
  SetSide = true;
  SetButton = 1;
  StrikeButton = 2;
  const uint64_t t = bench::Now() + 100;
  SetAt(t, 0, 2);
  StrikeAt(t + 2900, 1, 7);
  RunScheme(t + 4900);
  EXPECT_EQ(Assignment.view(), "2.........");
  EXPECT_EQ(SchemeRow[1].view(), "01.3456.89");
}

TEST_F(SchemeTest, AStrikeSinksOneCellAndLeavesTheRestAlone) {
  auto before = Snapshot();
  const uint64_t t = bench::Now() + 100;
  StrikeAt(t, 3, 7);
  RunScheme(t + 900);
  EXPECT_EQ(SchemeRow[3].view(), "0123456.89");
  EXPECT_EQ(Assignment.view(), "..........");
  EXPECT_TRUE(StruckCell(3, 7));
  EXPECT_TRUE(SignIs(3, ":"));
  EXPECT_EQ(SignalSummary(), "strike");
  // Nothing else on the screen changed.
  const int x = SchemeColX[7], y = SchemeRowY[3];
  for (int py = 0; py < ScreenHeight; ++py)
    for (int px = 0; px < ScreenWidth; ++px)
      if (px < x || px > x + 20 || py < y || py > y + 20) {
        ASSERT_EQ(GetPixel(px, py), before[static_cast<size_t>(py * ScreenWidth + px)]) << Where(px, py);
      }
}

TEST_F(SchemeTest, StrikingTheNinthDigitOfARowSetsTheTenth) {
  // Row 5: every digit but 3 struck by the player.
  uint64_t t = bench::Now() + 100;
  for (int d : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
    StrikeAt(t, 5, d);
    t += 1000;
  }
  RunScheme(t + 3000);
  EXPECT_EQ(Assignment[5], '3');
  EXPECT_EQ(SchemeRow[5].view(), "...3......");
  for (int k = 0; k <= 9; ++k)
    if (k != 5) {
      EXPECT_EQ(SchemeRow[static_cast<size_t>(k)][3], '.') << k;
    }
  EXPECT_TRUE(SignIs(5, "="));
  // Nine strikes by the player, the set right after the ninth, then its own
  // nine strikes of digit 3 in the other rows.
  EXPECT_EQ(SignalSummary(), "strike*9 set strike*9");
}

TEST_F(SchemeTest, StrikesMadeBySettingNeverSetTheLastDigit) {
  // Row 0 keeps only 1 and 3; then 1 goes to symbol 1 and 3 to symbol 8.
  uint64_t t = bench::Now() + 100;
  for (int d : {0, 2, 4, 5, 6, 7, 8, 9}) {
    StrikeAt(t, 0, d);
    t += 1000;
  }
  SetAt(t, 1, 1);
  SetAt(t + 3000, 8, 3);
  SetAt(t + 6000, 0, 3);  // a set in the row now empty
  RunScheme(t + 9000);
  EXPECT_EQ(SchemeRow[0].view(), "..........");
  EXPECT_EQ(Assignment.view(), ".1......3.");
  EXPECT_TRUE(RowShows(0, ".........."));
  EXPECT_TRUE(SignIs(0, ":"));
  EXPECT_EQ(SignalsHeard().back(), "refusal");
}

// --- Refusals ------------------------------------------------------------------------

TEST_F(SchemeTest, RefusedClicksOnlySoundTheRefusal) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::function<void(uint64_t)> click;
  } cases[] = {
      {"set while solved", [] { GameState = Solved; }, [](uint64_t t) { SetAt(t, 0, 0); }},
      {"strike before a task", [] { GameState = NoTask; }, [](uint64_t t) { StrikeAt(t, 0, 0); }},
      {"renew after the solution", [] { GameState = SolutionShown; }, [](uint64_t t) { RenewAt(t, 4, true); }},
      {"set after a failure", [] { GameState = Failed; }, [](uint64_t t) { SetAt(t, 3, 3); }},
      {"set in a row with a digit", [] { SetDigit(0, 2); }, [](uint64_t t) { SetAt(t, 0, 2); }},
      {"strike in a row with a digit", [] { SetDigit(0, 2); }, [](uint64_t t) { StrikeAt(t, 0, 2); }},
      {"set on a struck digit", [] { StrikeDigit(4, 7, true); }, [](uint64_t t) { SetAt(t, 4, 7); }},
      {"strike on a struck digit", [] { StrikeDigit(4, 7, true); }, [](uint64_t t) { StrikeAt(t, 4, 7); }},
      {"set on a digit another symbol holds", [] { SetDigit(0, 2); }, [](uint64_t t) { SetAt(t, 6, 2); }},
      {"renew between two symbol cells", [] {}, [](uint64_t t) { bench::ClickAt(t, 345, 79, 1); }},
      {"set above the first row", [] {}, [](uint64_t t) { bench::ClickAt(t, 380, 50, ButtonBit(SetButton)); }},
      {"strike on the right margin", [] {}, [](uint64_t t) { bench::ClickAt(t, 625, 200, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    c.setup();
    const auto row = SchemeRow;
    const auto assignment = Assignment;
    const auto grid = GridText;
    const auto state = GameState;
    const auto points = Points;
    bench::ClearToneLog();
    auto before = Snapshot();
    const uint64_t t = bench::Now() + 10;
    c.click(t);
    RunScheme(t + 2000);
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_TRUE(row == SchemeRow);
    EXPECT_TRUE(assignment == Assignment);
    EXPECT_TRUE(grid == GridText);
    EXPECT_EQ(GameState, state);
    EXPECT_EQ(Points, points);
    EXPECT_EQ(SignalSummary(), "refusal");
  }
}

// --- Completion ------------------------------------------------------------------------

TEST_F(SchemeTest, TheEighthSetJudgesATaskOfEightDigits) {
  Start(EightDigits);
  ASSERT_EQ(SymbolCount, 8);
  ASSERT_EQ(UnusedDigits.view(), "47");
  // Symbols 5 (digit 7) and 6 (digit 4) are not in the task.
  const uint64_t done = SetTrue(bench::Now() + 100, {0, 1, 2, 3, 4, 7, 8, 9});
  AnswerVerdict(done - 2000);
  RunScheme(done + 20000);
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(CountHeard("message"), 1);
  EXPECT_EQ(CountHeard("set"), 8);
  EXPECT_EQ(Assignment.view(), Digits);
}

// Symbols 5 (digit 7) and 6 (digit 4) stand nowhere in the task of eight
// digits. A digit given to one of them counts neither way: the task is judged
// when the last of its own symbols has a digit, and only those decide.
TEST_F(SchemeTest, ADigitOnASymbolOutsideTheTaskNeitherCompletesNorFailsIt) {
  struct Case {
    const char* what;
    int outside, digit;  // the symbol outside the task and the digit it gets
  } cases[] = {
      {"the digit of the other symbol outside", 6, 7},
      {"its own digit", 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(EightDigits);
    SetAt(bench::Now() + 100, c.outside, c.digit);
    // Seven of the eight symbols of the task: eight digits given, one symbol open.
    const uint64_t seven = SetTrue(bench::Now() + 3000, {0, 1, 2, 3, 4, 7, 9});
    RunScheme(seven + 1000);
    EXPECT_EQ(GameState, Running);
    EXPECT_EQ(CountHeard("message"), 0) << "no verdict yet";
    EXPECT_EQ(Assignment[8], '.');
    // The eighth symbol of the task: nine digits, so the tenth goes to the last
    // symbol outside, and the task is judged once, right.
    const uint64_t done = SetTrue(bench::Now() + 100, {8});
    AnswerVerdict(done - 2000);
    RunScheme(done + 20000);
    EXPECT_EQ(GameState, Solved);
    EXPECT_EQ(CountHeard("message"), 1);
    EXPECT_EQ(CountHeard("set"), 10);
  }
}

TEST_F(SchemeTest, AWrongDigitInTheTaskFailsItWhenItsLastSymbolIsSet) {
  Start(EightDigits);
  // Symbol 8 (digit 3) gets digit 7, which belongs to symbol 5 outside the task.
  uint64_t done = SetTrue(bench::Now() + 100, {0, 1, 2, 3, 4, 7, 9});
  SetAt(done, 8, 7);
  AnswerVerdict(done + 1000);
  RunScheme(done + 21000);
  EXPECT_EQ(GameState, Failed);
  EXPECT_EQ(CountHeard("message"), 1);
  EXPECT_EQ(CountHeard("set"), 8) << "judged at the eighth set, without a tenth digit given";
}

TEST_F(SchemeTest, TheNinthSetGivesTheLastDigitEvenWhenItIsStruck) {
  struct Case { Numbers task; const char* what; } cases[] = {{NineDigits, "nine digits"}, {TenDigits, "ten digits"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.task);
    // Digit 6 is struck in row 3, the row left without a digit.
    StrikeAt(bench::Now() + 10, 3, 6);
    const uint64_t done = SetTrue(bench::Now() + 1000, {0, 1, 2, 4, 5, 6, 7, 8, 9});
    AnswerVerdict(done - 2000);
    RunScheme(done + 20000);
    EXPECT_EQ(Assignment.view(), Digits);
    EXPECT_EQ(GameState, Solved);
    EXPECT_EQ(CountHeard("message"), 1);  // judged once
    EXPECT_EQ(CountHeard("set"), 10);
    EXPECT_EQ(SchemeRow[3].view(), "..........");
    EXPECT_TRUE(SignIs(3, "="));
    for (int i = 1; i <= 9; ++i)
      for (char ch : GridText[static_cast<size_t>(i)].view()) EXPECT_TRUE(ch == ' ' || (ch >= 'A' && ch <= 'J'));
  }
}

TEST_F(SchemeTest, AJudgedTaskTakesNoMoreClicks) {
  Start(EightDigits);
  const uint64_t done = SetTrue(bench::Now() + 100, {0, 1, 2, 3, 4, 7, 8, 9});
  AnswerVerdict(done - 2000);
  RunScheme(done + 20000);
  ASSERT_EQ(GameState, Solved);
  bench::ClearToneLog();
  const auto assignment = Assignment;
  StrikeAt(bench::Now() + 10, 5, 0);
  RenewAt(bench::Now() + 1000, 0, true);
  RunScheme(bench::Now() + 3000);
  EXPECT_EQ(SignalSummary(), "refusal*2");
  EXPECT_TRUE(assignment == Assignment);
}

// --- Renewals ---------------------------------------------------------------------------

TEST_F(SchemeTest, RenewingARowWithoutADigitUndoesOnlyItsStrikes) {
  SetDigit(0, 2);          // digit 2 held by symbol 0
  StrikeDigit(3, 1, true);
  StrikeDigit(3, 5, true);
  StrikeDigit(4, 1, true);
  const auto points = Points;
  bench::ClearToneLog();
  const uint64_t t = bench::Now() + 100;
  RenewAt(t, 3, true);
  RunScheme(t + 1900);
  EXPECT_EQ(SchemeRow[3].view(), "01.3456789");
  EXPECT_EQ(SchemeRow[4].view(), "0..3456789");  // other rows keep their strikes
  EXPECT_EQ(Assignment.view(), "2.........");
  EXPECT_TRUE(RowShows(3, "01.3456789"));
  EXPECT_TRUE(RowShows(4, "0..3456789"));
  EXPECT_TRUE(SignIs(3, ":"));
  EXPECT_TRUE(SignIs(0, "="));
  // 500 points and one tick's drain of 30 to 32.
  EXPECT_GE(points - Points, 530);
  EXPECT_LE(points - Points, 532);
  EXPECT_EQ(SignalSummary(), SoundOn ? "message click" : "");
}

TEST_F(SchemeTest, RenewingARowWithADigitShowsTheSymbolAgainAndFreesTheDigit) {
  StrikeDigit(7, 4, true);  // the player struck 4 in row 7
  SetDigit(0, 2);           // right
  SetDigit(2, 4);           // wrong: symbol 2 stands for 0
  ASSERT_EQ(GridText[4].view(), "389E");
  bench::ClearToneLog();
  const uint64_t t = bench::Now() + 100;
  RenewAt(t, 2, true);
  RunScheme(t + 1900);
  EXPECT_EQ(Assignment.view(), "2.........");
  EXPECT_EQ(GridText[4].view(), "3890");
  EXPECT_EQ(GridText[5].view(), "170C");
  EXPECT_EQ(GridText[1].view(), "43C1");  // symbol 0 keeps its 2
  EXPECT_EQ(SchemeRow[2].view(), "01.3456789");
  EXPECT_EQ(SchemeRow[7].view(), "01.3456789");  // 4 free again, also where struck
  EXPECT_EQ(SchemeRow[0].view(), "..2.......");  // the row of symbol 0 as it was
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(RowShows(k, SchemeRow[static_cast<size_t>(k)].view())) << k;
  EXPECT_TRUE(RowShows(0, "..2......."));
  EXPECT_TRUE(SignIs(2, ":"));
  EXPECT_TRUE(SignIs(0, "="));
  EXPECT_TRUE(TaskSymbol(4, 4, 2));
  EXPECT_TRUE(TaskSymbol(5, 3, 2));
  EXPECT_TRUE(TaskDigit(1, 3, 2));
  EXPECT_TRUE(SavePicture("scheme_renewed.png"));
}

TEST_F(SchemeTest, ARenewalWithFewerThan500PointsLeavesNone) {
  Points = 300;
  const uint64_t t = bench::Now() + 100;
  RenewAt(t, 6, true);
  RunScheme(t + 1900);
  EXPECT_EQ(Points, 0);
}

TEST_F(SchemeTest, ARenewalAnsweredNoChangesNothing) {
  SetDigit(2, 4);
  const auto row = SchemeRow;
  const auto assignment = Assignment;
  const auto grid = GridText;
  const auto points = Points;
  auto before = Snapshot();
  bench::ClearToneLog();
  const uint64_t t = bench::Now() + 100;
  RenewAt(t, 2, false);
  RunScheme(t + 1900);
  EXPECT_TRUE(ScreenIs(before));
  EXPECT_TRUE(row == SchemeRow);
  EXPECT_TRUE(assignment == Assignment);
  EXPECT_TRUE(grid == GridText);
  EXPECT_EQ(Points, points);
  EXPECT_EQ(SignalSummary(), "message");
}

TEST_F(SchemeTest, TheRenewalAsksItsQuestion) {
  const uint64_t t = bench::Now() + 100;
  bench::ClickAt(t, CellMidX(10), CellMidY(6), 1);
  RunUntilStopped([&] { RunScheme(t + 1900); }, 900);
  EXPECT_TRUE(SunkenPanel(160, 220, 480, 240, 7, Cp437("Zeile erneuern für 500 Punkte ?")));
  EXPECT_TRUE(RaisedButton(200, 250, 300, 280, 7, "Ja"));
  EXPECT_TRUE(RaisedButton(340, 250, 440, 280, 7, "Nein"));
}

// --- Taps --------------------------------------------------------------------------------

// A tap (pressed and released between two polls) counts only where it was
// pressed: a tap beside the scheme does not act on the cell the pointer moves to.
TEST_F(SchemeTest, ATapCountsOnlyWhereItWasMade) {
  struct Case {
    const char* what;
    int tapX, tapY;
    bool left;  // the left button, else the set button (the right one)
    int moveX, moveY;
    const char* heard;
  } cases[] = {
      {"set tap beside the scheme, then onto a digit", 634, 60, false, CellMidX(4), CellMidY(0), ""},
      {"set tap on a digit", CellMidX(4), CellMidY(0), false, CellMidX(4), CellMidY(0), "set strike*18"},
      {"set tap on a digit, then onto another", CellMidX(4), CellMidY(0), false, CellMidX(6), CellMidY(0),
       "set strike*18"},
      {"left tap beside the panel, then onto a symbol", 320, 60, true, CellMidX(10), CellMidY(0), ""},
      {"left tap on a symbol", CellMidX(10), CellMidY(0), true, CellMidX(10), CellMidY(0), "message"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    bench::SetPollCost(5);
    const uint64_t t = bench::Now() + 10;
    bench::ClickAt(t, c.tapX, c.tapY, c.left ? 1 : ButtonBit(SetButton), 0);
    bench::PointerAt(t + 1, c.moveX, c.moveY, 0);
    // "Nein" to the renewal asked; a click there would strike otherwise.
    if (std::string_view(c.heard) == "message") bench::ClickAt(t + 600, 390, 265);
    RunScheme(t + 3000);
    EXPECT_EQ(SignalSummary(), c.heard);
    EXPECT_EQ(Assignment.view(), std::string_view(c.heard).starts_with("set") ? "4........." : "..........");
  }
}

}  // namespace
