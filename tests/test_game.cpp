// The whole game on the bench: started as the program starts it, played
// through the pointer and the keys, ended with "Ende", the file read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/command_loop.h"
#include "core/game_files.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/main_screen.h"
#include "screen/task_display.h"
#include "store/high_scores.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/temp_dir.h"
#include "tests/whole_game.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// "Fein..." and "Schade..." of the verdict box (190, 180)-(440, 305).
void ClickVerdict(uint64_t at) { bench::ClickAt(at, 315, 282); }

// The points bar grey left and right of its caption.
::testing::AssertionResult PointsBarEmpty() {
  if (auto r = AreaIs(20, 88, 110, 98, 7); !r) return r;
  return AreaIs(190, 88, 300, 98, 7);
}

class GameTest : public WholeGameTest {
 protected:
  // Clicks id a moment from now and lets the loop run over it.
  static void Press(int id, uint64_t runMs = 400) {
    Click(bench::Now() + 10, id);
    RunFor(runMs);
  }
  // The same for a command that asks first: its question answered with
  // `answer` (Yes or No) once it stands.
  static void PressAnswering(int id, void (*answer)(uint64_t)) {
    Click(bench::Now() + 10, id);
    answer(bench::Now() + 400);
    RunFor(800);
  }
  // The symbols that stand in the task.
  static std::vector<int> SymbolsInTask() {
    std::vector<int> symbols;
    for (int k = 0; k <= 9; ++k)
      if (UnusedDigits.view().find(SymbolDigits[static_cast<size_t>(k)]) == std::string_view::npos)
        symbols.push_back(k);
    return symbols;
  }
  // Gives each symbol of the task a digit through the scheme: its own, or
  // for the first one given, a wrong one (a digit of another symbol in the task).
  static void FillScheme(bool allRight) {
    auto symbols = SymbolsInTask();
    for (size_t i = 0; i < symbols.size() && GameState == Running; ++i) {
      int k = symbols[i];
      if (Assignment[static_cast<size_t>(k)] != '.') continue;  // set by the tenth digit rule
      int d = DigitOf(k);
      if (!allRight && i == 0) d = DigitOf(symbols[1]);
      SetAt(bench::Now() + 10, k, d);
      RunFor(60);
    }
  }
};

TEST_F(GameTest, AFirstStartWithoutTheFileShowsTheNoticeAndTheStartValues) {
  bench::SetTimeLimit(bench::Now() + 1000);
  EXPECT_THROW(Start(), bench::TimeLimit);  // stopped while the notice stands
  EXPECT_TRUE(SunkenPanel(160, 216, 480, 236, 7, "Datei TARN.HIS nicht gefunden. "));
  bench::Reset();
  bench::SetTimeLimit(600000);
  Start();
  EXPECT_EQ(Level, Leicht);
  EXPECT_EQ(SymbolSet, 3);
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(BackgroundColor, 1);
  EXPECT_EQ(SetButton, 2);
  EXPECT_EQ(StrikeButton, 1);
  EXPECT_EQ(GameState, NoTask);
  EXPECT_EQ(FaceColor, 7);
  EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, "Level: Leicht"));
  EXPECT_EQ(MouseShowCounter(), 0) << "the cursor shows";
  Press(Ende);
  EXPECT_TRUE(QuitRequested) << "nothing at stake: no question";
  Finish();
  EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), 1054u);
}

