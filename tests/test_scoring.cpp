#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/gauges.h"
#include "screen/main_screen.h"
#include "store/high_scores.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

// The bars: x 20..300, y G+3..G+13. Their top row lies above the captions.
int RedFromLeft(int16_t gauge) { return RunLength(20, gauge + 3, 4); }
int GreyAfterRed(int16_t gauge) { return RunLength(20 + RedFromLeft(gauge), gauge + 3, 7); }

int Clicks() {
  int n = 0;
  for (const auto& t : bench::ToneLog()) {
    EXPECT_EQ(t.frequency, 6000) << "a tone other than the click";
    EXPECT_EQ(t.length, 2u);
    n += t.frequency == 6000;
  }
  return n;
}

// A running new task on the gauges, as "Neue Aufgabe" leaves it.
class Scoring : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GameState = Running;
    ScoringActive = true;
    TickCost = 20;
    Seconds = 0;
    LastPercent = 0;
    for (int i = 1; i <= 9; ++i) GridText[i] = "1234";
    // The empty gauges and the full points bar of a new task.
    for (int16_t g : {PercentGaugeY, PointsGaugeY, SecondsGaugeY})
      ShowPanel(MainButton::Gauges, 18, g, 302, static_cast<int16_t>(g + 16), "", 7);
    FillBar(20, PointsGaugeY + 3, 300, PointsGaugeY + 13, SolidFill, 4);
    Points = 9999;
    NextTick = (TimeOfDaySeconds() + 1) % 86400;
    bench::ClearToneLog();
  }
};

