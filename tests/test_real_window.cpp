// The real program in a real window: a private X server (Xvfb), the pointer
// moved and clicked by xdotool, and the ways the program can be ended from
// outside: signals, a closed terminal, a second game, a start that fails.
// Skipped where Xvfb, xdotool or xwininfo are missing.
#include <gtest/gtest.h>

#ifdef TARNZAHL_BINARY
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pty.h>

#include "core/command_loop.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "rules/task_code.h"
#include "platform/headless/bench.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "screen/main_screen.h"
#include "tests/temp_dir.h"
#include "tests/test_pictures.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A helper script of the project's that starts a private server, prints a
// line once the server answers, and holds the server until its standard
// input, a pipe from here, is closed (also when the test dies).
class HeldScript {
 public:
  explicit HeldScript(const std::vector<std::string>& args) {
    int toScript[2], fromScript[2];
    if (pipe2(toScript, O_CLOEXEC) != 0) return;
    if (pipe2(fromScript, O_CLOEXEC) != 0) {
      close(toScript[0]);
      close(toScript[1]);
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toScript[0], 0);
      dup2(fromScript[1], 1);
      std::vector<const char*> argv = {"bash"};
      for (const auto& arg : args) argv.push_back(arg.c_str());
      argv.push_back(nullptr);
      execv("/bin/bash", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(toScript[0]);
    close(fromScript[1]);
    toScript_ = toScript[1];
    char c = 0;
    while (read(fromScript[0], &c, 1) == 1 && c != '\n') line_ += c;
    close(fromScript[0]);
  }
  ~HeldScript() { Kill(); }
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      close(toScript_);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // The line it printed; empty when no server came.
  const std::string& Line() const { return line_; }

 private:
  pid_t pid_ = -1;
  int toScript_ = -1;
  std::string line_;
};

// A private X server on a free display, ended with the test: the project's
// one starter (scripts/private_xvfb.sh), which waits until the server answers
// and starts it again when a busy machine made it lose its display. Optionally
// with a window manager on it.
class PrivateX {
 public:
  explicit PrivateX(const char* windowManager = nullptr) : starter_(Args(windowManager)) {
    display_ = starter_.Line().substr(0, starter_.Line().find(' '));  // "DISPLAY PID"
  }
  void Kill() { starter_.Kill(); }
  const std::string& Display() const { return display_; }

 private:
  static std::vector<std::string> Args(const char* windowManager) {
    std::vector<std::string> args = {TARN_SOURCE_DIR "/scripts/private_xvfb.sh", "--screen", "1280x1024"};
    if (windowManager) args.insert(args.end(), {"--wm", windowManager});
    return args;
  }
  HeldScript starter_;
  std::string display_;
};

// The game started in the current directory on the display, its sound
// through SDL's "dummy" driver unless the environment's words ("NAME=value")
// say otherwise.
class RunningGame {
 public:
  // Standard output goes to the file output when one is named; args are the
  // program's arguments.
  explicit RunningGame(const std::string& display, const std::string& output = "",
                       const std::vector<std::string>& environment = {}, const std::vector<std::string>& args = {}) {
    std::vector<const char*> argv = {TARNZAHL_BINARY};
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const auto& word : environment) {
        const size_t equals = word.find('=');
        setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
      }
      freopen("/dev/null", "w", stderr);
      if (!output.empty()) freopen(output.c_str(), "w", stdout);
      execv(TARNZAHL_BINARY, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
  }
  // Still running (an ended game is not reaped here, so Wait still tells its code).
  bool Running() const {
    siginfo_t info{};
    return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  }
  ~RunningGame() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Signal(int sig) const { kill(pid_, sig); }
  pid_t Pid() const { return pid_; }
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

// The game's window on the display (by a pattern of its title), once it is
// there and drawn; empty when none came.
std::string GameWindow(const std::string& display, const std::string& title = "^Tarnzahl$") {
  std::string id;
  for (int i = 0; i < 200 && id.empty(); ++i) {
    FILE* p = popen(("DISPLAY=" + display + " xdotool search --name '" + title + "' 2>/dev/null").c_str(), "r");
    char buffer[64] = {};
    if (p && fgets(buffer, sizeof buffer, p)) id = std::to_string(std::atol(buffer));
    if (p) pclose(p);
    if (id.empty()) Sleep(50);
  }
  if (!id.empty()) Sleep(300);
  return id;
}

// What a command prints, its first line.
std::string FirstLine(const std::string& command) {
  std::string line;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256] = {};
    if (fgets(buffer, sizeof buffer, p)) line = buffer;
    pclose(p);
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::pair<int, int> WindowSize(const std::string& display, const std::string& window) {
  FILE* p = popen(("DISPLAY=" + display + " xdotool getwindowgeometry --shell " + window).c_str(), "r");
  int width = 0, height = 0;
  char line[128];
  while (p && fgets(line, sizeof line, p)) {
    if (std::string(line).rfind("WIDTH=", 0) == 0) width = std::atoi(line + 6);
    if (std::string(line).rfind("HEIGHT=", 0) == 0) height = std::atoi(line + 7);
  }
  if (p) pclose(p);
  return {width, height};
}

// A message window of the game's on the display, once it is there; empty
// when none came. It has the game's title but no class (the game's own window
// has one), and xdotool's search does not read its title's type, so the
// server's list of windows is read.
std::string MessageWindow(const std::string& display) {
  for (int i = 0; i < 200; ++i) {
    const std::string id = FirstLine("DISPLAY=" + display +
                                     " xwininfo -root -children 2>/dev/null | awk '/\"Tarnzahl\": \\(\\)/ {print $1}'");
    if (!id.empty()) {
      Sleep(300);
      return id;
    }
    Sleep(50);
  }
  return "";
}

// How many message windows of the game's stand on the display, once that
// has settled at the number wanted (within ms).
int MessageWindowsAfter(const std::string& display, int wanted, int ms) {
  int count = -1;
  for (int waited = 0; waited <= ms && count != wanted; waited += 50) {
    if (waited > 0) Sleep(50);
    count = std::atoi(FirstLine("DISPLAY=" + display + " xwininfo -root -children 2>/dev/null | grep -c '\"Tarnzahl\": ()'").c_str());
  }
  return count;
}

// The file's whole contents once a line has been written to it (within ms).
std::string WaitForLine(const std::string& name, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    std::string text = ReadFileBytes(name);
    if (!text.empty() && text.back() == '\n') return text;
    Sleep(50);
  }
  return ReadFileBytes(name);
}

// What the folder holds besides the game's two files and what the test put there.
std::vector<std::string> Leftovers() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().rfind("TARN.HIS.", 0) == 0) names.push_back(entry.path().filename());
  return names;
}

