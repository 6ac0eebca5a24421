// Tarnzahl: the game's program. Everything happens in the command loop.
#include <cstdio>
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
  // A task by its code: tarnzahl --aufgabe 5YVK-P38B-5PHV-S5JK.
  if (argc >= 2 && std::string_view(argv[1]) == "--aufgabe") {
    if (argc != 3) {
      std::fputs("tarnzahl: --aufgabe braucht den Code einer Aufgabe, etwa --aufgabe 5YVK-P38B-5PHV-S5JK\n", stderr);
      return 2;
    }
    return RunGame(argv[2]);
  }
  return RunGame();
}
