#include "screen/pause.h"

#include "core/game_state.h"
#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/main_screen.h"
#include "screen/title_picture.h"
#include "ui/buttons.h"
#include "ui/layout.h"

void PauseScreen(bool wait) {
  // Blank panels over the task and the scheme, and the title picture in a dark grey frame.
  ShowButton(0, TaskPanel, "");
  ShowButton(0, SchemePanel, "");
  MouseHide();
  ShowPanel(0, 345, Offset(SchemeTop, 18), 611, Offset(SchemeTop, 278), "", 8);
  PutImage(347, Offset(SchemeTop, 20), PausePicture, CopyPut);
  MouseShow();

  if (wait) {
    MouseWindow(SchemePanel);
    ShowButton(0, 375, Offset(SchemeTop, 305), 580, Offset(SchemeTop, 335), "Weiter ...");
    MouseMoveTo(420, Offset(SchemeTop, 335));
    ScreenChanged();
    // A closed window ends the pause too, so the program can come to its end.
    // Any key goes on as the click does.
    DropTypedKeys();
    while (!ButtonClicked(0) && NextPassKey() == Key::None && !DeviceQuitRequested()) {
    }
    if (PassKey != Key::None) KeyTaken(PassKey);
    FillBar(370, Offset(SchemeTop, 305), 585, Offset(SchemeTop, 335), SolidFill, FaceColor);
    MouseWindow(WholeScreen);
  }

  DrawTask();
  if (GameState == Running) DrawScheme();
  ScreenChanged();
  if (wait) ScreenClosed();
}