TEST_F(Scoring, TheSecondsBarGrowsBy28PixelsPer30SecondsUpTo300) {
  struct Case {
    int16_t before;
    int16_t after;
    int rightEdge;  // the last red pixel
  } cases[] = {
      {0, 2, 21}, {28, 30, 48}, {148, 150, 160}, {298, 300, 300}, {500, 502, 300}, {32000, 32002, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    ShowPanel(MainButton::Gauges, 18, SecondsGaugeY, 302, SecondsGaugeY + 16, "", 7);
    Seconds = c.before;
    ClockTick();
    EXPECT_EQ(Seconds, c.after);
    EXPECT_EQ(19 + RedFromLeft(SecondsGaugeY), c.rightEdge);
    EXPECT_EQ(19 + RunLength(20, SecondsGaugeY + 13, 4), c.rightEdge);
    EXPECT_TRUE(TextAt(150, SecondsGaugeY + 9, "  Sekunden", 15));
  }
}

TEST_F(Scoring, SecondsStopGrowingAt32766) {
  Seconds = 32764;
  ClockTick();
  EXPECT_EQ(Seconds, 32766);
  ClockTick();
  EXPECT_EQ(Seconds, 32766);
  EXPECT_EQ(19 + RedFromLeft(SecondsGaugeY), 300);
}

TEST_F(Scoring, OnlyARunningTaskTicks) {
  for (TaskPhase phase : {NoTask, AllSet, Solved, Failed, SolutionShown}) {
    SCOPED_TRACE(int{phase});
    GameState = phase;
    Seconds = 40;
    Points = 5000;
    NextTick = 17;
    auto before = Snapshot();
    ClockTick();
    EXPECT_EQ(Seconds, 40);
    EXPECT_EQ(Points, 5000);
    EXPECT_EQ(NextTick, 17);
    EXPECT_TRUE(ScreenIs(before));
  }
  EXPECT_TRUE(bench::ToneLog().empty());
}

TEST_F(Scoring, AfterAnInterruptionOneTickIsDueAndTheNextTwoSecondsLater) {
  bench::SetTimeOfDay(1000);
  ClockTick();
  EXPECT_EQ(NextTick, 1001);
  bench::Advance(60000);  // a minute in a dialog
  ASSERT_GT(TimeOfDaySeconds(), NextTick);
  ClockTick();
  EXPECT_EQ(NextTick, 1061);
  EXPECT_FALSE(TimeOfDaySeconds() > NextTick);
  bench::Advance(1000);
  EXPECT_FALSE(TimeOfDaySeconds() > NextTick);
  bench::Advance(1000);
  EXPECT_TRUE(TimeOfDaySeconds() > NextTick);
  EXPECT_EQ(Seconds, 4);
}

TEST_F(Scoring, TheDueTimeWrapsAtMidnight) {
  bench::SetTimeOfDay(86399);
  ClockTick();
  EXPECT_EQ(NextTick, 0);
}

TEST_F(Scoring, EveryCallDrainsTheTickCostAndZeroToTwo) {
  struct Case {
    const char* level;
    uint8_t tickCost;
    uint16_t draw;  // taken modulo 3
    int16_t drop;
  } cases[] = {
      {"Normal", 20, 0, 20}, {"Normal", 20, 5, 22}, {"Leicht", 30, 1, 31},
      {"Leicht", 30, 3, 30}, {"Schwer", 10, 2, 12}, {"Schwer", 10, 4, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " draw " + std::to_string(c.draw));
    TickCost = c.tickCost;
    for (bool fullBar : {false, true})
      for (bool force : {false, true}) {
        Points = 5000;
        bench::QueueDraws({c.draw});
        UpdatePoints(fullBar, force);
        EXPECT_EQ(Points, 5000 - c.drop);
      }
  }
}

TEST_F(Scoring, TheNewTasksPointsLastFrom455To500TicksAtNormal) {
  struct Case {
    uint16_t draw;
    int ticks;
  } cases[] = {{2, 455}, {0, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    SetUp();  // no draws left over
    bench::QueueDraws(std::vector<uint16_t>(600, c.draw));
    int ticks = 0;
    while (Points > 0 && ticks < 1000) {
      ClockTick();
      ++ticks;
      ASSERT_GE(Points, 0);
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(Seconds, 2 * c.ticks);
  }
}

TEST_F(Scoring, TenPointsAtNormalLeaveZeroAndTheRefreshShowsTheBarGrey) {
  Points = 10;
  Seconds = 8;
  bench::QueueDraws({1});
  ClockTick();  // Seconds 10: a refresh
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), 0);
  EXPECT_EQ(RunLength(20, PointsGaugeY + 3, 7), 281);
  EXPECT_EQ(RunLength(20, PointsGaugeY + 13, 7), 281);
}

TEST_F(Scoring, ThePointsGaugeChangesOnlyEveryTenSecondsWithAClick) {
  const int gaugeTop = PointsGaugeY, gaugeBottom = PointsGaugeY + 16;
  auto gauge = [&] {
    std::vector<uint8_t> rows;
    for (int y = gaugeTop; y <= gaugeBottom; ++y)
      for (int x = 18; x <= 302; ++x) rows.push_back(static_cast<uint8_t>(GetPixel(x, y)));
    return rows;
  };
  bench::QueueDraws(std::vector<uint16_t>(20, 2));
  for (int tick = 1; tick <= 15; ++tick) {
    SCOPED_TRACE(2 * tick);
    auto before = gauge();
    int16_t pointsBefore = Points;
    bench::ClearToneLog();
    ClockTick();
    EXPECT_EQ(Points, pointsBefore - 22);  // the drain comes at every tick
    bool refresh = Seconds % 10 == 0;
    EXPECT_EQ(Clicks(), refresh ? 1 : 0);
    if (refresh) {
      EXPECT_EQ(RedFromLeft(PointsGaugeY), (28 * Points + 499) / 1000);
      EXPECT_TRUE(TextAt(150, PointsGaugeY + 9, "   Punkte", 15));
    } else {
      EXPECT_TRUE(gauge() == before);
    }
  }
}

TEST_F(Scoring, AForcedCallRefreshesAtOnceAndClicksOnlyWithSound) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    SoundOn = sound;
    bench::ClearToneLog();
    Seconds = 4;
    Points = 5000;
    TickCost = 0;
    bench::QueueDraws({0});
    UpdatePoints(false, true);
    EXPECT_EQ(RedFromLeft(PointsGaugeY), 140);
    EXPECT_EQ(Clicks(), sound ? 1 : 0);
    // Without force the same call leaves the bar and is silent.
    bench::ClearToneLog();
    Points = 2000;
    bench::QueueDraws({0});
    UpdatePoints(false, false);
    EXPECT_EQ(RedFromLeft(PointsGaugeY), 140);
    EXPECT_EQ(Clicks(), 0);
  }
}

