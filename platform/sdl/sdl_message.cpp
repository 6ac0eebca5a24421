// A line in a message window of its own: a fatal error's, or the launcher's.
#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/device.h"

void DeviceShowMessage(std::string_view text) {
  // Asked to end already: nobody waits for the message.
  if (DeviceEndSignalled()) return;
  const std::string line(text);
  // Shown from a process of its own in a process group of its own (the
  // library makes one more process for the window), so that an end signal
  // that comes meanwhile takes the window away with the program.
  const pid_t program = getpid();
  const pid_t shower = fork();
  if (shower < 0) return;
  if (shower == 0) {
    setpgid(0, 0);
    for (int sig : {SIGINT, SIGHUP}) signal(sig, SIG_DFL);
    // SIGTERM takes the whole group, the library's process with the window
    // too; the system sends it when the program ends, however it ends (a
    // SIGKILL included), so the window never outlives its program.
    struct sigaction group {};
    group.sa_handler = [](int) { kill(0, SIGKILL); };
    sigemptyset(&group.sa_mask);
    sigaction(SIGTERM, &group, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != program) _exit(0);  // it ended before the system was asked
    // Without a display this fails at once, and nothing shows.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarnzahl", line.c_str(), nullptr);
    _exit(0);
  }
  setpgid(shower, shower);
  while (waitpid(shower, nullptr, WNOHANG) == 0) {
    if (DeviceEndSignalled()) {
      if (kill(-shower, SIGTERM) != 0) kill(shower, SIGTERM);
      waitpid(shower, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
