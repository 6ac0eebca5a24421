#include "screen/pause.h"

#include "core/game_state.h"
#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/main_screen.h"
#include "screen/title_picture.h"
#include "ui/buttons.h"

void PauseScreen(bool wait) {
  auto down = [](int16_t top, int offset) { return static_cast<int16_t>(top + offset); };
  // Blank panels over the task and the scheme, and the title picture in a dark grey frame.
  ShowButton(0, 10, TaskTop, 315, down(TaskTop, 245), "");
  ShowButton(0, 325, SchemeTop, 630, down(SchemeTop, 355), "");
  MouseHide();
  ShowPanel(0, 345, down(SchemeTop, 18), 611, down(SchemeTop, 278), "", 8);
  PutImage(347, down(SchemeTop, 20), PausePicture, CopyPut);
  MouseShow();

  if (wait) {
    MouseWindow(325, SchemeTop, 630, down(SchemeTop, 355));
    ShowButton(0, 375, down(SchemeTop, 305), 580, down(SchemeTop, 335), "Weiter ...");
    MouseMoveTo(420, down(SchemeTop, 335));
    ScreenChanged();
    // A closed window ends the pause too, so the program can come to its end.
    // Any key goes on as the click does.
    DropTypedKeys();
    while (!ButtonClicked(0) && NextPassKey() == Key::None && !DeviceQuitRequested()) {
    }
    if (PassKey != Key::None) KeyTaken(PassKey);
    FillBar(370, down(SchemeTop, 305), 585, down(SchemeTop, 335), SolidFill, FaceColor);
    MouseWindow(0, 0, 639, 479);
  }

  DrawTask();
  if (GameState == Running) DrawScheme();
  ScreenChanged();
}
