#include <gtest/gtest.h>

#include <vector>

#include "mouse/mouse.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    DetectMouse();
    MouseReset();
  }
  // Puts the pointer somewhere with the given buttons held, effective now.
  static void PointerNow(int x, int y, unsigned buttons = 0) { bench::PointerAt(bench::Now(), x, y, buttons); }
};

TEST_F(MouseTest, RectanglesAreInclusiveAndCornersMayBeExchanged) {
  struct Case { int px, py; uint16_t x1, y1, x2, y2; bool inside; } cases[] = {
      {50, 20, 10, 5, 100, 50, true},  {50, 20, 100, 50, 10, 5, true},  {50, 20, 100, 5, 10, 50, true},
      {100, 50, 10, 5, 100, 50, true}, {10, 5, 10, 5, 100, 50, true},   {101, 50, 10, 5, 100, 50, false},
      {100, 51, 10, 5, 100, 50, false}, {9, 20, 10, 5, 100, 50, false}, {0, 0, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    PointerNow(c.px, c.py);
    EXPECT_EQ(MouseInRect(c.x1, c.y1, c.x2, c.y2), c.inside)
        << "(" << c.px << "," << c.py << ") in " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(MouseTest, ComparisonsAreUnsigned) {
  // -10 is 65526 unsigned: the corners are exchanged and the rectangle runs from 5 to 65526.
  PointerNow(3, 3);
  EXPECT_FALSE(MouseInRect(static_cast<uint16_t>(-10), 0, 5, 5));
  PointerNow(300, 3);
  EXPECT_TRUE(MouseInRect(static_cast<uint16_t>(-10), 0, 5, 5));
  PointerNow(300, 3, 1);
  EXPECT_TRUE(MousePressedInRect(-10, 0, 5, 5));
}

TEST_F(MouseTest, OnlyTheLeftButtonPressesInARectangle) {
  struct Case { unsigned buttons; bool pressed; } cases[] = {{0, false}, {1, true}, {2, false}, {4, false}, {3, true}};
  for (const auto& c : cases) {
    PointerNow(20, 20, c.buttons);
    EXPECT_EQ(MousePressedInRect(10, 10, 30, 30), c.pressed) << c.buttons;
    EXPECT_EQ(MouseButtonDown(2), (c.buttons & 2) != 0);
    EXPECT_EQ(MouseButtonDown(3), (c.buttons & 4) != 0);
  }
  PointerNow(50, 50, 1);
  EXPECT_FALSE(MousePressedInRect(10, 10, 30, 30));
}

TEST_F(MouseTest, ShowCounterStartsHiddenAndNeverRisesAboveZero) {
  EXPECT_EQ(MouseShowCounter(), -1);
  EXPECT_FALSE(MouseCursorVisible());
  MouseShow();
  EXPECT_TRUE(MouseCursorVisible());
  MouseShow();
  EXPECT_EQ(MouseShowCounter(), 0);
  MouseHide();
  MouseHide();
  EXPECT_EQ(MouseShowCounter(), -2);
  MouseShow();
  EXPECT_FALSE(MouseCursorVisible());
  MouseShow();
  EXPECT_TRUE(MouseCursorVisible());
  MouseReset();
  EXPECT_FALSE(MouseCursorVisible());
  EXPECT_EQ(MouseGetX(), 320);
  EXPECT_EQ(MouseGetY(), 240);
}

TEST_F(MouseTest, WindowConfinesThePositionUntilReleased) {
  PointerNow(600, 10);
  MouseWindow(150, 180, 490, 300);
  EXPECT_EQ(MouseGetX(), 490);
  EXPECT_EQ(MouseGetY(), 180);
  EXPECT_EQ(MouseCursorX(), 490);
  PointerNow(100, 400);
  EXPECT_EQ(MouseGetX(), 150);
  EXPECT_EQ(MouseGetY(), 300);
  MouseMoveTo(0, 0);  // moved, but kept inside the window
  EXPECT_EQ(MouseGetX(), 150);
  EXPECT_EQ(MouseGetY(), 180);
  MouseWindow(0, 0, 639, 479);
  MouseMoveTo(420, 380);
  EXPECT_EQ(MouseGetX(), 420);
  EXPECT_EQ(MouseGetY(), 380);
  PointerNow(5, 6);
  EXPECT_EQ(MouseGetX(), 5);
  MouseWindow(300, 400, 100, 200);  // exchanged bounds
  EXPECT_EQ(MouseGetX(), 100);
  EXPECT_EQ(MouseGetY(), 200);
}

TEST_F(MouseTest, APressReleasedBetweenTwoPollsIsSeenOnceThenTheRelease) {
  uint64_t t = bench::Now();
  bench::PointerAt(t + 5, 20, 20, 1);
  bench::PointerAt(t + 5, 20, 20, 0);  // a tap: both arrive before the next poll
  bench::Advance(10);
  EXPECT_TRUE(MouseButtonDown(1));
  EXPECT_FALSE(MouseButtonDown(1));
  // Asking for another button does not use up the left press.
  bench::PointerAt(bench::Now(), 20, 20, 1);
  bench::PointerAt(bench::Now(), 20, 20, 0);
  EXPECT_FALSE(MouseButtonDown(2));
  EXPECT_TRUE(MousePressedInRect(10, 10, 30, 30));
  EXPECT_FALSE(MouseButtonDown(1));
}

// A press test over a rectangle, for any button, after pointer events that
// all arrive before it asks; then where the release was taken.
TEST_F(MouseTest, APressCountsWhereItWasMadeAndTheReleaseWhereItHappened) {
  struct Event { int x, y; unsigned buttons; };
  struct Case {
    const char* what;
    std::vector<Event> events;
    uint8_t button;
    bool pressed;  // inside (10, 10)-(30, 30)
    int releaseX, releaseY;
  } cases[] = {
      {"held inside", {{20, 20, 1}}, 1, true, -1, -1},
      {"pressed beside, held and dragged in", {{50, 20, 1}, {20, 20, 1}}, 1, true, -1, -1},
      {"tap inside", {{20, 20, 1}, {20, 20, 0}}, 1, true, 20, 20},
      {"tap inside, cursor moved away", {{20, 20, 1}, {20, 20, 0}, {200, 200, 0}}, 1, true, 20, 20},
      {"pressed inside, released beside", {{20, 20, 1}, {40, 20, 0}}, 1, true, 40, 20},
      {"tap beside, cursor moved in", {{50, 20, 1}, {50, 20, 0}, {20, 20, 0}}, 1, false, -1, -1},
      {"pressed beside, released inside", {{50, 20, 1}, {20, 20, 0}}, 1, false, -1, -1},
      {"right tap inside, cursor moved away", {{20, 20, 2}, {20, 20, 0}, {300, 5, 0}}, 2, true, 20, 20},
      {"right tap beside, cursor moved in", {{5, 5, 2}, {5, 5, 0}, {20, 20, 0}}, 2, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (const auto& e : c.events) PointerNow(e.x, e.y, e.buttons);
    EXPECT_EQ(MouseButtonPressedInRect(c.button, 10, 10, 30, 30), c.pressed);
    if (c.pressed && c.releaseX >= 0) {
      EXPECT_FALSE(MouseButtonDown(c.button));  // the tap was used up
      EXPECT_EQ(MouseReleaseX(c.button), c.releaseX);
      EXPECT_EQ(MouseReleaseY(c.button), c.releaseY);
    }
  }
}

// A tap not inside the first rectangle asked about is still there for the
// second, as for two buttons polled one after the other.
TEST_F(MouseTest, ATapIsLeftForTheRectangleThatHoldsIt) {
  PointerNow(120, 20, 1);
  PointerNow(120, 20, 0);
  PointerNow(20, 20, 0);
  EXPECT_FALSE(MousePressedInRect(10, 10, 30, 30));
  EXPECT_TRUE(MousePressedInRect(110, 10, 130, 30));
  EXPECT_FALSE(MouseButtonDown(1));
  EXPECT_TRUE(MouseReleasedInRect(110, 10, 130, 30));
  EXPECT_FALSE(MouseReleasedInRect(10, 10, 30, 30));
}

TEST_F(MouseTest, AnOldTapIsForgotten) {
  uint64_t t = bench::Now();
  bench::ClickAt(t + 1, 20, 20, 1, 0);
  bench::Advance(1000);
  EXPECT_FALSE(MouseButtonDown(1));
}

TEST_F(MouseTest, NoPointerMeansNoMouse) {
  bench::SetMousePresent(false);
  DetectMouse();
  EXPECT_FALSE(MousePresent);
  bench::SetMousePresent(true);
  DetectMouse();
  EXPECT_TRUE(MousePresent);
}

}  // namespace
