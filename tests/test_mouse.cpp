#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "ui/mouse.h"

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

// A whole click of the left button at (x, y), taken by a press test over
// (x1, y1)-(x2, y2) and waited for to its release; false when not pressed there.
bool ClickTaken(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (!MousePressedInRect(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                          static_cast<int16_t>(y2)))
    return false;
  while (MouseButtonDown(1)) {
  }
  return true;
}
constexpr uint16_t A[] = {10, 10, 30, 30}, B[] = {110, 10, 130, 30}, C[] = {210, 10, 230, 30};
bool Taken(const uint16_t (&r)[4]) { return ClickTaken(r[0], r[1], r[2], r[3]); }

// Clicks made while the game was busy: none forgotten however long it was
// busy, each told once, in the order made, where it was pressed and released.
TEST_F(MouseTest, ClicksMadeWhileNobodyAskedAreToldInOrder) {
  bench::ClickAt(10, 20, 20);
  bench::ClickAt(500, 120, 20);
  bench::ClickAt(1000, 220, 20);
  bench::Advance(5000);
  EXPECT_TRUE(Taken(A));
  EXPECT_EQ(MouseReleaseX(1), 20);
  EXPECT_FALSE(Taken(C));  // the one at B comes first
  EXPECT_TRUE(Taken(B));
  EXPECT_EQ(MouseReleaseX(1), 120);
  EXPECT_TRUE(Taken(C));
  EXPECT_FALSE(Taken(A));
  EXPECT_FALSE(Taken(B));
  EXPECT_FALSE(Taken(C));
}

// A click on nothing the screen polls is dropped once the screen's round of
// rectangles has come back to the first that refused it.
TEST_F(MouseTest, AClickOnNothingIsPassedOverAfterARound) {
  bench::ClickAt(10, 300, 300);
  bench::ClickAt(500, 120, 20);
  bench::Advance(1000);
  EXPECT_FALSE(Taken(A));
  EXPECT_FALSE(Taken(B));
  EXPECT_FALSE(Taken(A));
  EXPECT_TRUE(Taken(B));
}

TEST_F(MouseTest, OnlySoManyClicksAreKept) {
  for (size_t i = 0; i < MouseClicksKept + 3; ++i) bench::ClickAt(10 + 500 * i, 20, 20);
  bench::Advance(500 * (MouseClicksKept + 3));
  size_t taken = 0;
  while (Taken(A)) ++taken;
  EXPECT_EQ(taken, MouseClicksKept);
}

// Presses of both buttons are told in the order made; one of a button that
// nobody asks for does not hold up the other's.
TEST_F(MouseTest, PressesOfTwoButtonsComeInTheOrderMade) {
  bench::ClickAt(10, 20, 20, 2);
  bench::ClickAt(500, 20, 20, 1);
  bench::Advance(1000);
  EXPECT_FALSE(MousePressedInRect(10, 10, 30, 30));  // the right one first
  EXPECT_TRUE(MouseButtonPressedInRect(2, 10, 10, 30, 30));
  EXPECT_FALSE(MouseButtonDown(2));
  EXPECT_TRUE(Taken(A));

  bench::ClickAt(bench::Now() + 10, 20, 20, 2);
  bench::ClickAt(bench::Now() + 600, 20, 20, 1);
  bench::Advance(1000);
  EXPECT_FALSE(Taken(A));
  EXPECT_TRUE(Taken(A));  // a whole round without the right button being asked
  EXPECT_FALSE(MouseButtonPressedInRect(2, 10, 10, 30, 30));
}

// What was under the pointer changed: presses made before, held or
// remembered, never count; nor does the rest of a double click begun before.
TEST_F(MouseTest, ANewScreenDropsThePressesMadeBeforeIt) {
  bench::ClickAt(10, 20, 20);
  bench::PointerAt(500, 20, 20, 1);
  bench::Advance(600);
  MouseDriverNewScreen();
  EXPECT_FALSE(Taken(A));  // neither the click nor the press still held
  EXPECT_FALSE(MouseButtonDown(1));
  bench::PointerAt(bench::Now(), 20, 20, 0);
  bench::ClickAt(bench::Now() + 1000, 20, 20);
  bench::Advance(1100);
  EXPECT_TRUE(Taken(A));
}

TEST_F(MouseTest, TheRestOfADoubleClickCountsForWhatItsFirstHalfCountedFor) {
  struct Case {
    const char* what;
    uint64_t after;  // ms from the first press to the second
    int dx;          // pixels from the first press
    bool newScreen;  // between the two
    bool counted;
  } cases[] = {
      {"a double click over a new screen", 150, 1, true, false},
      {"a double click, nothing changed", 150, 1, false, true},
      {"a second click a while later", 450, 0, true, true},
      {"a quick click elsewhere", 150, 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    bench::ClickAt(10, 20, 20);
    bench::Advance(20);
    EXPECT_TRUE(MousePressedInRect(0, 0, 60, 60));
    while (MouseButtonDown(1)) {
    }
    if (c.newScreen) MouseDriverNewScreen();
    bench::ClickAt(10 + c.after, 20 + c.dx, 20);
    bench::Advance(c.after + 100);
    EXPECT_EQ(ClickTaken(0, 0, 60, 60), c.counted);
  }
}

// The screen's places: a button asked about, and a table of two by two cells
// 20 pixels wide with 5 pixels between them, asked about as one rectangle.
TEST_F(MouseTest, AFingersTapBesideThePlacesGoesToTheNearestItCovers) {
  static constexpr int16_t left[] = {100, 125}, top[] = {50, 75};
  const auto placesAsked = [] {
    MouseDriverTouchTable(left, 2, top, 2, 1, 20, 20);  // cells 101..120 and 126..145 across, 51..70 and 76..95 down
    MouseDriverPressIn(1, 100, 50, 150, 100);           // the table's rectangle, holding the cells
    MouseDriverPressIn(1, 10, 200, 60, 220);            // a button
  };
  struct Case { const char* what; int x, y, radius, wantX, wantY; } cases[] = {
      {"in a cell: as it is", 110, 60, 8, 110, 60},
      {"on a button: as it is", 10, 220, 8, 10, 220},
      {"between two cells, nearer the right one", 124, 60, 8, 126, 60},
      {"between two cells, nearer the left one", 122, 60, 8, 120, 60},
      {"between the rows, nearer the lower one", 135, 74, 8, 135, 76},
      {"in the corner between four cells", 124, 74, 8, 126, 76},
      {"beside the button", 30, 226, 8, 30, 220},
      {"a finger too small to reach a cell", 123, 60, 2, 123, 60},
      {"a finger of one pixel beside a cell", 121, 60, 1, 120, 60},
      {"far from everything", 400, 400, 30, 400, 400},
  };
  for (const auto& c : cases) {
    MouseDriverNewScreen();
    placesAsked();
    int x = c.x, y = c.y;
    MouseDriverTouchPlace(x, y, c.radius);
    EXPECT_EQ(x, c.wantX) << c.what;
    EXPECT_EQ(y, c.wantY) << c.what;
  }
  // A new screen has none of the places of the one before.
  MouseDriverNewScreen();
  int x = 123, y = 60;
  MouseDriverTouchPlace(x, y, 8);
  EXPECT_EQ(x, 123);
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