TEST_F(Scoring, ThePointsBarRoundsToTheNearestPixelWithHalvesDown) {
  struct Case {
    int16_t points;
    int red;
  } cases[] = {{0, 0}, {17, 0}, {18, 1}, {125, 3}, {126, 4}, {5000, 140}, {9999, 280}};
  TickCost = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Points = c.points;
    bench::QueueDraws({0});
    UpdatePoints(true, true);
    EXPECT_EQ(RedFromLeft(PointsGaugeY), c.red);
    EXPECT_EQ(GreyAfterRed(PointsGaugeY), 281 - c.red);
  }
}

TEST_F(Scoring, BetweenFullBarsThePointsBarOnlyShrinks) {
  TickCost = 0;
  Points = 5000;
  UpdatePoints(true, true);
  Points = 8000;  // more points without a full bar: the red stays where it was
  UpdatePoints(false, true);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), 140);
  UpdatePoints(true, true);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), 224);
}

TEST_F(Scoring, WithoutScoringThePointsGaugeStaysEmptyEvenForAFullBar) {
  ShowPanel(MainButton::Gauges, 18, PointsGaugeY, 302, PointsGaugeY + 16, "", 7);
  ScoringActive = false;
  Points = 0;
  Seconds = 10;
  for (bool fullBar : {false, true})
    for (bool force : {false, true}) {
      UpdatePoints(fullBar, force);
      EXPECT_EQ(CountColour(20, PointsGaugeY + 3, 300, PointsGaugeY + 13, 4), 0);
      EXPECT_EQ(Points, 0);
    }
  ClockTick();
  EXPECT_EQ(Seconds, 12);  // the clock still counts
  EXPECT_EQ(CountColour(20, PointsGaugeY + 3, 300, PointsGaugeY + 13, 4), 0);
  EXPECT_TRUE(bench::ToneLog().empty());
}

TEST_F(Scoring, TheGaugeBarsOfAFinishedTaskShowItsPointsAndSecondsWithoutCost) {
  ShowPanel(MainButton::Gauges, 18, PointsGaugeY, 302, PointsGaugeY + 16, "", 7);
  ShowPanel(MainButton::Gauges, 18, SecondsGaugeY, 302, SecondsGaugeY + 16, "", 7);
  GameState = Solved;
  Points = 5000;
  Seconds = 150;
  DrawGaugeBars();
  EXPECT_EQ(Points, 5000);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), 140);
  EXPECT_EQ(GreyAfterRed(PointsGaugeY), 141);
  EXPECT_EQ(19 + RedFromLeft(SecondsGaugeY), 160);
  EXPECT_EQ(GetPixel(161, SecondsGaugeY + 3), 7);
  EXPECT_TRUE(TextAt(150, PointsGaugeY + 9, "   Punkte", 15));
  EXPECT_TRUE(TextAt(150, SecondsGaugeY + 9, "  Sekunden", 15));
  EXPECT_TRUE(bench::ToneLog().empty());
}

// 30 digit positions (six numbers of four digits, three of two), 15 of them shown.
const std::array<ShortString<4>, 10> HalfShown = {"",     "ABCD", "ABCD", "ABC1", "1234", "1234",
                                                  "1234", "  AB", "  AB", "  12"};
