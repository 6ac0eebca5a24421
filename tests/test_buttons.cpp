#include <gtest/gtest.h>

#include <string>

#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

using namespace screen_reading;

// As after the start-up (centred text, light grey buttons, a visible cursor),
// on a blue screen.
class ButtonTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  }
};

TEST_F(ButtonTest, ShowButtonDrawsRaisedInFaceColourWithCaptionBelowCentre) {
  struct Case { int16_t x1, y1, x2, y2; uint8_t face; const char* caption; int cx, cy; } cases[] = {
      {100, 50, 199, 79, 7, "Neue Aufgabe", 149, 65},  // even height: 50 + 14 + 1
      {10, 10, 21, 20, 4, "A", 15, 16},                // odd sizes truncate
      {300, 400, 340, 420, 14, "", 320, 411},
  };
  for (const auto& c : cases) {
    FaceColor = c.face;
    ShowButton(5, c.x1, c.y1, c.x2, c.y2, c.caption);
    EXPECT_TRUE(RaisedButton(c.x1, c.y1, c.x2, c.y2, c.face, c.caption));
    if (*c.caption) {
      EXPECT_TRUE(TextAt(c.cx, c.cy, c.caption, 0));
    }
    // Nothing outside the rectangle is touched.
    EXPECT_EQ(GetPixel(c.x1 - 1, c.y1), 1);
    EXPECT_EQ(GetPixel(c.x2 + 1, c.y2 + 1), 1);
    const ButtonEntry& e = ButtonTable[5];
    EXPECT_EQ(e.X1, c.x1);
    EXPECT_EQ(e.Y1, c.y1);
    EXPECT_EQ(e.X2, c.x2);
    EXPECT_EQ(e.Y2, c.y2);
    EXPECT_EQ(e.Caption.view(), c.caption);
  }
}

TEST_F(ButtonTest, ShowPanelIsSunkenInItsColourAndKeepsFaceColor) {
  struct Case { uint8_t face, colour; } cases[] = {{7, 15}, {4, 7}, {7, 7}, {0, 12}};
  for (const auto& c : cases) {
    FaceColor = c.face;
    ShowPanel(13, 18, 100, 302, 116, "Punkte", c.colour);
    EXPECT_TRUE(SunkenPanel(18, 100, 302, 116, c.colour, "Punkte"));
    EXPECT_TRUE(TextAt(160, 109, "Punkte", 0));
    EXPECT_EQ(FaceColor, c.face);
  }
}

TEST_F(ButtonTest, ButtonsLeaveTextCentred) {
  SetTextJustify(LeftText, CenterText);
  ShowButton(3, 10, 10, 50, 30, "x");
  WriteText(320, 240, "Mitte", 14);
  EXPECT_TRUE(TextAt(320, 240, "Mitte", 14));

  SetTextJustify(LeftText, CenterText);
  ShowPanel(3, 10, 10, 50, 30, "x", 7);
  WriteText(320, 260, "Mitte", 14);
  EXPECT_TRUE(TextAt(320, 260, "Mitte", 14));
}

TEST_F(ButtonTest, CaptionIsCutAt80Characters) {
  std::string caption;
  for (int i = 0; i < 10; ++i) caption += "ABCDEFGHI" + std::to_string(i);  // 100 characters
  ShowButton(7, 0, 200, 639, 230, caption);
  EXPECT_EQ(ButtonTable[7].Caption.size(), 80u);
  EXPECT_EQ(ButtonTable[7].Caption.view(), caption.substr(0, 80));
  // Drawn cut as well: 640 pixels wide around x = 319, running over the edges.
  EXPECT_TRUE(TextAt(319, 216, caption.substr(0, 80), 0));
}

TEST_F(ButtonTest, WriteTextDrawsOnlyTheGlyphsAndKeepsTheColour) {
  WriteText(320, 240, "Sekunden", 15);
  EXPECT_TRUE(TextAt(320, 240, "Sekunden", 15));
  EXPECT_EQ(GetColor(), 15);
  // The background between the letters is left alone.
  EXPECT_EQ(CountColour(288, 236, 351, 243, 15) + CountColour(288, 236, 351, 243, 1), 64 * 8);
}

