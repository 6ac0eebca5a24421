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
#include "util/format.h"

namespace {

// Captions of the command buttons 1..10 (slot 0 unused).
const std::string CommandCaption[11] = {"",         "Neue Aufgabe",     "Noch einmal",  "Hilfe",
                                        "Sym. verraten", "Zif. verraten", "Ende",        "Pause",
                                        "Optionen", Cp437("Auflösung"), "Ja / Nein"};

std::string LevelCaption() { return "Level: " + std::string(LevelName[Level]); }

int16_t Below(int16_t top, int offset) { return static_cast<int16_t>(top + offset); }

// The checkerboard over a rectangle: set bits in the background colour, the others black.
void FillBackground(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SetFillPattern(BackgroundPattern, BackgroundColor);
  MouseHide();
  Bar(x1, y1, x2, y2);
  MouseShow();
}

}  // namespace

void DrawBackground() {
  FillBackground(0, 0, 639, 479);
  MouseHide();
  SetColor(BackgroundColor);
  FaceColor = 7;
  Rectangle(0, 0, 639, 479);
  MouseShow();
}

void DrawTitleBar() {
  ShowButton(11, 10, 10, 450, 35, Title);
  ShowButton(12, 460, 10, 630, 35, LevelCaption());
}

void DrawCommandButtons() {
  // Wipes whatever another screen left in the strip (the hint dialog uses it).
  FillBackground(10, 410, 630, 470);
  for (uint8_t id = 1; id <= 10; ++id) {
    const int16_t x = ButtonColumnX[id % 5];
    const int16_t y = id <= 5 ? 410 : 445;
    ShowButton(id, x, y, static_cast<int16_t>(x + ButtonWidth), static_cast<int16_t>(y + 25), CommandCaption[id]);
  }
}

void DrawGauges() {
  ShowButton(0, 10, GaugePanelTop, 315, Below(GaugePanelTop, 100), "");
  for (int16_t g : {PercentGaugeY, PointsGaugeY, SecondsGaugeY}) ShowPanel(13, 18, g, 302, Below(g, 16), "", 7);
  if (ScoringActive) FillBar(20, Below(PointsGaugeY, 3), 300, Below(PointsGaugeY, 13), SolidFill, 4);
  if (GameState == Running) {
    UpdatePoints(false, true);
  } else if (GameState == Solved || GameState == Failed || GameState == SolutionShown) {
    // The clock has stopped: the bars show the finished task's points and seconds.
    DrawGaugeBars();
  }
  WriteText(150, Below(PercentGaugeY, 9), Cp437("    Prozent gelöst"), 15);
  WriteText(160, Below(PercentGaugeY, 22), "0                               100", 0);
  WriteText(150, Below(PointsGaugeY, 9), "   Punkte", 15);
  WriteText(160, Below(PointsGaugeY, 22), "0                             10000", 0);
  WriteText(150, Below(SecondsGaugeY, 9), "  Sekunden", 15);
  WriteText(160, Below(SecondsGaugeY, 22), "0                               300", 0);
  ShowPercentSolved();
}

void DrawTask() {
  ShowButton(0, 10, TaskTop, 315, Below(TaskTop, 245), "");
  if (GameState == NoTask) return;
  for (uint8_t k = 0; k <= 9; ++k) DrawTaskCells(k);
  for (int r = 1; r <= 3; ++r) {
    WriteText(CharX[4] + 28, Below(GridRowY[r], 12), "+", 0);
    WriteText(CharX[8] + 28, Below(GridRowY[r], 12), "=", 0);
  }
  // The three minus signs between the first and second row, one per column.
  WriteText(160, 245, "     _           _           _    ", 0);
  WriteText(160, 305, "__________________________________", 0);
}

void DrawScheme() {
  ShowButton(0, 325, SchemeTop, 630, Below(SchemeTop, 355), "");
  WriteText(470, Below(SchemeTop, 347), "Setzen = " + std::string(SideName[SetSide ? 1 : 0]) + " Taste", 0);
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
  Level = CycleNext(Level, 0, 2);
  ShowButton(12, 460, 10, 630, 35, LevelCaption());
}
