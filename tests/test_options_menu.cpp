/*
 * Drives the options menu and its two choice screens with clicks scheduled on the bench's clock,
 * then checks the settings they changed and the pixels they drew. Clicks are queued before a
 * screen is run, because the call keeps control until a click ends the screen, the window closes
 * or StoppedAfter cuts it short. Tests that look at an open screen therefore use StoppedAfter,
 * while tests of an outcome queue a closing click and call the screen directly. Settings, raster
 * and clock are shared, so loops over cases call SetUp again to start each one afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/options_menu.h"
#include "screen/symbol_set_choice.h"
#include "screen/task_display.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "tests/temp_dir.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

// Where the menu's items, its way back and the choices' buttons are clicked.
int ItemY(int id) { return 115 + 50 * (id - 15); }
// The click points are the middles of the buttons checked below: item 17 is clicked at y = 115 +
// 50 * 2 = 215, and its button runs from 200 to 230.
void ClickItem(uint64_t at, int id) { bench::ClickAt(at, 200, ItemY(id)); }
void ClickBack(uint64_t at) { bench::ClickAt(at, 510, 365); }
// Colour 14 is clicked at x = 95 + 420 = 515, in the middle of its button from 505 to 525.
void ClickColour(uint64_t at, int c) { bench::ClickAt(at, 95 + 30 * c, 235); }
void ClickColourCancel(uint64_t at) { bench::ClickAt(at, 505, 345); }
// x = 150 is on the caption's side of the button, left of the samples that begin at 200.
void ClickSet(uint64_t at, int s) { bench::ClickAt(at, 150, 180 + 50 * s); }
void ClickSetCancel(uint64_t at) { bench::ClickAt(at, 500, 330); }

class OptionsTest : public ScreenTest {
 protected:
  static void SetUpTestSuite() {
    // The picture sets come from TARN.IMG in the working directory.
    TempDir dir;
    // The copy must be in place under this name before LoadSymbolImages looks for it.
    std::filesystem::copy_file(TARN_IMG_FILE, "TARN.IMG");
    LoadSymbolImages();
  }
  // The menu's tests run under a time limit of 20 s, not the bench's ten minutes.
  static constexpr uint64_t Limit = 20000;
  void SetUp() override {
    ScreenTest::SetUp();
    // Set after the base class's SetUp, so this limit is the one in force when the test begins.
    bench::SetTimeLimit(Limit);
  }
  // Runs f and stops it after ms, leaving the screen as it was then; the
  // menu's time limit stands again.
  template <typename F>
  static void StoppedAfter(F f, uint64_t ms) {
    ScreenTest::StoppedAfter(f, ms, Limit);
  }
  static void ExpectMenu(const std::string& sound, const std::string& side) {
    EXPECT_TRUE(BevelShown(true, 10, 10, 630, 470));
    EXPECT_EQ(GetPixel(12, 240), 4) << "a red frame";
    EXPECT_TRUE(SunkenPanel(30, 30, 610, 60, 15, Cp437("Optionen - Menü")));
    const std::vector<std::string> captions = {sound, side, "Symbole wechseln", "Hintergrundfarbe",
                                               "HighScore zeigen"};
    for (int id = 15; id <= 19; ++id)
      EXPECT_TRUE(RaisedButton(100, ItemY(id) - 15, 300, ItemY(id) + 15, 7, captions[id - 15]));
    EXPECT_TRUE(RaisedButton(420, 350, 600, 380, 7, Cp437("Zurück...")));
  }
};

TEST_F(OptionsTest, TheMenuNamesTheSettingsInForce) {
  StoppedAfter([] { OptionsMenu(); }, 300);
  ExpectMenu("Sound = AN", "Setzen = Rechte Taste");
  EXPECT_TRUE(SavePicture("options_menu.png"));
}

TEST_F(OptionsTest, SoundAndTheMouseButtonsToggleAndTheCaptionsFollow) {
  ClickItem(100, 15);
  ClickItem(400, 16);
  // Stopped after both clicks with the menu still open, so that the redrawn captions can be read.
  StoppedAfter([] { OptionsMenu(); }, 700);
  EXPECT_FALSE(SoundOn);
  EXPECT_TRUE(SetSide);
  EXPECT_EQ(SetButton, 1);
  EXPECT_EQ(StrikeButton, 2);
  ExpectMenu("Sound = AUS", "Setzen = Linke Taste");

  // The clock has run on since the first call, so these clicks are timed from bench::Now(). The
  // last one ends the menu, which is why this call needs no stop.
  ClickItem(bench::Now() + 100, 15);
  ClickItem(bench::Now() + 400, 16);
  ClickBack(bench::Now() + 700);
  OptionsMenu();
  EXPECT_TRUE(SoundOn);
  EXPECT_FALSE(SetSide);
  EXPECT_EQ(SetButton, 2);
  EXPECT_EQ(StrikeButton, 1);
}

TEST_F(OptionsTest, BackEndsTheMenuWithoutDoingAnythingElse) {
  ClickBack(100);
  OptionsMenu();
  EXPECT_TRUE(SoundOn);
  EXPECT_FALSE(SetSide);
  EXPECT_LT(bench::Now(), 1000u);
}

TEST_F(OptionsTest, TheColourChoiceShowsTheColourInUsePressed) {
  BackgroundColor = 5;
  StoppedAfter([] { ChooseBackgroundColor(); }, 300);
  EXPECT_TRUE(BevelShown(true, 30, 100, 610, 380));
  EXPECT_TRUE(SunkenPanel(60, 120, 580, 150, 15, "Bitte den entsprechenden Farb-Button anklicken ..."));
  for (int c = 0; c <= 15; ++c) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(ButtonShown(c == 5 ? Look::Sunken : Look::Raised, 85 + 30 * c, 225, 105 + 30 * c, 245, c));
  }
  EXPECT_TRUE(RaisedButton(430, 330, 580, 360, 7, "Abbrechen..."));
  // The sixteen buttons have faces in their own colours, yet FaceColor must be grey 7 again for
  // whatever is drawn next.
  EXPECT_EQ(FaceColor, 7);
  // The cursor is held in the choice.
  bench::PointerAt(bench::Now(), 0, 0, 0);
  EXPECT_EQ(MouseGetX(), 30);
  EXPECT_EQ(MouseGetY(), 100);
  EXPECT_TRUE(SavePicture("colour_choice.png"));
}

TEST_F(OptionsTest, AColourClickedIsTakenAndTheBackgroundRepainted) {
  struct Case { const char* what; int click; int colour; bool repainted; };
  const std::vector<Case> cases = {
      {"another colour", 14, 14, true},
      {"the colour in use, repainted all the same", 1, 1, true},
      {"black", 0, 0, true},
      {"cancelled", -1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The pattern makes a repaint visible: on a plain background of colour 1, cancelling would
    // look the same as choosing 1 again.
    PaintTestPattern();
    if (c.click >= 0) {
      ClickColour(100, c.click);
    } else {
      ClickColourCancel(100);
    }
    ChooseBackgroundColor();
    EXPECT_EQ(BackgroundColor, c.colour);
    // The background's frame line (the choice covers only the middle).
    bool frame = GetPixel(0, 0) == c.colour && GetPixel(639, 479) == c.colour && GetPixel(320, 0) == c.colour;
    EXPECT_EQ(frame, c.repainted);
    bench::PointerAt(bench::Now(), 0, 0, 0);
    EXPECT_EQ(MouseGetX(), 0) << "the cursor is free again";
  }
}

TEST_F(OptionsTest, TheSetChoiceShowsThreeSamplesOfEachSet) {
  StoppedAfter([] { ChooseSymbolSet(); }, 300);
  // The loop below draws over the raster, so the choice is kept here and put back before each
  // set's button is checked.
  auto shown = Snapshot();
  EXPECT_TRUE(SunkenPanel(60, 120, 580, 150, 15, Cp437("Bitte das gewünschte Set anklicken ...")));
  EXPECT_TRUE(RaisedButton(420, 315, 580, 345, 7, "Abbrechen..."));
  for (uint8_t s = 0; s <= 3; ++s) {
    SCOPED_TRACE(int{s});
    std::copy(shown.begin(), shown.end(), &Raster[0][0]);
    const int top = 165 + 50 * s;
    EXPECT_TRUE(BevelShown(true, 100, top, 300, top + 30));
    std::string caption = "Set " + std::to_string(s + 1) + ":" + std::string(16, ' ');
    EXPECT_TRUE(TextAt(200, top + 16, caption, 0));
    // The samples are the cells that the task display draws for symbols 0..2.
    for (uint8_t k = 0; k <= 2; ++k) {
      ClearDevice();
      // The reference cell is drawn at the sample's own place on a cleared screen; its 21 by 21
      // pixels are then compared with the snapshot, which holds the screen row after row.
      DrawSymbolCell(static_cast<int16_t>(200 + 30 * k), static_cast<int16_t>(top + 5), k, s);
      for (int y = top + 5; y <= top + 25; ++y)
        for (int x = 200 + 30 * k; x <= 220 + 30 * k; ++x)
          ASSERT_EQ(shown[static_cast<size_t>(y * ScreenWidth + x)], GetPixel(x, y)) << Where(x, y);
    }
  }
  std::copy(shown.begin(), shown.end(), &Raster[0][0]);
  EXPECT_TRUE(SavePicture("set_choice.png"));
}

TEST_F(OptionsTest, ASetClickedBecomesTheSymbolSet) {
  for (int s : {1, 0, 2, 3}) {
    SCOPED_TRACE(s);
    SetUp();
    // Another set is in force first, such as 0 for s = 3, so a click without effect cannot pass.
    SymbolSet = static_cast<uint8_t>((s + 1) % 4);
    ClickSet(100, s);
    ChooseSymbolSet();
    EXPECT_EQ(SymbolSet, s);
  }
  SetUp();
  SymbolSet = 2;
  ClickSetCancel(100);
  ChooseSymbolSet();
  EXPECT_EQ(SymbolSet, 2);
  bench::PointerAt(bench::Now(), 639, 479, 0);
  EXPECT_EQ(MouseGetX(), 639) << "the cursor is free again";
}

TEST_F(OptionsTest, TheMenuLeadsToEachChoiceAndDrawsItselfAgain) {
  ClickItem(100, 17);
  ClickSet(400, 0);
  ClickItem(700, 18);
  ClickColour(1000, 14);
  // Each click depends on the one before: unless the set clicked at 400 ms closes its choice, the
  // click at 700 ms does not reach the menu's item 18.
  StoppedAfter([] { OptionsMenu(); }, 1300);
  EXPECT_EQ(SymbolSet, 0);
  EXPECT_EQ(BackgroundColor, 14);
  ExpectMenu("Sound = AN", "Setzen = Rechte Taste");
  EXPECT_EQ(GetPixel(0, 0), 14) << "the new colour in the margin at once";
}

TEST_F(OptionsTest, AClosedWindowEndsEveryOptionsScreen) {
  bench::RequestQuit();
  OptionsMenu();
  ChooseBackgroundColor();
  ChooseSymbolSet();
  // No click is queued, so each of the three calls has to return because of the quit request
  // alone.
  EXPECT_LT(bench::Now(), 1000u);
}

}  // namespace
