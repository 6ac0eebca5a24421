#include "ui/graphics.h"

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/folder_lock.h"
#include "platform/raster.h"
#include "ui/mouse.h"
#include "util/short_string.h"

namespace {
constexpr int Vga = 9;
bool GraphicsActive = false;
}  // namespace

void StartGraphics() {
  const std::string hardwareMessage = "  VGA-Karte und -Monitor sind erforderlich !";
  // The terminal the program was started from is left as it is: the game has
  // its own window, and standard output carries only a fatal error's message.
  if (VideoDetect() < Vga) FatalError(hardwareMessage);
  int result = VideoInit();
  if (result != 0) FatalError("Grafik - Fehler : " + Cp437(VideoErrorText(result)) + hardwareMessage);
  GraphicsActive = true;
  ResetGraphicsState();
  SetTextJustify(CenterText, CenterText);
}

void EndGraphics() {
  if (!GraphicsActive) return;
  VideoClose();
  GraphicsActive = false;
}

void FatalError(std::string_view message) {
  Text255 text = message;
  EndGraphics();
  ConsoleWrite("\a");
  const std::string line = "ABBRUCH : " + text.str();
  ConsoleWrite(line + "\n");
  if (MousePresent) MouseReset();
  // Nothing is written on this way out: the folder is free for a new start
  // while the message stands, which a start from the desktop's menu, with no
  // terminal to read, shows in a window until it is dismissed.
  ReleaseFolder();
  DeviceShowMessage(Utf8FromCp437(line));
  ExitProgram(1);
}
