// Tarnzahl: start-up, a preview of the task display, and the orderly end.
// The full main screen and its command loop replace the preview.
#include "core/game_state.h"
#include "core/generator.h"
#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/task_display.h"
#include "store/high_scores.h"
#include "store/symbol_images.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/tones.h"

namespace {

void DrawPreview() {
  static const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  MouseHide();
  SetFillPattern(checker, BackgroundColor);
  Bar(0, 0, 639, 479);
  MouseShow();
  ShowButton(11, 10, 10, 450, 35, Title);
  ShowButton(0, 10, 155, 315, 400, "");
  ShowButton(0, 325, 45, 630, 400, "");
  for (uint8_t k = 0; k <= 9; ++k) DrawTaskCells(k);
  for (uint8_t k = 0; k <= 9; ++k) DrawSchemeRow(k);
  ShowButton(1, 10, 410, 126, 435, "Neue Aufgabe");
  ShowButton(6, 10, 445, 126, 470, "Ende");
}

void NewTask() {
  Assignment = "..........";
  for (auto& row : SchemeRow) row = "0123456789";
  GenerateTask();
}

}  // namespace

int main() {
  DetectMouse();
  if (!MousePresent) FatalError("Maus ist nicht installiert...");
  StartGraphics();
  MouseReset();
  FaceColor = 7;
  SoundOn = true;
  Randomize();
  MouseShow();
  LoadHighScoreFile();
  LoadSymbolImages();

  NewTask();
  DrawPreview();
  while (!DeviceQuitRequested() && !QuitRequested) {
    if (ButtonClicked(1)) {
      NewTask();
      DrawPreview();
    }
    if (ButtonClicked(6)) QuitRequested = true;
  }
  SaveHighScoreFile();
  MouseHide();
  EndGraphics();
  MouseReset();
  return 0;
}
