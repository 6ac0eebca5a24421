// The real program in a real window: a private X server (Xvfb), the pointer
// moved and clicked by xdotool, and the ways the program can be ended from
// outside. Skipped where Xvfb or xdotool are missing.
#include <gtest/gtest.h>

#ifdef TARNZAHL_BINARY
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/temp_dir.h"

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A private X server on a free display, ended with the test. Servers started
// at the same moment by other tests can race for one display number; a start
// that does not end with a server that answers is tried again.
class PrivateX {
 public:
  PrivateX() {
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
      Start();
      if (!display_.empty() && std::system(("DISPLAY=" + display_ + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) != 0) {
        Kill();
        display_.clear();
      }
      if (display_.empty()) Sleep(100 + 150 * attempt);
    }
  }
  ~PrivateX() { Kill(); }
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  const std::string& Display() const { return display_; }

 private:
  void Start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes the number and the line end apart: read to the line
    // end, or a closed pipe kills it while it writes the rest.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  pid_t pid_ = -1;
  std::string display_;
};

// The game started in the current directory on the display.
class RunningGame {
 public:
  explicit RunningGame(const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      freopen("/dev/null", "w", stderr);
      execl(TARNZAHL_BINARY, TARNZAHL_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningGame() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Signal(int sig) const { kill(pid_, sig); }
  // The exit code, or -1 when it did not end within the time (or by a signal).
  int Wait(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      Sleep(20);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// The game's window on the display, once it is there and drawn; empty when
// none came.
std::string GameWindow(const std::string& display) {
  std::string id;
  for (int i = 0; i < 200 && id.empty(); ++i) {
    FILE* p = popen(("DISPLAY=" + display + " xdotool search --name '^Tarnzahl$' 2>/dev/null").c_str(), "r");
    char buffer[64] = {};
    if (p && fgets(buffer, sizeof buffer, p)) id = std::to_string(std::atol(buffer));
    if (p) pclose(p);
    if (id.empty()) Sleep(50);
  }
  if (!id.empty()) Sleep(300);
  return id;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    std::filesystem::copy_file(TARN_IMG_FILE, "TARN.IMG");
  }
  static int Xdotool(const std::string& display, const std::string& args) {
    return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  // "Neue Aufgabe", in window pixels at the window's whole scale.
  static void NewTask(const std::string& display, const std::string& window) {
    FILE* p = popen(("DISPLAY=" + display + " xdotool getwindowgeometry --shell " + window).c_str(), "r");
    int width = 640;
    char line[128];
    while (p && fgets(line, sizeof line, p))
      if (std::string(line).rfind("WIDTH=", 0) == 0) width = std::atoi(line + 6);
    if (p) pclose(p);
    int scale = width >= 1280 ? width / 640 : 1;
    ASSERT_EQ(Xdotool(display, "mousemove --window " + window + " " + std::to_string(68 * scale) + " " +
                                   std::to_string(422 * scale) + " click 1"),
              0);
    Sleep(500);
  }
  TempDir dir_;
};

// Each way of ending the game from outside on a running task: the game ends
// in order (exit code 0) or, without a display, as well as it can (not 0),
// and TARN.HIS is written either way.
TEST_F(RealWindowTest, EveryEndFromOutsideWritesTheFile) {
  struct Case { const char* what; bool orderly; };
  const Case cases[] = {
      {"SIGTERM", true},
      {"SIGHUP", true},
      {"the window closed", true},
      {"the window destroyed by another client", false},
      {"the X server ended", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The start settings and empty lists: read whole, so no notice stands in
    // the way. Old bytes behind the empty name show whether it was written.
    std::string whole(1054, '\0');
    whole.replace(1, 7, "unsaved");
    whole.replace(21, 5, "\x04" "1031");
    whole[32] = 1;
    WriteFileBytes("TARN.HIS", whole);
    // On a loaded machine a start can find its fresh server not yet willing
    // to take it; such a start is made again on a new server.
    std::unique_ptr<RunningGame> started;
    std::unique_ptr<PrivateX> server;
    std::string window;
    for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
      started.reset();
      server = std::make_unique<PrivateX>();
      ASSERT_FALSE(server->Display().empty());
      started = std::make_unique<RunningGame>(server->Display());
      window = GameWindow(server->Display());
    }
    ASSERT_FALSE(window.empty());
    PrivateX& x = *server;
    RunningGame& game = *started;
    NewTask(x.Display(), window);
    std::string what = c.what;
    if (what == "SIGTERM") game.Signal(SIGTERM);
    if (what == "SIGHUP") game.Signal(SIGHUP);
#ifdef SEND_WM_CLOSE
    if (what == "the window closed") {
      ASSERT_EQ(std::system(("DISPLAY=" + x.Display() + " " + SEND_WM_CLOSE + " " + window).c_str()), 0);
    }
#else
    if (what == "the window closed") game.Signal(SIGINT);
#endif
    if (what == "the window destroyed by another client") {
      ASSERT_EQ(Xdotool(x.Display(), "windowclose " + window), 0);
    }
    if (what == "the X server ended") x.Kill();
    int code = game.Wait(15000);
    if (c.orderly) {
      EXPECT_EQ(code, 0);
    } else {
      EXPECT_NE(code, 0);
    }
    const std::string saved = ReadFileBytes("TARN.HIS");
    EXPECT_EQ(saved.size(), 1054u);
    EXPECT_EQ(saved.substr(21, 5), std::string("\x04" "1031")) << "the settings of this run";
    EXPECT_EQ(saved.substr(1, 7), std::string(7, '\0')) << "written by this run";
  }
}

}  // namespace
#endif  // TARNZAHL_BINARY