TEST_F(GameTest, ATaskSolvedAndItsNameTypedEndsUpInTheFile) {
  Start();
  Press(NeueAufgabe);
  ASSERT_EQ(GameState, Running);
  EXPECT_EQ(TickCost, 30);
  RunFor(5000);  // a few ticks
  EXPECT_GE(Seconds, 4);
  // The verdict waits for its button, then the name entry for its keys.
  const uint64_t solvedBy = bench::Now() + 30000;
  ClickVerdict(solvedBy);
  bench::ExtendedKeyAt(solvedBy + 500, 117);  // Ctrl+End
  bench::KeysAt(solvedBy + 600, Cp437("Jürgen\r"));
  FillScheme(true);
  RunUntil(solvedBy + 1000);
  EXPECT_EQ(GameState, Solved);
  const int16_t points = Points, seconds = Seconds;
  EXPECT_GT(points, 9000);
  Press(Ende);
  ASSERT_TRUE(QuitRequested);
  Finish();

  std::string bytes = ReadFileBytes("TARN.HIS");
  ASSERT_EQ(bytes.size(), 1054u);
  // The settings record: the last name, "1031", colour 1.
  EXPECT_EQ(bytes.substr(0, 7), "\x06" + Cp437("Jürgen"));
  EXPECT_EQ(bytes.substr(21, 5), std::string("\x04" "1031"));
  EXPECT_EQ(bytes.substr(32, 2), std::string("\x01\0", 2));
  // Leicht, rank 1: record 11.
  const std::string place = bytes.substr(11 * 34, 34);
  EXPECT_EQ(place.substr(0, 7), "\x06" + Cp437("Jürgen"));
  EXPECT_EQ(place.substr(21, 9), "\x08" "22.12.26");
  EXPECT_EQ(static_cast<int16_t>(static_cast<uint8_t>(place[30]) | static_cast<uint8_t>(place[31]) << 8), points);
  EXPECT_EQ(static_cast<int16_t>(static_cast<uint8_t>(place[32]) | static_cast<uint8_t>(place[33]) << 8), seconds);
}

TEST_F(GameTest, ASecondStartFindsTheSettingsAgain) {
  Start();
  Press(LevelButton);  // Schwer
  ApplySettings(EverySettingChanged("Eva"));
  Press(Ende);
  Finish();

  bench::Reset();
  Start();
  ExpectSettings(EverySettingChanged("Eva"));
  EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, "Level: Schwer"));
  EXPECT_EQ(GetPixel(0, 0), 14);
}

TEST_F(GameTest, AFailedTaskCanBeStartedAgainWithoutAQuestion) {
  Start();
  Press(NeueAufgabe);
  const auto grid = Grid;
  const auto digits = SymbolDigits;
  ClickVerdict(bench::Now() + 30000);
  FillScheme(false);
  RunFor(31000);
  ASSERT_EQ(GameState, Failed);
  EXPECT_EQ(Points, 0);

  bench::ClearToneLog();
  Press(NochEinmal);
  EXPECT_EQ(CountHeard("message"), 0) << "no question";
  EXPECT_EQ(GameState, Running);
  EXPECT_FALSE(ScoringActive);
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(Seconds, 0);
  EXPECT_EQ(Grid, grid);
  EXPECT_EQ(SymbolDigits, digits);
  EXPECT_EQ(Assignment.str(), "..........");
  for (int i = 1; i <= 9; ++i)
    for (size_t j = 0; j < GridText[i].size(); ++j)
      EXPECT_FALSE(GridText[i][j] >= 'A' && GridText[i][j] <= 'J') << "no digit shown";
  // The points gauge stays empty while the seconds go on.
  RunFor(4100);
  EXPECT_GE(Seconds, 4);
  EXPECT_TRUE(PointsBarEmpty());
}

TEST_F(GameTest, NochEinmalWhileRunningAsksFirst) {
  Start();
  Press(NeueAufgabe);
  Points = 5000;
  PressAnswering(NochEinmal, No);
  EXPECT_TRUE(ScoringActive) << "Nein keeps the task";
  EXPECT_EQ(Points, 5000 - 0) << "not restarted";
  PressAnswering(NochEinmal, Yes);
  EXPECT_FALSE(ScoringActive);
  EXPECT_EQ(Points, 0);
}

