#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "screen/gauges.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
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

// The pictures of the main screen's states are kept with the tests, so that a
// change of the picture shows in review.
void SaveGolden(const std::string& name) {
  const std::string dir = std::string(TARN_SOURCE_DIR) + "/tests/golden";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(bench::SaveScreen(dir + "/" + name));
}

int RedFromLeft(int16_t gauge) { return RunLength(20, gauge + 3, 4); }
int RedIn(int16_t gauge) { return CountColour(20, gauge + 3, 300, gauge + 13, 4); }

int Clicks() {
  int n = 0;
  for (const auto& t : bench::ToneLog()) n += t.frequency == 6000;
  return n;
}

// The cell of digit position j (1..4) of number i (1..9).
int CellX(int i, int j) { return CharX[static_cast<size_t>(4 * ((i - 1) % 3) + j)]; }
int CellY(int i) { return GridRowY[static_cast<size_t>((i - 1) / 3 + 1)]; }

class MainScreen : public ScreenTest {
 protected:
  // A new task as "Neue Aufgabe" starts it, at Leicht.
  static void StartNewTask() {
    Seconds = 0;
    LastPercent = 0;
    Assignment = "..........";
    for (auto& row : SchemeRow) row = "0123456789";
    TickCost = 30;
    Points = 9999;
    GenerateTask();
    ScoringActive = true;
  }
  // Every digit of the grid shown, as after a right verdict or the solution.
  static void ShowAllDigits() {
    for (int i = 1; i <= 9; ++i)
      for (size_t j = 0; j < 4; ++j)
        if (char c = GridText[i][j]; c >= '0' && c <= '9') GridText[i][j] = static_cast<char>('A' + (c - '0'));
    Assignment = SymbolDigits;
    for (uint8_t k = 0; k <= 9; ++k) {
      SchemeRow[k] = "..........";
      SchemeRow[k][static_cast<size_t>(SymbolDigits[k] - '0')] = SymbolDigits[k];
    }
  }
  // The task panel shows a cell at every digit position of the grid and the face elsewhere.
  static void ExpectGridShown() {
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 4; ++j) {
        SCOPED_TRACE("number " + std::to_string(i) + " position " + std::to_string(j));
        const char c = GridText[i][static_cast<size_t>(j - 1)];
        const int x = CellX(i, j), y = CellY(i);
        if (c == ' ' || c == '-') {
          EXPECT_TRUE(AreaIs(x, y, x + 19, y + 20, 7));  // x + 20 may be the next cell's edge
        } else if (c >= 'A' && c <= 'J') {
          EXPECT_TRUE(RaisedButton(x, y, x + 20, y + 20, 7, std::string(1, static_cast<char>('0' + (c - 'A')))));
        } else {
          EXPECT_TRUE(BevelShown(true, x, y, x + 20, y + 20));
        }
      }
    for (int r = 1; r <= 3; ++r) {
      EXPECT_TRUE(TextAt(113, GridRowY[static_cast<size_t>(r)] + 12, "+", 0));
      EXPECT_TRUE(TextAt(208, GridRowY[static_cast<size_t>(r)] + 12, "=", 0));
    }
    EXPECT_TRUE(TextAt(160, 245, "     _           _           _    ", 0));
    EXPECT_TRUE(TextAt(160, 305, "__________________________________", 0));
  }
  // The scheme panel holds the title picture in its dark grey frame, and nothing else.
  static void ExpectIdlePicture() {
    EXPECT_TRUE(BevelShown(true, 325, 45, 630, 400));
    EXPECT_TRUE(BevelShown(false, 345, 63, 611, 323));
    EXPECT_TRUE(ImageShownAt(347, 65, PausePicture));
    EXPECT_TRUE(AreaIs(327, 47, 628, 62, 7));
    EXPECT_TRUE(AreaIs(327, 324, 628, 397, 7));  // no "Weiter ..." and no reminder
    EXPECT_TRUE(AreaIs(327, 47, 344, 397, 7));
    EXPECT_TRUE(AreaIs(612, 47, 628, 397, 7));
  }
};

struct CommandButton {
  uint8_t id;
  const char* caption;  // UTF-8
  int16_t x1, y1;
};
const CommandButton CommandButtons[] = {
    {MainButton::NewTask, "Neue Aufgabe", 10, 410},       {MainButton::Restart, "Noch einmal", 136, 410},
    {MainButton::Help, "Hilfe", 262, 410},                {MainButton::RevealSymbol, "Sym. verraten", 388, 410},
    {MainButton::RevealDigit, "Zif. verraten", 514, 410}, {MainButton::End, "Ende", 10, 445},
    {MainButton::Pause, "Pause", 136, 445},               {MainButton::Options, "Optionen", 262, 445},
    {MainButton::Solution, "Auflösung", 388, 445},        {MainButton::CheckGuess, "Ja / Nein", 514, 445},
};

