#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "screen/main_screen.h"
#include "screen/pause.h"
#include "screen/task_display.h"
#include "screen/title_picture.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

const Rect TaskPanel{10, 155, 315, 400};
const Rect SchemePanel{325, 45, 630, 400};

class Pause : public ScreenTest {
 protected:
  // A task under way: a new task with a digit set and a digit struck, on the main screen.
  static void TaskUnderWay() {
    TickCost = 30;
    Points = 9999;
    GenerateTask();
    SchemeRow[0][3] = '.';
    Assignment[1] = SchemeRow[1][5];
    SchemeRow[1] = ".....5....";
    DrawMainScreen();
    NextTick = (TimeOfDaySeconds() + 1) % 86400;
    bench::ClearToneLog();
  }
  static void PauseUntilStopped(uint64_t ms = 2000) { RunUntilStopped(PauseScreen, ms); }
  // Where the pointer is reported when moved far to the top left and to the
  // bottom right: the range the cursor is held in.
  static void ExpectPictureInFrame() {
    EXPECT_TRUE(BevelShown(true, 325, 45, 630, 400));
    EXPECT_TRUE(BevelShown(false, 345, 63, 611, 323));
    EXPECT_TRUE(ImageShownAt(347, 65, PausePicture));
  }
  // "Weiter ...": the button (375, 350)-(580, 380).
  static void ClickWeiter(uint64_t at) { bench::ClickAt(at, 470, 365); }
};

TEST_F(Pause, WhileWaitingItCoversTaskAndSchemeAndHoldsTheCursor) {
  TaskUnderWay();
  auto before = Snapshot();
  PauseUntilStopped();
  EXPECT_TRUE(RaisedButton(10, 155, 315, 400, 7));  // not a cell of the task
  ExpectPictureInFrame();
  // The strip between the panel's edge and the inner frame, whose top row is 63.
  EXPECT_TRUE(AreaIs(327, 47, 628, 62, 7));
  EXPECT_TRUE(RaisedButton(375, 350, 580, 380, 7, "Weiter ..."));
  EXPECT_EQ(MouseGetX(), 420);
  EXPECT_EQ(MouseGetY(), 380);
  ExpectCursorHeldIn(SchemePanel);
  // Title bar, gauges and command buttons stay in view.
  EXPECT_TRUE(ScreenIsExcept(before, {TaskPanel, SchemePanel}));
  EXPECT_TRUE(SavePicture("pause.png"));
}

TEST_F(Pause, WeiterBringsBackTheTaskAndTheSchemeAsTheyWere) {
  TaskUnderWay();
  auto before = Snapshot();
  const int16_t points = Points, seconds = Seconds;
  const int32_t nextTick = NextTick;
  ClickWeiter(60000);  // a minute's pause
  PauseScreen();
  EXPECT_GE(bench::Now(), 60050u);
  EXPECT_LT(bench::Now(), 60100u);
  EXPECT_TRUE(ScreenIs(before));
  ExpectCursorHeldIn({0, 0, 639, 479});
  // The pause itself charges nothing; the tick it left due is the command loop's.
  EXPECT_EQ(Points, points);
  EXPECT_EQ(Seconds, seconds);
  EXPECT_EQ(NextTick, nextTick);
  EXPECT_GT(TimeOfDaySeconds(), NextTick);
  EXPECT_TRUE(bench::ToneLog().empty());
}

TEST_F(Pause, OnlyAClickOnWeiterEndsIt) {
  // A held cursor cannot reach its target: (100, 20) ends at (325, 45) and (200, 460) at (325,
  // 400), both off the button.
  struct Case {
    const char* what;
    int x, y;
    unsigned buttons;
  } cases[] = {
      {"in the scheme panel beside the button", 470, 200, 1},
      {"on the title button, held back in the panel", 100, 20, 1},
      {"on the command buttons, held back in the panel", 200, 460, 1},
      {"with the right button on it", 470, 365, 2},
      {"just left of it", 374, 365, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before was broken off with the pause still on the screen, so the start state is set
    // up anew.
    SetUp();
    TaskUnderWay();
    // Falls well inside the 2000 ms that PauseUntilStopped allows, so the click is handled before
    // the limit strikes.
    bench::ClickAt(bench::Now() + 300, c.x, c.y, c.buttons);
    PauseUntilStopped();
    EXPECT_TRUE(RaisedButton(375, 350, 580, 380, 7, "Weiter ..."));
    ExpectPictureInFrame();
  }
}

TEST_F(Pause, APressOnWeiterDraggedOffDoesNotEndIt) {
  TaskUnderWay();
  // Press on the button, move up with the button held, release there: the place of the release
  // decides.
  bench::PointerAt(300, 470, 365, 1);
  bench::PointerAt(350, 470, 200, 1);
  bench::PointerAt(400, 470, 200, 0);
  PauseUntilStopped();
  EXPECT_TRUE(RaisedButton(375, 350, 580, 380, 7, "Weiter ..."));
}

TEST_F(Pause, WithoutWaitingBeforeTheFirstTaskOnlyThePictureShows) {
  PaintTestPattern();
  auto before = Snapshot();
  const uint64_t start = bench::Now();
  DrawTitlePicture();
  DrawTask();
  EXPECT_LT(bench::Now() - start, 10u);
  EXPECT_TRUE(RaisedButton(10, 155, 315, 400, 7));
  ExpectPictureInFrame();
  EXPECT_TRUE(AreaIs(327, 324, 628, 397, 7));  // no "Weiter ..." button
  EXPECT_TRUE(ScreenIsExcept(before, {TaskPanel, SchemePanel}));
  ExpectCursorHeldIn({0, 0, 639, 479});
}

TEST_F(Pause, OutsideARunningTaskThePictureStaysAndTheButtonIsWipedOut) {
  struct Case {
    const char* what;
    TaskPhase phase;
  } cases[] = {{"before the first task", NoTask}, {"after a verdict", Solved}, {"after the solution", SolutionShown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.phase != NoTask) {
      TaskUnderWay();
      GameState = c.phase;
    }
    DrawMainScreen();
    auto before = Snapshot();
    ClickWeiter(1000);
    PauseScreen();
    ExpectPictureInFrame();
    EXPECT_TRUE(AreaIs(327, 324, 628, 397, 7));
    // The task panel shows the grid of a finished task, or stays empty.
    EXPECT_TRUE(ScreenIs(before));
  }
}

TEST_F(Pause, AClosedWindowEndsThePause) {
  TaskUnderWay();
  auto before = Snapshot();
  bench::RequestQuit();
  PauseScreen();
  EXPECT_LT(bench::Now(), 1000u);
  EXPECT_TRUE(ScreenIs(before));
  ExpectCursorHeldIn({0, 0, 639, 479});
}

}  // namespace