TEST_F(GameTest, TheSolutionShowsEveryDigit) {
  Start();
  Press(NeueAufgabe);
  PressAnswering(Aufloesung, Yes);
  ASSERT_EQ(GameState, SolutionShown);
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(Assignment, SymbolDigits);
  for (int i = 1; i <= 9; ++i) {
    const std::string want = FormatNumber(Grid[i], 4, 1, false).str();
    for (size_t j = 0; j < 4; ++j) {
      char c = want[j];
      EXPECT_EQ(GridText[i][j], c >= '0' && c <= '9' ? static_cast<char>('A' + (c - '0')) : c);
    }
  }
  for (int k = 0; k <= 9; ++k) {
    std::string row(10, '.');
    row[static_cast<size_t>(DigitOf(k))] = SymbolDigits[static_cast<size_t>(k)];
    EXPECT_EQ(SchemeRow[static_cast<size_t>(k)].str(), row);
  }
  EXPECT_EQ(LastPercent, 100);
  EXPECT_TRUE(AreaIs(20, 58, 60, 68, 4)) << "the percent gauge full";
  EXPECT_TRUE(AreaIs(240, 58, 300, 68, 4)) << "the percent gauge full";
  EXPECT_TRUE(PointsBarEmpty());
  EXPECT_TRUE(SavePicture("game_solution.png"));
  // After the solution a new task starts without a question.
  Press(NeueAufgabe);
  EXPECT_EQ(GameState, Running);
}

TEST_F(GameTest, CommandsOutsideTheirPhaseAreRefusedAndChangeNothing) {
  Start();
  auto before = Snapshot();
  for (int id : {SymVerraten, ZifVerraten, JaNein, PauseButton, NochEinmal, Aufloesung}) {
    SCOPED_TRACE(id);
    bench::ClearToneLog();
    Press(id);
    EXPECT_EQ(SignalsHeard(), std::vector<std::string>{"refusal"});
    EXPECT_EQ(GameState, NoTask);
    EXPECT_TRUE(ScreenIs(before));
  }
}

TEST_F(GameTest, EndAsksOnlyWhileATaskRuns) {
  Start();
  Press(NeueAufgabe);
  PressAnswering(Ende, No);
  EXPECT_FALSE(QuitRequested);
  EXPECT_EQ(GameState, Running);
  PressAnswering(Ende, Yes);
  EXPECT_TRUE(QuitRequested);
}

TEST_F(GameTest, TheLevelButtonChangesTheLevelButNotTheRunningTask) {
  Start();
  Press(NeueAufgabe);
  const auto grid = Grid;
  for (const char* name : {"Schwer", "Normal", "Leicht"}) {
    Press(LevelButton);
    EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, std::string("Level: ") + name));
  }
  Press(LevelButton);
  EXPECT_EQ(Level, Schwer);
  EXPECT_EQ(TickCost, 30) << "the drain is the task's own";
  EXPECT_EQ(Grid, grid);
  Click(bench::Now() + 10, NeueAufgabe);
  Yes(bench::Now() + 300);
  RunFor(600);
  EXPECT_EQ(TickCost, 10);
}

// The clock ticks every two seconds, also across midnight.
TEST_F(GameTest, TheClockTicksAcrossMidnight) {
  bench::SetTimeOfDay(86400 - 7);
  Start();
  Press(NeueAufgabe, 10);
  const int16_t start = Seconds;
  RunFor(14000);
  EXPECT_GE(Seconds - start, 12);
  EXPECT_LE(Seconds - start, 14);
}

TEST_F(GameTest, TickDueRoundTheClock) {
  struct Case { int32_t now, next; bool due; };
  const std::vector<Case> cases = {
      // The two seconds between ticks, also across midnight.
      {98, 99, false},    {99, 99, false},    {86399, 0, false},  {0, 0, false},  {86398, 86399, false},
      // Two seconds on, or more.
      {100, 99, true},    {0, 86399, true},   {1, 0, true},       {5, 86399, true}, {43000, 0, true},
      // Half a day on, or more: a screen left open overnight.
      {43200, 0, true},   {50000, 0, true},   {86397, 0, true},
      // The clock set back.
      {97, 99, true},     {86000, 200, true}, {3600, 7201, true}};
  for (const auto& c : cases) EXPECT_EQ(TickDue(c.now, c.next), c.due) << c.now << " after " << c.next;
}

