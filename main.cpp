// Tarnzahl: the game's program. Everything happens in the command loop.
#include <string_view>

#include "core/command_loop.h"
#include "platform/device.h"

int main(int argc, char** argv) {
  // The launcher's own errors, shown in a window as the game's are, for a
  // player who started it from the desktop's menu.
  if (argc == 3 && std::string_view(argv[1]) == "--show-message") {
    DeviceShowMessage(argv[2]);
    return 0;
  }
  return RunGame();
}