// A negative number: its minus is a position that never counts as shown.
const std::array<ShortString<4>, 10> AllShownWithMinus = {"",     "ABCD", "ABCD", "ABCD", "ABCD", "ABCD",
                                                          "ABCD", "ABCD", "ABCD", " -AB"};
const std::array<ShortString<4>, 10> NoneShown = {"", "1234", "1234", "1234", "1234", "1234",
                                                  "1234", "1234", "1234", "1234"};

TEST_F(Scoring, ThePercentGaugeCountsTheShownDigitPositions) {
  struct Case {
    const char* what;
    const std::array<ShortString<4>, 10>* grid;
    TaskPhase phase;
    int percent;
    int rightEdge;  // last red pixel; 19 for no bar
  } cases[] = {
      {"half shown", &HalfShown, Running, 50, 160},
      {"all but the minus", &AllShownWithMinus, Running, 97, 291},
      {"all but the minus, solution shown", &AllShownWithMinus, SolutionShown, 100, 300},
      {"a judged task", &AllShownWithMinus, Failed, 97, 291},
      {"before the first task", &AllShownWithMinus, NoTask, 0, 19},
      {"nothing shown", &NoneShown, Running, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowPanel(MainButton::Gauges, 18, PercentGaugeY, 302, PercentGaugeY + 16, "", 7);
    LastPercent = 0;
    GridText = *c.grid;
    GameState = c.phase;
    ShowPercentSolved();
    EXPECT_EQ(LastPercent, c.percent);
    EXPECT_EQ(19 + RedFromLeft(PercentGaugeY), c.rightEdge);
    EXPECT_EQ(19 + RunLength(20, PercentGaugeY + 13, 4), c.rightEdge);
    EXPECT_TRUE(TextAt(150, PercentGaugeY + 9, Cp437("    Prozent gelöst"), 15));
  }
}

TEST_F(Scoring, ALowerPercentDrawsTheGaugeEmptyFirst) {
  GridText = AllShownWithMinus;
  ShowPercentSolved();
  GridText = HalfShown;
  ShowPercentSolved();
  EXPECT_EQ(LastPercent, 50);
  EXPECT_EQ(19 + RedFromLeft(PercentGaugeY), 160);
  EXPECT_EQ(GreyAfterRed(PercentGaugeY), 140);
  EXPECT_TRUE(BevelShown(false, 18, PercentGaugeY, 302, PercentGaugeY + 16));
}

// Judging a complete task: the verdict box (190, 180)-(440, 305) waits for its
// button, then the high-score entry follows.
class Judging : public Scoring {
 protected:
  void SetUp() override {
    Scoring::SetUp();
    for (auto& list : HighScoreLists) list.fill(ScoreRecord{});
    LastName = "";
    // The task uses the digits 1, 2, 3 and 5 (12 + 23 = 35 and so on); the
    // symbols 1, 3, 4 and 6 stand for them.
    SymbolDigits = "7302581946";
    UnusedDigits = "046789";
    SymbolCount = 4;
    Assignment = ".3.25.1...";
    GameState = AllSet;
    Points = 5000;
    Seconds = 150;
  }
  // Runs JudgeTask until the bench stops it while the box waits.
  static void JudgeUntilStopped() { RunUntilStopped(JudgeTask, 2000); }
  static ::testing::AssertionResult VerdictShown(const std::string& line1, const std::string& line2,
                                                 const std::string& line3, const std::string& caption,
                                                 int buttonX1, int buttonX2) {
    if (auto r = BevelShown(true, 190, 180, 440, 305); !r) return r;
    if (auto r = SunkenPanel(200, 188, 430, 208, 7, line1); !r) return r;
    if (auto r = SunkenPanel(200, 216, 430, 236, 7, line2); !r) return r;
    if (auto r = SunkenPanel(200, 244, 430, 264, 7, line3); !r) return r;
    return RaisedButton(buttonX1, 272, buttonX2, 292, 7, caption);
  }
};

TEST_F(Judging, ARightTaskShowsRichtigWithItsPointsAndSeconds) {
  JudgeUntilStopped();
  EXPECT_EQ(GameState, Solved);
  // "Fein..." is 56 pixels wide: a button of 86, centred in the box.
  EXPECT_TRUE(VerdictShown("R I C H T I G !!!", "Punkte: 5000", "Sekunden: 150", "Fein...", 272, 358));
  EXPECT_TRUE(SavePicture("verdict_right.png"));
}

TEST_F(Judging, AWrongTaskShowsFalschWithNoPoints) {
  Assignment = ".5.23.1...";
  JudgeUntilStopped();
  EXPECT_EQ(GameState, Failed);
  EXPECT_EQ(Points, 0);
  EXPECT_TRUE(VerdictShown("Leider FALSCH !", "Punkte: 0", "Sekunden: 150", "Schade...", 264, 366));
  EXPECT_TRUE(SavePicture("verdict_wrong.png"));
}

TEST_F(Judging, ARightTaskWaitsForFeinThenEntersTheTopTen) {
  auto before = Snapshot();
  bench::ClickAt(1000, 300, 282);     // "Fein..."
  bench::KeysAt(2000, "Ada\r");       // the name entry
  JudgeTask();
  EXPECT_GE(bench::Now(), 2000u);
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(Points, 5000);
  const ScoreRecord& first = HighScoreLists[Level][1];
  EXPECT_EQ(first.Points, 5000);
  EXPECT_EQ(first.Seconds, 150);
  EXPECT_EQ(first.Name.view(), "Ada");
  EXPECT_TRUE(ScreenIs(before));  // both boxes put back what they covered
  EXPECT_EQ(SaveBuffer, nullptr);
}

TEST_F(Judging, AWrongTaskWaitsForSchadeShowsTheEmptyGaugeAndEntersNothing) {
  Assignment = ".5.23.1...";
  bench::ClickAt(1000, 300, 282);  // "Schade..."
  JudgeTask();
  EXPECT_GE(bench::Now(), 1050u);
  EXPECT_LT(bench::Now(), 1100u);
  EXPECT_EQ(GameState, Failed);
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), 0);
  EXPECT_EQ(RunLength(20, PointsGaugeY + 3, 7), 281);
  EXPECT_EQ(HighScoreLists[Level][1].Points, 0);
  EXPECT_EQ(HighScoreLists[Level][1].Name.view(), "");
  // The empty gauge was drawn with its click before the box's signal.
  ASSERT_FALSE(bench::ToneLog().empty());
  EXPECT_EQ(bench::ToneLog().front().frequency, 6000);
}