// A TARN.HIS of the start settings and empty lists: read whole, so no notice
// stands in the way. Old bytes behind the empty name show whether a run wrote it.
std::string WholeFile() {
  std::string whole(1054, '\0');
  whole.replace(1, 7, "unsaved");
  whole.replace(21, 5, "\x04" "1031");
  whole[32] = 1;
  return whole;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("xwininfo")) GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo";
    std::filesystem::copy_file(TARN_IMG_FILE, "TARN.IMG");
  }
  static int Xdotool(const std::string& display, const std::string& args) {
    return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  // A click on a screen pixel of the game, in window pixels at the window's whole scale.
  static void ClickScreen(const std::string& display, const std::string& window, int x, int y) {
    int scale = WindowSize(display, window).first / 640;
    if (scale < 1) scale = 1;
    ASSERT_EQ(Xdotool(display, "mousemove --window " + window + " " + std::to_string(x * scale) + " " +
                                   std::to_string(y * scale) + " click 1"),
              0);
  }
  // "Neue Aufgabe".
  static void NewTask(const std::string& display, const std::string& window) {
    ClickScreen(display, window, 68, 422);
    Sleep(500);
  }
  // The level button, from Leicht to Schwer: the settings text of the run becomes 2031.
  static void LevelSchwer(const std::string& display, const std::string& window) {
    ClickScreen(display, window, 545, 22);
    Sleep(300);
  }
  // A private server and the game on it, up to its drawn window.
  struct Run {
    std::unique_ptr<PrivateX> x;
    std::unique_ptr<RunningGame> game;
    std::string window;
  };
  // Ends the last run and starts run_ anew, from a TARN.HIS of the start
  // settings (WholeFile), the game with the environment given. On a loaded
  // machine a start can find its fresh server not yet willing to take it;
  // such a start is made again on a new server.
  void StartOnNewServer(const std::vector<std::string>& environment = {}) {
    run_.game.reset();
    run_.x.reset();
    WriteFileBytes("TARN.HIS", WholeFile());
    run_.window.clear();
    for (int attempt = 0; attempt < 3 && run_.window.empty(); ++attempt) {
      run_.game.reset();
      run_.x = std::make_unique<PrivateX>();
      ASSERT_FALSE(run_.x->Display().empty());
      run_.game = std::make_unique<RunningGame>(run_.x->Display(), "", environment);
      run_.window = GameWindow(run_.x->Display());
    }
    ASSERT_FALSE(run_.window.empty());
  }
  TempDir dir_;
  Run run_;  // after dir_: a run ends before its folder goes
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
    ASSERT_NO_FATAL_FAILURE(StartOnNewServer());
    auto& [x, game, window] = run_;
    NewTask(x->Display(), window);
    std::string what = c.what;
    if (what == "SIGTERM") game->Signal(SIGTERM);
    if (what == "SIGHUP") game->Signal(SIGHUP);
#ifdef SEND_WM_CLOSE
    if (what == "the window closed") {
      ASSERT_EQ(std::system(("DISPLAY=" + x->Display() + " " + SEND_WM_CLOSE + " " + window).c_str()), 0);
    }
#else
    if (what == "the window closed") game->Signal(SIGINT);
#endif
    if (what == "the window destroyed by another client") {
      ASSERT_EQ(Xdotool(x->Display(), "windowclose " + window), 0);
    }
    if (what == "the X server ended") x->Kill();
    int code = game->Wait(15000);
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

// Signals that follow the first end signal (a logout sends TERM and then HUP)
// never cut the save short: the run's settings are in TARN.HIS, written
// whole, and the game ends with 0.
TEST_F(RealWindowTest, EndSignalsInARowSaveTheRunOnceAndWhole) {
  struct Case { const char* what; bool ende; int waitMs; std::vector<int> signals; };
  const Case cases[] = {
      {"SIGTERM, then SIGHUP, on a running task", false, 0, {SIGTERM, SIGHUP}},
      {"SIGTERM twice while \"Bitte warten:\" stands", true, 600, {SIGTERM, SIGTERM}},
      {"SIGHUP, SIGINT and SIGTERM at once while the question stands", true, -1, {SIGHUP, SIGINT, SIGTERM}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(StartOnNewServer());
    auto& [x, game, window] = run_;
    LevelSchwer(x->Display(), window);
    NewTask(x->Display(), window);
    if (c.ende) {
      ClickScreen(x->Display(), window, 68, 457);  // "Ende": the question
      Sleep(500);
      if (c.waitMs >= 0) {
        ClickScreen(x->Display(), window, 250, 265);  // "Ja": the notice, then the save
        Sleep(c.waitMs);
      }
    }
    for (int sig : c.signals) game->Signal(sig);
    EXPECT_EQ(game->Wait(15000), 0);
    const std::string saved = ReadFileBytes("TARN.HIS");
    EXPECT_EQ(saved.size(), 1054u);
    EXPECT_EQ(saved.substr(21, 5), std::string("\x04" "2031")) << "the settings of this run";
    EXPECT_EQ(saved.substr(1, 7), std::string(7, '\0')) << "written by this run";
    EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
  }
}

// A terminal closed under the game that was started from it: the shell sends
// SIGHUP to its job, and the kernel one more as the shell ends. The run is
// saved, and the game ends with 0.
TEST_F(RealWindowTest, AClosedTerminalSavesTheRun) {
  WriteFileBytes("TARN.HIS", WholeFile());
  std::unique_ptr<PrivateX> x;
  std::string window;
  int terminal = -1;
  pid_t shell = -1;
  for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
    if (shell > 0) {
      kill(shell, SIGKILL);
      waitpid(shell, nullptr, 0);
      close(terminal);
    }
    x = std::make_unique<PrivateX>();
    ASSERT_FALSE(x->Display().empty());
    shell = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(shell, 0);
    if (shell == 0) {
      setenv("DISPLAY", x->Display().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl("/bin/bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The game as the terminal's foreground job; a shell around it that a
    // hang-up does not end keeps its exit code.
    const std::string command =
        std::string("sh -c 'trap : HUP; \"$0\" 2>/dev/null; echo $? >exit_code' ") + TARNZAHL_BINARY + "\n";
    ASSERT_EQ(write(terminal, command.data(), command.size()), static_cast<ssize_t>(command.size()));
    window = GameWindow(x->Display());
  }
  ASSERT_FALSE(window.empty());
  LevelSchwer(x->Display(), window);
  NewTask(x->Display(), window);
  close(terminal);  // the terminal's window closed
  EXPECT_EQ(WaitForLine("exit_code", 15000), "0\n");
  waitpid(shell, nullptr, 0);
  const std::string saved = ReadFileBytes("TARN.HIS");
  EXPECT_EQ(saved.size(), 1054u);
  EXPECT_EQ(saved.substr(21, 5), std::string("\x04" "2031")) << "the settings of this run";
  EXPECT_EQ(saved.substr(1, 7), std::string(7, '\0')) << "written by this run";
  EXPECT_TRUE(Leftovers().empty());
}

// Two starts in one folder (two clicks in the menu): the second one says in a
// window, and on the terminal, that the game runs there already, and ends
// with 1 once the message is dismissed; killed meanwhile, even by SIGKILL, it
// takes the window with it. The first plays on and saves its run.
TEST_F(RealWindowTest, ASecondGameInTheSameFolderDoesNotStart) {
  ASSERT_NO_FATAL_FAILURE(StartOnNewServer());
  auto& [x, first, window] = run_;
  LevelSchwer(x->Display(), window);

  RunningGame second(x->Display(), "second.out");
  const std::string message = MessageWindow(x->Display());
  ASSERT_FALSE(message.empty()) << "no message window";
  EXPECT_EQ(FirstLine("DISPLAY=" + x->Display() + " xdotool getwindowname " + message), "Tarnzahl");
  EXPECT_EQ(std::system(("DISPLAY=" + x->Display() + " import -window root '" +
                         PicturePath("second_game_refused.png") + "' 2>/dev/null").c_str()),
            0);
  EXPECT_EQ(ReadFileBytes("second.out"),
            "\aABBRUCH : Tarnzahl l\xC3\xA4uft in diesem Ordner schon. Bitte dort weiterspielen...\n");
  EXPECT_TRUE(second.Running()) << "the message stands until it is dismissed";
  auto [width, height] = WindowSize(x->Display(), message);
  ASSERT_EQ(Xdotool(x->Display(), "mousemove --window " + message + " " + std::to_string(width / 2) + " " +
                                      std::to_string(height - 28) + " click 1"),
            0);  // "OK"
  EXPECT_EQ(second.Wait(5000), 1);
  EXPECT_EQ(ReadFileBytes("TARN.HIS"), WholeFile()) << "the second game wrote nothing";

  {
    RunningGame killed(x->Display(), "killed.out");
    ASSERT_FALSE(MessageWindow(x->Display()).empty()) << "no message window";
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.Wait(5000), -1);
    EXPECT_EQ(MessageWindowsAfter(x->Display(), 0, 3000), 0) << "the window outlived its game";
  }

  ASSERT_TRUE(first->Running());
  ClickScreen(x->Display(), window, 68, 457);  // "Ende": no task runs, so no question
  EXPECT_EQ(first->Wait(15000), 0);
  EXPECT_EQ(ReadFileBytes("TARN.HIS").substr(21, 5), std::string("\x04" "2031"));
}

// A start that fails where a display is (no TARN.IMG, a short one) shows its
// message in a window until the player dismisses it (or a signal ends the
// program, and the window with it); the terminal gets the same bytes as
// ever, and the exit code is 1.
TEST_F(RealWindowTest, AFatalStartShowsItsMessageInAWindow) {
  struct Case { long imageBytes; const char* message; bool bySignal; } cases[] = {
      {-1, "TARN.IMG nicht gefunden. Tarnzahl beendet...", false},
      {2559, "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet...", false},
      {-1, "TARN.IMG nicht gefunden. Tarnzahl beendet...", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WriteFileBytes("TARN.HIS", WholeFile());
    std::filesystem::remove("TARN.IMG");
    if (c.imageBytes >= 0) WriteFileBytes("TARN.IMG", std::string(static_cast<size_t>(c.imageBytes), '\0'));
    PrivateX x;
    ASSERT_FALSE(x.Display().empty());
    RunningGame game(x.Display(), "fatal.out");
    const std::string message = MessageWindow(x.Display());
    ASSERT_FALSE(message.empty()) << "no message window; printed: " << ReadFileBytes("fatal.out");
    EXPECT_EQ(FirstLine("DISPLAY=" + x.Display() + " xdotool getwindowname " + message), "Tarnzahl");
    EXPECT_EQ(std::system(("DISPLAY=" + x.Display() + " import -window root '" +
                           PicturePath(std::string("fatal_window_") + std::to_string(c.imageBytes) + ".png") +
                           "' 2>/dev/null").c_str()),
              0);
    EXPECT_EQ(ReadFileBytes("fatal.out"), std::string("\aABBRUCH : ") + c.message + "\n");
    EXPECT_TRUE(game.Running()) << "the message stands until it is dismissed";
    if (c.bySignal) {
      game.Signal(SIGTERM);
    } else {
      auto [width, height] = WindowSize(x.Display(), message);
      ASSERT_EQ(Xdotool(x.Display(), "mousemove --window " + message + " " + std::to_string(width / 2) + " " +
                                         std::to_string(height - 28) + " click 1"),
                0);  // "OK"
    }
    EXPECT_EQ(game.Wait(5000), 1);
    EXPECT_EQ(ReadFileBytes("TARN.HIS"), WholeFile());
    std::string windows;
    for (int i = 0; i < 40 && windows != "0"; ++i, Sleep(50))
      windows = FirstLine("DISPLAY=" + x.Display() + " xwininfo -root -children | grep -c Tarnzahl");
    EXPECT_EQ(windows, "0") << "a window is left";
  }
}

// A window's picture as xdotool and import see it.
struct Shot {
  int width = 0, height = 0;
  std::string rgb;  // 3 bytes a pixel, rows from the top
  // The colour at a point as 0xRRGGBB, -1 outside.
  long At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return (static_cast<unsigned char>(rgb[i]) << 16) | (static_cast<unsigned char>(rgb[i + 1]) << 8) |
           static_cast<unsigned char>(rgb[i + 2]);
  }
};

Shot Screenshot(const std::string& display, const std::string& window) {
  Shot shot;
  if (std::system(("DISPLAY=" + display + " import -window " + window + " -depth 8 shot.ppm 2>/dev/null").c_str()) != 0)
    return shot;
  const std::string bytes = ReadFileBytes("shot.ppm");
  int maxValue = 0, read = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &maxValue, &read) != 3 || maxValue != 255)
    return Shot{};
  shot.rgb = bytes.substr(static_cast<size_t>(read) + 1);
  if (shot.rgb.size() < 3 * static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height)) return Shot{};
  return shot;
}

struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

Geometry WindowGeometry(const std::string& display, const std::string& window) {
  Geometry g;
  FILE* p = popen(("DISPLAY=" + display + " xdotool getwindowgeometry --shell " + window).c_str(), "r");
  char line[128];
  while (p && fgets(line, sizeof line, p)) {
    const std::string l(line);
    if (l.rfind("X=", 0) == 0) g.x = std::atoi(line + 2);
    if (l.rfind("Y=", 0) == 0) g.y = std::atoi(line + 2);
    if (l.rfind("WIDTH=", 0) == 0) g.width = std::atoi(line + 6);
    if (l.rfind("HEIGHT=", 0) == 0) g.height = std::atoi(line + 7);
  }
  if (p) pclose(p);
  return g;
}

// Alt+Enter and back, on a bare X server (a kiosk) and under a window
// manager: in full screen the window covers the screen and shows the whole
// picture at scale 2 in the middle, black above and below; back again it
// stands where it stood. In both, a click meets what is drawn under it.
TEST_F(RealWindowTest, FullScreenShowsTheWholePictureAndTakesClicksWhereDrawn) {
  if (!Have("import")) GTEST_SKIP() << "needs ImageMagick's import";
  const bool haveWm = Have("openbox");
  for (const bool wm : {false, true}) {
    SCOPED_TRACE(wm ? "under openbox" : "without a window manager");
    if (wm && !haveWm) {
      std::printf("openbox is missing: full screen under a window manager not tried\n");
      continue;
    }
    WriteFileBytes("TARN.HIS", WholeFile());
    PrivateX x(wm ? "openbox" : nullptr);
    ASSERT_FALSE(x.Display().empty());
    RunningGame game(x.Display());
    const std::string window = GameWindow(x.Display());
    ASSERT_FALSE(window.empty());
    Sleep(500);
    const Geometry windowed = WindowGeometry(x.Display(), window);
    ASSERT_EQ(windowed.width, 1280);

    // Whether the help's first page stands in a picture shown from (left, top)
    // at scale 2: its white title strip over the scheme panel.
    auto helpShown = [](const Shot& s, int left, int top) { return s.At(left + 2 * 345, top + 2 * 60) == 0xffffff; };
    const long outline = 0x555555, face = 0xaaaaaa;

    Xdotool(x.Display(), "mousemove --window " + window + " 640 500");
    Sleep(200);
    Xdotool(x.Display(), "key alt+Return");
    Sleep(1000);
    EXPECT_EQ(WindowGeometry(x.Display(), window), (Geometry{0, 0, 1280, 1024}));
    Shot full = Screenshot(x.Display(), window);
    ASSERT_EQ(full.width, 1280);
    ASSERT_EQ(full.height, 1024);
    // The title button's outline at y 10 and the bottom row's at y 470, each
    // two pixels high, 32 below the screen's top edge.
    for (int y : {52, 53, 972, 973}) EXPECT_EQ(full.At(2 * 100, y), outline) << y;
    for (int y : {51, 974}) EXPECT_NE(full.At(2 * 100, y), outline) << y;
    for (int y : {31, 992}) EXPECT_EQ(full.At(2 * 100, y), 0) << y << ": the bars above and below";
    EXPECT_EQ(full.At(2 * 30, 32 + 2 * 460), face) << "the bottom row of buttons";
    Xdotool(x.Display(), "mousemove 640 " + std::to_string(32 + 2 * 422) + " click 1");  // "Hilfe"
    Sleep(600);
    EXPECT_TRUE(helpShown(Screenshot(x.Display(), window), 0, 32)) << "a click on Hilfe in full screen";
    Xdotool(x.Display(), "mousemove 1110 " + std::to_string(32 + 2 * 380) + " click 1");  // "Abbrechen..."
    Sleep(600);

    Xdotool(x.Display(), "key alt+Return");
    Sleep(1000);
    EXPECT_EQ(WindowGeometry(x.Display(), window), windowed);
    Xdotool(x.Display(), "mousemove --window " + window + " 640 844 click 1");
    Sleep(600);
    const Shot back = Screenshot(x.Display(), window);
    EXPECT_EQ(back.height, 960);
    EXPECT_TRUE(helpShown(back, 0, 0)) << "a click on Hilfe back in the window";
    EXPECT_EQ(back.At(2 * 30, 2 * 460), face);
  }
}

