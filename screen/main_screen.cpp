#include "screen/main_screen.h"

#include <string>

#include "core/game_state.h"
#include "core/scheme.h"
#include "core/scoring.h"
#include "mouse/mouse.h"
#include "platform/cp437.h"
#include "platform/raster.h"
#include "screen/pause.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "util/format.h"

namespace {

// Captions of the command buttons 1..10 (slot 0 unused).
const std::string CommandCaption[11] = {"",         "Neue Aufgabe",     "Noch einmal",  "Hilfe",
                                        "Sym. verraten", "Zif. verraten", "Ende",        "Pause",
                                        "Optionen", Cp437("Auflösung"), "Ja / Nein"};

// The checkerboard over a rectangle: set bits in the background colour, the others black.
void FillBackground(const ScreenRect& r) {
  SetFillPattern(BackgroundPattern, BackgroundColor);
  MouseHide();
  Bar(r.X1, r.Y1, r.X2, r.Y2);
  MouseShow();
}

}  // namespace

void ShowLevelBar() {
  ShowButton(MainButton::LevelBar, LevelBar, "Level: " + std::string(LevelName[Level]));
}

void DrawBackground() {
  FillBackground(WholeScreen);
  MouseHide();
  SetColor(BackgroundColor);
  FaceColor = 7;
  Rectangle(WholeScreen.X1, WholeScreen.Y1, WholeScreen.X2, WholeScreen.Y2);
  MouseShow();
}

void DrawTitleBar() {
  ShowButton(MainButton::TitleBar, TitleBar, Title);
  ShowLevelBar();
}

void DrawCommandButtons() {
  // Wipes whatever another screen left in the strip (the hint dialog uses it).
  FillBackground(CommandStrip);
  for (uint8_t id = MainButton::NewTask; id <= MainButton::CheckGuess; ++id) {
    const int16_t x = ButtonColumnX[id % 5];
    const int16_t y = id <= MainButton::RevealDigit ? UpperButtonY : LowerButtonY;
    ShowButton(id, x, y, Offset(x, ButtonWidth), Offset(y, 25), CommandCaption[id]);
  }
}

void DrawGauges() {
  ShowButton(0, GaugePanel, "");
  for (int16_t g : {PercentGaugeY, PointsGaugeY, SecondsGaugeY})
    ShowPanel(MainButton::Gauges, 18, g, 302, Offset(g, 16), "", 7);
  if (ScoringActive) FillBar(20, Offset(PointsGaugeY, 3), 300, Offset(PointsGaugeY, 13), SolidFill, 4);
  if (GameState == Running) {
    UpdatePoints(false, true);
  } else if (GameState == Solved || GameState == Failed || GameState == SolutionShown) {
    // The clock has stopped: the bars show the finished task's points and seconds.
    DrawGaugeBars();
  }
  WriteText(150, Offset(PercentGaugeY, 9), Cp437("    Prozent gelöst"), 15);
  WriteText(160, Offset(PercentGaugeY, 22), "0                               100", 0);
  WriteText(150, Offset(PointsGaugeY, 9), "   Punkte", 15);
  WriteText(160, Offset(PointsGaugeY, 22), "0                             10000", 0);
  WriteText(150, Offset(SecondsGaugeY, 9), "  Sekunden", 15);
  WriteText(160, Offset(SecondsGaugeY, 22), "0                               300", 0);
  ShowPercentSolved();
}

void DrawTask() {
  ShowButton(0, TaskPanel, "");
  if (GameState == NoTask) return;
  for (uint8_t k = 0; k <= 9; ++k) DrawTaskCells(k);
  for (int r = 1; r <= 3; ++r) {
    WriteText(CharX[4] + 28, Offset(GridRowY[r], 12), "+", 0);
    WriteText(CharX[8] + 28, Offset(GridRowY[r], 12), "=", 0);
  }
  // The three minus signs between the first and second row, one per column.
  WriteText(160, 245, "     _           _           _    ", 0);
  WriteText(160, 305, "__________________________________", 0);
}

void DrawScheme() {
  ShowButton(0, SchemePanel, "");
  WriteText(470, Offset(SchemeTop, 347), "Setzen = " + std::string(SideName[SetSide ? 1 : 0]) + " Taste", 0);
  if (GameState != NoTask)
    for (uint8_t k = 0; k <= 9; ++k) DrawSchemeRow(k);
  ShowSchemeCursor();
}

void DrawMainScreen() {
  DrawBackground();
  DrawTitleBar();
  DrawCommandButtons();
  DrawGauges();
  if (GameState == Running) {
    UpdatePoints(true, true);
    DrawScheme();
    DrawTask();
  } else {
    // The idle picture in the scheme panel; the task panel keeps a finished task's grid.
    PauseScreen(false);
  }
  ScreenChanged();
}

void CycleLevel() {
  Level = static_cast<Difficulty>(CycleNext(Level, Normal, Schwer));
  ShowLevelBar();
}
