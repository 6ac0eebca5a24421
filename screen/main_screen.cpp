#include "screen/main_screen.h"

#include <string>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/gauges.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "screen/title_picture.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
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
  FaceColor = Colour::LightGrey;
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

void DrawTitlePicture() {
  ShowButton(0, TaskPanel, "");
  ShowButton(0, SchemePanel, "");
  MouseHide();
  ShowPanel(0, 345, Offset(SchemeTop, 18), 611, Offset(SchemeTop, 278), "", Colour::DarkGrey);
  PutImage(347, Offset(SchemeTop, 20), PausePicture, CopyPut);
  MouseShow();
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
    DrawTitlePicture();
    DrawTask();
  }
  ScreenChanged();
}

void CycleLevel() {
  Level = static_cast<Difficulty>(CycleNext(Level, Normal, Schwer));
  ShowLevelBar();
}