// Keys of the window system's: typed while the game was stopped (SIGSTOP)
// before the question they would answer was drawn, typed on the help before
// it closed, the second Return of a quick double press on a question. None
// of them acts on the screen that comes after it.
TEST_F(RealWindowTest, KeysKeepToTheScreenTheyWereTypedOn) {
  if (!Have("import")) GTEST_SKIP() << "needs ImageMagick's import";
  struct Case {
    const char* what;
    const char* first;   // keys that open the screen, with the task running
    bool stopped;        // the next keys typed while the game is stopped
    const char* keys;    // xdotool's key arguments
    bool question;       // "Wollen Sie Tarnzahl beenden?" stands afterwards
  } cases[] = {
      {"Escape Return typed while the game was stopped", nullptr, true, "--delay 1 Escape Return", true},
      {"Escape Escape on the help", "F1", false, "--delay 1 Escape Escape", false},
      {"Return twice 150 ms apart on the question for a new task", "n", false, "--delay 150 Return Return", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(StartOnNewServer());
    auto& [x, game, window] = run_;
    NewTask(x->Display(), window);
    Xdotool(x->Display(), "mousemove --window " + window + " 1270 950");  // the pointer off the task
    if (c.first) {
      Xdotool(x->Display(), std::string("key ") + c.first);
      Sleep(800);
    }
    if (c.stopped) game->Signal(SIGSTOP);
    Xdotool(x->Display(), std::string("key ") + c.keys);
    if (c.stopped) {
      Sleep(300);
      game->Signal(SIGCONT);
    }
    Sleep(1200);
    const Shot shot = Screenshot(x->Display(), window);
    ASSERT_EQ(shot.width, 1280);
    // The red of a question's box beside its strips; the task's panel is grey there.
    const bool question = shot.At(2 * 160, 2 * 245) == 0xaa0000;
    // Digit 1 of the scheme's first row still raised: no Return set the framed digit.
    const bool rowOpen = shot.At(2 * 396, 2 * 54) == 0xffffff;
    EXPECT_EQ(question, c.question);
    EXPECT_TRUE(rowOpen) << "a digit was set";
    EXPECT_TRUE(game->Running());
    if (question != c.question || !rowOpen) {
      EXPECT_EQ(std::system(("convert shot.ppm '" + PicturePath("keys_real_window.png") + "'").c_str()), 0);
    }
  }
}

// The names of a process's threads but the first.
std::vector<std::string> OtherThreads(pid_t pid) {
  std::vector<std::string> names;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    if (task.path().filename() == std::to_string(pid)) continue;
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  return names;
}

// A tone brings SDL's audio up, with the threads of its driver (ALSA's looks
// for new sound cards ten times a second, with a device or without); once
// the tone has sounded and a short rest has passed, none of them is left.
TEST_F(RealWindowTest, NoThreadOfTheSoundStaysAfterATone) {
  struct Case { const char* what; const char* alsa; };
  const Case cases[] = {
      {"SDL's dummy driver", nullptr},
      {"ALSA with a silent device", "pcm.!default { type null }\n"},
      {"ALSA without a device", "pcm.none { type null }\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> environment;
    if (c.alsa) {
      WriteFileBytes("alsa.conf", c.alsa);
      environment = {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + (std::filesystem::current_path() / "alsa.conf").string()};
    }
    ASSERT_NO_FATAL_FAILURE(StartOnNewServer(environment));
    auto& [x, game, window] = run_;
    ASSERT_TRUE(OtherThreads(game->Pid()).empty()) << "a thread before any tone";
    // "Noch einmal" before any task is refused with a tone of 192 ms.
    ClickScreen(x->Display(), window, 194, 422);
    bool seen = false;
    std::vector<std::string> left;
    for (int i = 0; i < 600; ++i) {
      left = OtherThreads(game->Pid());
      seen = seen || !left.empty();
      if (seen && left.empty()) break;
      Sleep(5);
    }
    EXPECT_TRUE(seen) << "the tone never brought the sound up";
    std::string names;
    for (const auto& name : left) names += name + " ";
    EXPECT_TRUE(left.empty()) << "still there: " << names;
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(10000), 0);
  }
}

// What a program of the test started and ends: its id, stopped by SIGTERM.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    pid_ = fork();
    if (pid_ == 0) {
      for (const auto& word : environment) {
        const size_t equals = word.find('=');
        setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
      }
      freopen("/dev/null", "w", stderr);
      std::vector<const char*> argv;
      for (const auto& arg : args) argv.push_back(arg.c_str());
      argv.push_back(nullptr);
      execvp(argv[0], const_cast<char* const*>(argv.data()));
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

// The bursts of sound in a recording of 48000 float samples a second, each
// over once 10 ms of silence follow: where it starts and ends (the first and
// last sample above a whisper), its peak, its gaps (runs of 0.5 ms or more
// without sound: the server ran dry), and its frequency from the first to
// the last rising zero crossing.
struct Burst {
  size_t start = 0, end = 0;  // end: one past the last
  float peak = 0;
  int gaps = 0;
  double frequency = 0;
};

std::vector<Burst> Bursts(const std::string& raw) {
  std::vector<float> samples(raw.size() / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
  constexpr float Whisper = 0.001f;
  constexpr size_t Gap = 480, ShortestDryRun = 24;
  std::vector<Burst> bursts;
  for (size_t i = 0; i < samples.size();) {
    if (std::fabs(samples[i]) <= Whisper) {
      ++i;
      continue;
    }
    Burst burst;
    burst.start = burst.end = i;
    for (; i < samples.size() && i < burst.end + Gap; ++i) {
      if (std::fabs(samples[i]) <= Whisper) continue;
      if (i - burst.end >= ShortestDryRun) ++burst.gaps;
      burst.end = i + 1;
      burst.peak = std::max(burst.peak, std::fabs(samples[i]));
    }
    if (i < burst.end + Gap) break;  // not over yet
    size_t firstRise = 0, lastRise = 0, rises = 0;
    for (size_t k = burst.start + 1; k < burst.end; ++k) {
      if (samples[k - 1] < 0 && samples[k] >= 0) {
        if (rises++ == 0) firstRise = k;
        lastRise = k;
      }
    }
    if (rises > 1) burst.frequency = 48000.0 * static_cast<double>(rises - 1) / static_cast<double>(lastRise - firstRise);
    bursts.push_back(burst);
  }
  return bursts;
}

// Through a sound server, PulseAudio or PipeWire's PulseAudio service (SDL's
// PulseAudio driver for both), each private with a null sink: the refusal
// signal is heard at the sink (its monitor recorded) whole and without a
// break, and so is the points click of a new task, 2 ms of the speaker's
// 6000 Hz. Then either the clock stands still (the pause) and,
// once the device's rest has passed, no thread of the sound is left; or the
// game is ended while its device rests, and ends in order.
class SoundServerTest : public RealWindowTest,
                        public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(SoundServerTest, APointsClickIsHeardAndTheSoundGoesWhenItRests) {
  const std::string kind = std::get<0>(GetParam());
  const bool endWhileResting = std::get<1>(GetParam());
  if (!Have("pactl") || !Have("parec") || !Have(kind == "pipewire" ? "pipewire-pulse" : "pulseaudio"))
    GTEST_SKIP() << "needs " << kind << ", pactl and parec";
  if (kind == "pipewire" && (!Have("wireplumber") || !Have("dbus-daemon")))
    GTEST_SKIP() << "needs wireplumber and dbus-daemon";
  auto server = std::make_unique<HeldScript>(std::vector<std::string>{TARN_SOURCE_DIR "/scripts/private_sound_server.sh", kind});
  const std::string runtime = server->Line();
  ASSERT_FALSE(runtime.empty()) << "no sound server came";
  const std::vector<std::string> client = {"XDG_RUNTIME_DIR=" + runtime,
                                           "PULSE_COOKIE=" + runtime + "/config/pulse/cookie"};
  auto recording = std::make_unique<Child>(
      std::vector<std::string>{"parec", "--device=null.monitor", "--format=float32le", "--rate=48000", "--channels=1",
                               "--raw", "--latency-msec=20", "monitor.raw"},
      client);
  std::vector<std::string> environment = client;
  environment.push_back("SDL_AUDIODRIVER=pulseaudio");
  ASSERT_NO_FATAL_FAILURE(StartOnNewServer(environment));
  auto& [x, game, window] = run_;
  ASSERT_TRUE(OtherThreads(game->Pid()).empty()) << "a thread before any tone";
  LevelSchwer(x->Display(), window);
  // The bursts heard once there are this many, within 10 s.
  bool seen = false;
  auto heard = [&](size_t count) {
    std::vector<Burst> bursts;
    for (int i = 0; i < 200 && bursts.size() < count; ++i) {
      Sleep(50);
      seen = seen || !OtherThreads(game->Pid()).empty();
      bursts = Bursts(ReadFileBytes("monitor.raw"));
    }
    return bursts;
  };

  // "Noch einmal" before a task, refused: once on a new device, once on a
  // resting one.
  std::vector<Burst> bursts;
  for (size_t refused = 1; refused <= 2; ++refused) {
    ClickScreen(x->Display(), window, 194, 422);
    bursts = heard(refused);
    ASSERT_EQ(bursts.size(), refused) << "no sound reached the sink";
    EXPECT_TRUE(seen) << "the signal never brought the sound up";
    // 64 steps of 3 ms without a break, and the fade.
    EXPECT_NEAR(static_cast<double>(bursts.back().end - bursts.back().start), 9226, 16);
    EXPECT_EQ(bursts.back().gaps, 0);
  }

  NewTask(x->Display(), window);  // the points gauge drawn, and its click
  bursts = heard(3);
  ASSERT_EQ(bursts.size(), 3u) << "the click did not reach the sink";
  const Burst& click = bursts[2];
  // 2 ms of 1193182 / 198 Hz, its fade out a quarter of a millisecond more.
  EXPECT_NEAR(static_cast<double>(click.end - click.start), 108, 8);
  EXPECT_NEAR(click.frequency, 6026, 120);
  EXPECT_GT(click.peak, 0.08f);
  EXPECT_LT(click.peak, 0.2f);

  if (!endWhileResting) {
    ClickScreen(x->Display(), window, 194, 457);  // "Pause": the clock stands still
    std::vector<std::string> left;
    for (int i = 0; i < 400; ++i) {
      left = OtherThreads(game->Pid());
      if (left.empty()) break;
      Sleep(50);
    }
    std::string names;
    for (const auto& name : left) names += name + " ";
    EXPECT_TRUE(left.empty()) << "still there: " << names;
  } else {
    EXPECT_FALSE(OtherThreads(game->Pid()).empty()) << "the device does not rest between the clicks";
  }
  game->Signal(SIGTERM);
  EXPECT_EQ(game->Wait(10000), 0);
  EXPECT_EQ(ReadFileBytes("TARN.HIS").substr(21, 5), std::string("\x04" "2031")) << "the settings of this run";
  recording.reset();
  server->Kill();
  EXPECT_FALSE(std::filesystem::exists(runtime)) << "the sound server's folder is left";
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerTest,
                         ::testing::Combine(::testing::Values(std::string("pulseaudio"), std::string("pipewire")), ::testing::Bool()),
                         [](const auto& server) {
                           return std::get<0>(server.param) +
                                  (std::get<1>(server.param) ? "_EndedWhileResting" : "_Paused");
                         });

// Started with a task's code, the game shows that task at its level, and the
// code in the window's title: the task, the scheme and the level button equal
// the bench's screen of the same task, pixel for pixel.
TEST_F(RealWindowTest, StartedWithACodeTheWindowShowsThatTaskAndItsCode) {
  if (!Have("import")) GTEST_SKIP() << "needs ImageMagick's import";
  // A task of the bench's generator at Schwer (the run starts at Leicht), and
  // the bench's screen of it.
  bench::Reset();
  Level = Schwer;
  GenerateTask();
  TaskLevel = Schwer;
  const CodedTask task = CurrentTask();
  const std::string code(TaskCode(task).view());
  SaveBuffer.reset();
  Level = Leicht;
  SetSide = false;
  SetButton = 2;
  StrikeButton = 1;
  SymbolSet = 3;
  BackgroundColor = 1;
  FaceColor = 7;
  GameState = NoTask;
  StartGraphics();
  DrawMainScreen();
  StartCodedTask(task);
  ASSERT_EQ(bench::ShownTaskCode(), code);

  WriteFileBytes("TARN.HIS", WholeFile());
  PrivateX x;
  ASSERT_FALSE(x.Display().empty());
  RunningGame game(x.Display(), "", {}, {"--aufgabe", code});
  const std::string window = GameWindow(x.Display(), "^Tarnzahl .* Aufgabe " + code + "$");
  ASSERT_FALSE(window.empty()) << "no window with the code in its title";
  // The title as window managers read it (WM_NAME keeps only what the
  // locale's character set can say).
  EXPECT_EQ(FirstLine("DISPLAY=" + x.Display() + " LC_ALL=C.UTF-8 xprop -notype -id " + window + " _NET_WM_NAME"),
            "_NET_WM_NAME = \"Tarnzahl \u2013 Aufgabe " + code + "\"");
  Xdotool(x.Display(), "mousemove 0 0");
  Sleep(300);
  const Shot shot = Screenshot(x.Display(), window);
  ASSERT_GT(shot.width, 0);
  const int scale = shot.width / 640;
  ASSERT_GE(scale, 1);
  SavePicture("real_window_coded_task.png");  // the bench's screen, for a look beside the window's
  struct Area { const char* what; int x1, y1, x2, y2; };
  for (const Area& a : {Area{"the task", 10, 155, 315, 400}, Area{"the scheme", 325, 45, 630, 400},
                        Area{"the level button", 460, 10, 630, 35}}) {
    int differing = 0;
    for (int y = a.y1; y <= a.y2; ++y)
      for (int px = a.x1; px <= a.x2; ++px) {
        const uint8_t* rgb = Palette[GetPixel(px, y)];
        const long want = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        differing += shot.At(px * scale, y * scale) != want;
      }
    EXPECT_EQ(differing, 0) << a.what << " differs from the bench's";
  }
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(10000), 0);
}

}  // namespace
#endif  // TARNZAHL_BINARY