// A screen left open costs a single tick, whichever it is and however long it
// stands; then the clock goes on every two seconds.
TEST_F(GameTest, AnInterruptionCostsOneTick) {
  struct Case { const char* what; int button; int leaveX, leaveY; };
  const std::vector<Case> cases = {
      {"the pause", PauseButton, 470, 365},      // "Weiter ..."
      {"the title button's pause", TitleButton, 470, 365},
      {"the help", Hilfe, 560, 380},              // "Abbrechen..." of page 1
      {"the options", Optionen, 510, 365},        // "Zurück..."
      {"the question of Ende", Ende, 390, 265},   // "Nein"
  };
  constexpr uint64_t Hour = 3600 * 1000;
  for (uint64_t open : {uint64_t{60000}, 12 * Hour, 13 * Hour + 1234, 23 * Hour}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", open for " + std::to_string(open) + " ms");
      bench::Reset();
      bench::SetTimeLimit(open + 600000);
      Start();
      Press(NeueAufgabe, 100);
      const int16_t before = Seconds;
      const uint64_t t = bench::Now() + 10;
      Click(t, c.button);
      bench::PassAt(t + 1000, open - 2000);
      const uint64_t leave = t + open;
      bench::ClickAt(leave, c.leaveX, c.leaveY);
      RunUntil(leave + 500);
      ASSERT_EQ(GameState, Running);
      EXPECT_EQ(Seconds - before, 2) << "one tick at once";
      RunFor(10000);
      EXPECT_GE(Seconds - before, 2 + 8);
      EXPECT_LE(Seconds - before, 2 + 10);
    }
  }
}

