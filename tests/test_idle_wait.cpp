// What the idle waits of the real window rest on: the game says when its clock
// is next due, only while its main loop runs, and the face turns that second
// into the time it may sleep.
#include <gtest/gtest.h>

#include <vector>

#include "core/command_loop.h"
#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/wait_deadline.h"
#include "rules/game_state.h"
#include "screen/main_screen.h"
#include "tests/whole_game.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"

namespace {

using namespace scheme_driving;

TEST(WaitDeadline, TheWaitEndsJustAfterTheDueSecondHasBegun) {
  struct Case { const char* what; int32_t now; int64_t micros; int32_t due; bool wokeForIt; int64_t wait; };
  const std::vector<Case> cases = {
      {"two seconds on", 1000, 300000, 1002, false, 1701000},
      {"the next second", 1000, 999999, 1001, false, 1001},
      {"across midnight", 86399, 0, 1, false, 2001000},
      {"due now", 1000, 500000, 1000, false, 0},
      {"behind", 1000, 500000, 995, false, 0},
      {"due now after a wake for it: the next second", 1000, 250000, 1000, true, 751000},
      {"behind after a wake for it", 0, 0, 86390, true, 1001000},
      {"an hour on: no longer than a few seconds", 1000, 0, 4600, false, wait_deadline::LongestClockWaitUs},
      {"a wake for an earlier second changes nothing ahead", 1000, 0, 1002, true, 2001000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wait_deadline::MicrosUntilSecond(c.now, c.micros, c.due, c.wokeForIt), c.wait) << c.what;
  EXPECT_EQ(wait_deadline::Sooner(-1, 5), 5);
  EXPECT_EQ(wait_deadline::Sooner(7, -1), 7);
  EXPECT_EQ(wait_deadline::Sooner(7, 5), 5);
  EXPECT_EQ(wait_deadline::Sooner(-1, -1), -1);
}

class ClockSaidTest : public WholeGameTest {
 protected:
  void SetUp() override {
    WholeGameTest::SetUp();
    ClockDueSaid = ClockDue{};
    Start();
  }
  static void ClickAt(uint64_t at, int x, int y) { bench::ClickAt(at, x, y); }
};

// The second said is the very one at whose start the tick falls due, every
// pass while a task runs, across midnight too; before any task nothing is said.
TEST_F(ClockSaidTest, TheMainLoopSaysTheSecondItsTickFallsDue) {
  bench::SetTimeOfDay(86400 - 9);
  RunFor(5000);
  EXPECT_EQ(ClockDueSaid.said, 0u) << "said before any task";
  Click(bench::Now() + 10, NeueAufgabe);
  RunFor(200);
  for (int i = 0; i < 120; ++i) {
    const uint32_t said = ClockDueSaid.said;
    CommandStep();
    ASSERT_GT(ClockDueSaid.said, said) << "a pass that did not say it";
    const int32_t due = ClockDueSaid.second;
    EXPECT_TRUE(TickDue(due, NextTick)) << due << " after " << NextTick;
    EXPECT_FALSE(TickDue((due + 86399) % 86400, NextTick)) << due - 1 << " after " << NextTick;
    RunFor(100);
  }
}

// A screen that waits for a click says nothing, so the face sleeps there until
// input comes; back on the main screen the loop says it again.
TEST_F(ClockSaidTest, AScreenThatWaitsSaysNothing) {
  struct Case { const char* what; int button; int leaveX, leaveY; };
  const std::vector<Case> cases = {
      {"the pause", PauseButton, 470, 365},
      {"the help", Hilfe, 560, 380},
      {"the options", Optionen, 510, 365},
      {"the question of a new task", NeueAufgabe, 390, 265},  // "Nein"
  };
  Click(bench::Now() + 10, NeueAufgabe);
  RunFor(200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted at each poll: the longest stretch of polling without a word.
    uint64_t lastSaid = bench::Now(), longest = 0;
    uint32_t said = ClockDueSaid.said;
    bench::OnPoll([&] {
      if (ClockDueSaid.said != said) {
        said = ClockDueSaid.said;
        lastSaid = bench::Now();
      }
      longest = std::max(longest, bench::Now() - lastSaid);
    });
    Click(bench::Now() + 10, c.button);
    ClickAt(bench::Now() + 30000, c.leaveX, c.leaveY);
    RunFor(31000);
    bench::OnPoll(nullptr);
    EXPECT_GE(longest, 29000u);
    const uint32_t back = ClockDueSaid.said;
    RunFor(100);
    EXPECT_GT(ClockDueSaid.said, back) << "not said again on the main screen";
  }
}

}  // namespace