TEST_F(MainScreen, BeforeTheFirstTask) {
  DrawMainScreen();
  EXPECT_TRUE(RaisedButton(10, 10, 450, 35, 7, "Tarnzahl"));
  EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, "Level: Leicht"));
  for (const CommandButton& b : CommandButtons) {
    SCOPED_TRACE(b.caption);
    EXPECT_TRUE(RaisedButton(b.x1, b.y1, b.x1 + 116, b.y1 + 25, 7, Cp437(b.caption)));
    const ButtonEntry& e = ButtonTable[b.id];
    EXPECT_EQ(e.X1, b.x1);
    EXPECT_EQ(e.Y1, b.y1);
    EXPECT_EQ(e.X2, b.x1 + 116);
    EXPECT_EQ(e.Y2, b.y1 + 25);
  }
  EXPECT_EQ(ButtonTable[MainButton::TitleBar].X2, 450);
  EXPECT_EQ(ButtonTable[MainButton::LevelBar].X1, 460);

  // The gauges: frames, captions, scales; nothing solved yet.
  EXPECT_TRUE(BevelShown(true, 10, 45, 315, 145));
  for (int16_t g : {PercentGaugeY, PointsGaugeY, SecondsGaugeY}) EXPECT_TRUE(BevelShown(false, 18, g, 302, g + 16));
  EXPECT_TRUE(TextAt(150, 64, Cp437("    Prozent gelöst"), 15));
  EXPECT_TRUE(TextAt(150, 94, "   Punkte", 15));
  EXPECT_TRUE(TextAt(150, 124, "  Sekunden", 15));
  EXPECT_TRUE(TextAt(160, 77, "0                               100", 0));
  EXPECT_TRUE(TextAt(160, 107, "0                             10000", 0));
  EXPECT_TRUE(TextAt(160, 137, "0                               300", 0));
  EXPECT_EQ(RedIn(PercentGaugeY), 0);
  EXPECT_EQ(RedIn(SecondsGaugeY), 0);

  EXPECT_TRUE(RaisedButton(10, 155, 315, 400, 7));  // an empty task panel
  ExpectIdlePicture();
  EXPECT_TRUE(CheckerboardIs(127, 410, 135, 470, 1));
  EXPECT_TRUE(bench::ToneLog().empty());
  SaveGolden("main_no_task.png");
}

TEST_F(MainScreen, WithARunningTask) {
  StartNewTask();
  bench::QueueDraws({0, 0});
  DrawMainScreen();
  // Each full drawing of the gauges costs a tick's points, with the gauge's click.
  EXPECT_EQ(Points, 9999 - 2 * 30);
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(RedFromLeft(PointsGaugeY), (28 * Points + 499) / 1000);
  EXPECT_EQ(RunLength(20 + RedFromLeft(PointsGaugeY), PointsGaugeY + 3, 7), 281 - RedFromLeft(PointsGaugeY));
  EXPECT_EQ(RedIn(PercentGaugeY), 0);
  EXPECT_EQ(RedIn(SecondsGaugeY), 0);

  ExpectGridShown();
  for (uint8_t k = 0; k <= 9; ++k) {
    SCOPED_TRACE(int{k});
    const int y = SchemeRowY[k];
    EXPECT_TRUE(BevelShown(true, 335, y, 355, y + 20));
    for (int d = 0; d <= 9; ++d)
      EXPECT_TRUE(RaisedButton(SchemeColX[static_cast<size_t>(d)], y, SchemeColX[static_cast<size_t>(d)] + 20, y + 20,
                               7, std::string(1, static_cast<char>('0' + d))));
    EXPECT_TRUE(TextAt(362, y + 11, ":", 0));
  }
  EXPECT_TRUE(TextAt(470, 392, "Setzen = Rechte Taste", 0));
  SaveGolden("main_running.png");
}

TEST_F(MainScreen, TheReminderNamesTheButtonThatSets) {
  struct Case {
    bool setSide;
    const char* text;
  } cases[] = {{false, "Setzen = Rechte Taste"}, {true, "Setzen = Linke Taste"}};
  StartNewTask();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetSide = c.setSide;
    DrawScheme();
    EXPECT_TRUE(TextAt(470, 392, c.text, 0));
    // Nothing else at the foot: the two texts differ in length.
    EXPECT_TRUE(TextAloneIn(327, 386, 628, 397, 470, 392, c.text, 0, 7));
  }
}

TEST_F(MainScreen, TheLevelButtonStepsThroughTheLevels) {
  DrawMainScreen();
  struct Case {
    Difficulty level;
    const char* caption;
  } steps[] = {{Schwer, "Level: Schwer"}, {Normal, "Level: Normal"}, {Leicht, "Level: Leicht"}};
  for (const Case& c : steps) {
    SCOPED_TRACE(c.caption);
    CycleLevel();
    EXPECT_EQ(Level, c.level);
    EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, c.caption));
    EXPECT_EQ(ButtonTable[MainButton::LevelBar].Caption.view(), c.caption);
  }
}

