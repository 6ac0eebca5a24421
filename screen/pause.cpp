#include "screen/pause.h"

#include "platform/device.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"

void PauseScreen() {
  DrawTitlePicture();
  MouseWindow(SchemePanel);
  ShowButton(0, 375, Offset(SchemeTop, 305), 580, Offset(SchemeTop, 335), "Weiter ...");
  MouseMoveTo(420, Offset(SchemeTop, 335));
  ScreenOpened();
  // A closed window ends the pause too, so the program can come to its end.
  // Any key goes on as the click does.
  PollUntilChosen([] { return ButtonClicked(0) || KeyTaken(PassKey); });
  FillBar(370, Offset(SchemeTop, 305), 585, Offset(SchemeTop, 335), SolidFill, FaceColor);
  MouseWindow(WholeScreen);

  DrawTask();
  if (GameState == Running) DrawScheme();
  ScreenChanged();
  ScreenClosed();
}