// The system clock set back or forward while a task runs: the ticks go on
// every two seconds from the new time (one may come early at the change).
TEST_F(GameTest, TheClockTicksOnWhenTheSystemClockIsSetBackOrForward) {
  struct Case { const char* what; int32_t from, to; };
  const std::vector<Case> cases = {
      {"an hour back, at the end of daylight saving time", 3 * 3600, 2 * 3600},
      {"an hour back across midnight", 1800, 86400 - 1800},
      {"a second back", 10 * 3600, 10 * 3600 - 1},
      {"an hour forward", 2 * 3600, 3 * 3600},
      {"thirteen hours forward", 8 * 3600, 21 * 3600},
      {"forward across midnight", 22 * 3600, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    // The task runs when the clock reaches `from`, 10 s after the start.
    const uint64_t change = 10000;
    bench::SetTimeOfDay(c.from - 10);
    bench::TimeOfDayAt(change, c.to);
    Start();
    Press(NeueAufgabe, 100);
    ASSERT_LT(bench::Now() + 2000, change);
    RunUntil(change);
    const int16_t before = Seconds;
    RunFor(20000);
    EXPECT_GE(Seconds - before, 18);
    EXPECT_LE(Seconds - before, 22);
  }
}

TEST_F(GameTest, AClosedWindowEndsTheGameAsEndeDoes) {
  Start();
  Press(NeueAufgabe);
  bench::RequestQuit();
  RunFor(100);
  EXPECT_TRUE(QuitRequested);
}

// The window closed in the middle of a screen: the game comes to its
// normal end and the run's state is in the file.
TEST_F(GameTest, AWindowClosedInsideAnyScreenStillSavesTheRun) {
  struct Case {
    const char* what;
    int button;           // clicked on a running task
    uint64_t closeAfter;  // ms after the click
  };
  const std::vector<Case> cases = {
      {"the question of Ende", Ende, 400},
      {"the options menu", Optionen, 400},
      {"the help", Hilfe, 400},
      {"the pause", PauseButton, 400},
      {"a hint", SymVerraten, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    std::filesystem::remove("TARN.HIS");
    Start();
    Press(NeueAufgabe);
    Press(LevelButton);  // a setting of this run: Schwer
    Click(bench::Now() + 10, c.button);
    bench::RequestQuitAt(bench::Now() + c.closeAfter);
    RunFor(5000);
    EXPECT_TRUE(QuitRequested);
    Finish();
    EXPECT_EQ(ReadFileBytes("TARN.HIS").substr(21, 2), "\x04" "2");
  }
}

TEST_F(GameTest, AWindowClosedDuringTheNameEntryKeepsTheName) {
  Start();
  Press(NeueAufgabe);
  const uint64_t solvedBy = bench::Now() + 30000;
  ClickVerdict(solvedBy);
  bench::ExtendedKeyAt(solvedBy + 500, 117);  // Ctrl+End
  bench::KeysAt(solvedBy + 600, "Ot");
  bench::RequestQuitAt(solvedBy + 900);
  FillScheme(true);
  RunUntil(solvedBy + 2000);
  ASSERT_TRUE(QuitRequested);
  Finish();
  const std::string bytes = ReadFileBytes("TARN.HIS");
  EXPECT_EQ(bytes.substr(11 * 34, 3), "\x02" "Ot") << "Leicht, rank 1";
  EXPECT_EQ(bytes.substr(0, 3), "\x02" "Ot") << "the last name";
}

TEST_F(GameTest, TheOptionsChangeTheRunningGame) {
  Start();
  Press(NeueAufgabe);
  // Options, "Setzen = Rechte Taste": now the left button sets.
  Click(bench::Now() + 10, Optionen);
  bench::ClickAt(bench::Now() + 400, 200, 165);
  bench::ClickAt(bench::Now() + 800, 510, 365);  // "Zurück..."
  RunFor(1200);
  EXPECT_EQ(SetButton, 1);
  EXPECT_TRUE(TextAt(470, SchemeTop + 347, "Setzen = Linke Taste", 0));
  const int k = SymbolsInTask()[0];
  SetAt(bench::Now() + 10, k, DigitOf(k));  // with the left button now
  RunFor(1500);
  EXPECT_EQ(Assignment[static_cast<size_t>(k)], SymbolDigits[static_cast<size_t>(k)]);

  // A colour chosen, then one cancelled.
  Click(bench::Now() + 10, Optionen);
  bench::ClickAt(bench::Now() + 400, 200, 265);            // "Hintergrundfarbe"
  bench::ClickAt(bench::Now() + 800, 95 + 30 * 14, 235);   // yellow
  bench::ClickAt(bench::Now() + 1200, 200, 265);
  bench::ClickAt(bench::Now() + 1600, 505, 345);           // "Abbrechen..."
  bench::ClickAt(bench::Now() + 2000, 510, 365);
  RunFor(2400);
  EXPECT_EQ(BackgroundColor, 14);
  EXPECT_EQ(GetPixel(0, 0), 14);

  // The letters: the scheme's symbol cells and the task show them.
  Click(bench::Now() + 10, Optionen);
  bench::ClickAt(bench::Now() + 400, 200, 215);   // "Symbole wechseln"
  bench::ClickAt(bench::Now() + 800, 150, 280);   // "Set 3:"
  bench::ClickAt(bench::Now() + 1200, 510, 365);
  RunFor(1600);
  EXPECT_EQ(SymbolSet, 2);
  auto shown = Snapshot();
  DrawSymbolCell(SchemeColX[10], SchemeRowY[3], 3, 2);
  EXPECT_TRUE(ScreenIs(shown)) << "row 3 shows the letter D";
  EXPECT_TRUE(SavePicture("game_letters.png"));
}

TEST_F(GameTest, TheWholeProgramRunsFromStartToEnde) {
  LearnMainScreenButtons();
  Click(4000, NeueAufgabe);
  Click(8000, Ende);
  Yes(8500);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_EQ(GameState, Running);
  EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), 1054u);
  EXPECT_FALSE(bench::VideoOpen());
}

// Ended from outside while a task runs: the run is saved at once, before any
// notice, tone or wait, and the program ends with 0.
TEST_F(GameTest, AnEndSignalSavesAtOnceWithoutANoticeOrAWait) {
  LearnMainScreenButtons();
  Click(4000, NeueAufgabe);
  bench::EndSignalAt(6000);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_LT(bench::Now(), 6000u + 20) << "nothing waited after the signal";
  for (const auto& tone : bench::ToneLog()) EXPECT_LT(tone.start, 6000u) << "a tone after the signal";
  const std::string saved = ReadFileBytes("TARN.HIS");
  ASSERT_EQ(saved.size(), 1054u);
  EXPECT_EQ(saved.substr(21, 5), std::string("\x04" "1031"));
  EXPECT_TRUE(bench::ShownMessages().empty());
}

}  // namespace