TEST_F(ButtonTest, FillBarFillsBothCornersAndNothingElse) {
  FillBar(20, 30, 25, 33, SolidFill, 4);
  EXPECT_TRUE(AreaIs(20, 30, 25, 33, 4));
  EXPECT_EQ(CountColour(0, 0, ScreenWidth - 1, ScreenHeight - 1, 4), 6 * 4);
}

// The release rule and the press that does not count, one row each.
TEST_F(ButtonTest, ClickCountsOnlyWhenPressedAndReleasedInside) {
  struct Step { uint64_t at; int x, y; unsigned buttons; };
  struct Case {
    const char* what;
    std::vector<Step> pointer;
    bool result;
    bool drawsPress;  // whether the button was touched at all
  } cases[] = {
      {"click inside", {{0, 150, 60, 1}, {40, 150, 60, 0}}, true, true},
      {"click on the corner pixel", {{0, 199, 79, 1}, {40, 199, 79, 0}}, true, true},
      {"pressed inside, dragged out", {{0, 150, 60, 1}, {30, 250, 60, 1}, {60, 250, 60, 0}}, false, true},
      {"out and back in before the release", {{0, 150, 60, 1}, {20, 250, 60, 1}, {40, 150, 70, 1}, {60, 150, 70, 0}},
       true, true},
      // Taps: press and release both arrive before the first poll.
      {"tap inside", {{0, 150, 60, 1}, {0, 150, 60, 0}}, true, true},
      {"pressed inside, released outside before the poll", {{0, 150, 60, 1}, {0, 250, 60, 0}}, false, true},
      {"tap inside, then moved away", {{0, 150, 60, 1}, {0, 150, 60, 0}, {0, 250, 60, 0}}, true, true},
      {"tap beside, then moved onto it", {{0, 200, 60, 1}, {0, 200, 60, 0}, {0, 150, 60, 0}}, false, false},
      {"left button held beside it", {{0, 200, 60, 1}}, false, false},
      {"right button held inside", {{0, 150, 60, 2}}, false, false},
      {"cursor inside, no button", {{0, 150, 60, 0}}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ShowButton(1, 100, 50, 199, 79, "Ende");
    auto before = Snapshot();
    for (const auto& s : c.pointer) bench::PointerAt(s.at, s.x, s.y, s.buttons);

    EXPECT_EQ(ButtonClicked(1), c.result);
    if (c.drawsPress) {
      EXPECT_GE(bench::Now(), c.pointer.back().at);  // waited for the release
      EXPECT_TRUE(RaisedButton(100, 50, 199, 79, 7, "Ende"));
    } else {
      EXPECT_LT(bench::Now(), 10u);  // returned at once
    }
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_EQ(MouseShowCounter(), 0);
  }
}

TEST_F(ButtonTest, HeldButtonLooksPressedWithWhiteCaption) {
  ShowButton(2, 100, 50, 199, 79, "Pause");
  SetTextJustify(LeftText, CenterText);  // as the name entry leaves it: the caption stays centred
  bench::PointerAt(0, 120, 60, 1);  // held and never released
  RunUntilStopped([] { ButtonClicked(2); }, 200);
  EXPECT_TRUE(ButtonShown(Look::Pressed, 100, 50, 199, 79, 7, "Pause"));
  EXPECT_TRUE(TextAt(149, 65, "Pause", 15));
  EXPECT_EQ(MouseShowCounter(), 0);  // the cursor is visible while the button is held
}

// The window closed while a button is held down: the wait ends, no click.
TEST_F(ButtonTest, AClosedWindowEndsTheWaitForTheRelease) {
  ShowButton(2, 100, 50, 199, 79, "Pause");
  bench::PointerAt(0, 120, 60, 1);  // held and never released
  bench::RequestQuitAt(100);
  bench::SetTimeLimit(1000);
  EXPECT_FALSE(ButtonClicked(2));
  EXPECT_TRUE(BevelShown(true, 100, 50, 199, 79));
}

TEST_F(ButtonTest, ReleaseRestoresTheRaisedLookAndCentredText) {
  ShowButton(2, 100, 50, 199, 79, "Pause");
  SetTextJustify(LeftText, CenterText);
  bench::ClickAt(0, 120, 60);
  EXPECT_TRUE(ButtonClicked(2));
  // The white caption of the press went out left-aligned, the black one of the
  // release is centred again; only the raised bevel and the black caption count.
  EXPECT_TRUE(BevelShown(true, 100, 50, 199, 79));
  EXPECT_TRUE(TextAt(149, 65, "Pause", 0));
  WriteText(320, 240, "Mitte", 14);
  EXPECT_TRUE(TextAt(320, 240, "Mitte", 14));
}

TEST_F(ButtonTest, AClickCountsOnceForTheFirstOfTwoButtonsPolledInAPass) {
  ShowButton(1, 10, 10, 110, 40, "Eins");
  ShowButton(2, 10, 50, 110, 80, "Zwei");
  bench::ClickAt(0, 50, 20, 1, 80);
  bench::PointerAt(100, 50, 60, 0);  // afterwards the cursor rests on the second one
  bool first = ButtonClicked(1), second = ButtonClicked(2);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_GE(bench::Now(), 80u);
  // The next pass sees nothing either: the click was used up.
  EXPECT_FALSE(ButtonClicked(1));
  EXPECT_FALSE(ButtonClicked(2));
}

// A command loop polling two buttons: a tap belongs to the button it was made
// on, wherever the cursor goes before the next poll, and a tap on the
// background belongs to none.
TEST_F(ButtonTest, ATapInALoopClicksOnlyTheButtonItWasMadeOn) {
  ShowButton(1, 10, 10, 110, 40, "Eins");
  ShowButton(2, 10, 50, 110, 80, "Zwei");
  bench::ClickAt(20, 200, 20, 1, 0);  // beside "Eins"
  bench::PointerAt(60, 50, 20, 0);    // then onto it
  bench::ClickAt(200, 50, 60, 1, 0);  // on "Zwei"
  bench::PointerAt(200, 50, 20, 0);   // and away onto "Eins" before the poll
  int clicks[3] = {0, 0, 0};
  while (bench::Now() < 400) {
    for (uint8_t id = 1; id <= 2; ++id) {
      if (ButtonClicked(id)) ++clicks[id];
    }
  }
  EXPECT_EQ(clicks[1], 0);
  EXPECT_EQ(clicks[2], 1);
  EXPECT_TRUE(RaisedButton(10, 50, 110, 80, 7, "Zwei"));
}

TEST_F(ButtonTest, AnIdNeverShownIsTheSinglePixelAtTheOrigin) {
  const ButtonEntry& e = ButtonTable[40];  // no screen uses id 40
  ASSERT_TRUE(e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Caption.empty());
  bench::ClickAt(0, 1, 0);
  EXPECT_FALSE(ButtonClicked(40));
  bench::ClickAt(100, 0, 0);
  bench::Advance(100);
  EXPECT_TRUE(ButtonClicked(40));
}

TEST_F(ButtonTest, PictureOfSomeButtons) {
  FillBar(0, 0, 639, 479, SolidFill, 1);
  ShowButton(1, 20, 20, 180, 50, "Neue Aufgabe");
  ShowButton(2, 200, 20, 360, 50, "Noch einmal");
  FaceColor = 4;
  ShowButton(3, 380, 20, 540, 50, "Rot");
  FaceColor = 7;
  ShowPanel(13, 18, 80, 302, 96, "", 7);
  FillBar(20, 83, 160, 93, SolidFill, 4);
  ShowPanel(4, 20, 120, 300, 140, "Panel hell", 15);
  bench::PointerAt(0, 250, 30, 1);
  RunUntilStopped([] { ButtonClicked(2); }, 50);
  EXPECT_TRUE(SavePicture("buttons.png"));
}

}  // namespace
