// Tarnzahl: start-up, the waiting screen, and the orderly end.
#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "ui/graphics.h"

int main() {
  DetectMouse();
  if (!MousePresent) FatalError("Maus ist nicht installiert...");
  StartGraphics();
  MouseReset();
  Randomize();
  MouseShow();

  MouseHide();
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, 639, 479);
  SetColor(15);
  OutTextXY(320, 240, "Tarnzahl");
  MouseShow();

  while (!DeviceQuitRequested()) {
    MouseGetX();
    MouseGetY();
    MouseButtonDown(1);
  }
  MouseHide();
  EndGraphics();
  MouseReset();
  return 0;
}