TEST_F(MainScreen, TheLevelStepLeavesTheRunningTaskAndItsDrain) {
  StartNewTask();
  auto grid = GridText;
  DrawMainScreen();
  CycleLevel();
  EXPECT_EQ(TickCost, 30);
  EXPECT_TRUE(GridText == grid);
  EXPECT_EQ(GameState, Running);
}

TEST_F(MainScreen, TheBackgroundIsACheckerboardInItsColourAndBlack) {
  for (uint8_t colour : {uint8_t{0}, uint8_t{1}, uint8_t{14}}) {
    SCOPED_TRACE(int{colour});
    BackgroundColor = colour;
    PaintTestPattern();
    FaceColor = 3;
    DrawBackground();
    EXPECT_EQ(FaceColor, 7);
    EXPECT_TRUE(CheckerboardIs(1, 1, 638, 478, colour));
    // The frame: one line in the colour all round.
    EXPECT_TRUE(AreaIs(0, 0, 639, 0, colour));
    EXPECT_TRUE(AreaIs(0, 479, 639, 479, colour));
    EXPECT_TRUE(AreaIs(0, 0, 0, 479, colour));
    EXPECT_TRUE(AreaIs(639, 0, 639, 479, colour));
  }
  // Colour 0: nothing but black.
  BackgroundColor = 0;
  DrawBackground();
  EXPECT_TRUE(AreaIs(0, 0, 639, 479, 0));
}

TEST_F(MainScreen, TheCommandStripWipesWhatLayThere) {
  DrawMainScreen();
  PaintTestPattern();
  auto before = Snapshot();
  DrawCommandButtons();
  EXPECT_TRUE(ScreenIsExcept(before, {{10, 410, 630, 470}}));
  for (const CommandButton& b : CommandButtons)
    EXPECT_TRUE(RaisedButton(b.x1, b.y1, b.x1 + 116, b.y1 + 25, 7, Cp437(b.caption))) << b.caption;
  for (int x : {127, 253, 379, 505}) EXPECT_TRUE(CheckerboardIs(x, 410, x + 8, 470, 1));
  EXPECT_TRUE(CheckerboardIs(10, 436, 630, 444, 1));
}

TEST_F(MainScreen, AfterNochEinmalThePointsGaugeStaysEmpty) {
  StartNewTask();
  // "Noch einmal": the same task, no points, no scoring.
  ScoringActive = false;
  Points = 0;
  DrawMainScreen();
  EXPECT_EQ(RedIn(PointsGaugeY), 0);
  EXPECT_TRUE(TextAt(150, 94, "   Punkte", 15));
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(Points, 0);
}

TEST_F(MainScreen, AfterAVerdictOrTheSolutionTheGaugesKeepTheTasksValues) {
  struct Case {
    const char* what;
    TaskPhase phase;
    bool scoring;
    int16_t points;
    int16_t seconds;
    int pointsRed;
    int secondsEdge;  // last red pixel of the seconds bar, 19 for none
    int percentRed;   // red pixels in the top row of the percent bar
  } cases[] = {
      {"solved", Solved, true, 5000, 150, 140, 160, 281},
      {"solved after Noch einmal", Solved, false, 0, 40, 0, 57, 281},
      {"failed", Failed, true, 0, 300, 0, 300, 281},
      {"solution shown", SolutionShown, true, 0, 1000, 0, 300, 281},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartNewTask();
    ShowAllDigits();
    LastPercent = 100;
    GameState = c.phase;
    ScoringActive = c.scoring;
    Points = c.points;
    Seconds = c.seconds;
    bench::ClearToneLog();
    DrawMainScreen();
    EXPECT_EQ(Points, c.points);  // no drain
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(RedFromLeft(PointsGaugeY), c.pointsRed);
    EXPECT_EQ(RedIn(PointsGaugeY) > 0, c.pointsRed > 0);
    EXPECT_EQ(19 + RedFromLeft(SecondsGaugeY), c.secondsEdge);
    EXPECT_EQ(RedFromLeft(PercentGaugeY), c.percentRed);
    EXPECT_TRUE(TextAt(150, 94, "   Punkte", 15));
    EXPECT_TRUE(TextAt(150, 124, "  Sekunden", 15));
    ExpectGridShown();
    ExpectIdlePicture();
    if (c.phase == Solved && c.scoring) SaveGolden("main_solved.png");
  }
}

TEST_F(MainScreen, DrawTaskBeforeTheFirstTaskIsAnEmptyPanel) {
  PaintTestPattern();
  DrawTask();
  EXPECT_TRUE(RaisedButton(10, 155, 315, 400, 7));
}

TEST_F(MainScreen, ANumberBelowAThousandKeepsItsLeadingCellsEmpty) {
  StartNewTask();
  GridText[1] = "  42";
  GridText[5] = "   7";
  DrawTask();
  ExpectGridShown();
  EXPECT_TRUE(AreaIs(CellX(1, 1), CellY(1), CellX(1, 2) + 19, CellY(1) + 20, 7));
}

}  // namespace