TEST_F(Judging, SymbolsOutsideTheTaskNeverDecideTheVerdict) {
  struct Case {
    const char* what;
    const char* assignment;
    TaskPhase verdict;
  } cases[] = {
      {"only the task's symbols set", ".3.25.1...", Solved},
      {"symbols outside the task set wrong", "43.2501...", Solved},
      {"all ten set right", "7302581946", Solved},
      {"one of the task's symbols wrong", ".5.23.1...", Failed},
      {"one of the task's symbols missing", ".3.2..1...", Failed},
  };
  SoundOn = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Assignment = c.assignment;
    GameState = AllSet;
    Points = 0;  // as after "Noch einmal": no place in the Top Ten to ask for
    bench::ClickAt(bench::Now() + 1000, 300, 282);  // once the box stands
    JudgeTask();
    EXPECT_EQ(GameState, c.verdict);
    if (c.verdict == Solved) {
      EXPECT_EQ(Assignment, SymbolDigits);
    }
    bench::PointerAt(bench::Now() + 1, 0, 0, 0);
    bench::Advance(2);
  }
}

TEST_F(Judging, NegativePointsAreShownAsZero) {
  Points = -40;
  JudgeUntilStopped();
  EXPECT_EQ(Points, 0);
  EXPECT_TRUE(SunkenPanel(200, 216, 430, 236, 7, "Punkte: 0"));
}

}  // namespace
