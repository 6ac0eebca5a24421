// Measures the SDL face from the outside, on a real X display (Xvfb will do):
//
//   latency_probe idle [polls]   a waiting screen that polls like the game's
//                                loops (30 polls a pass by default) until the
//                                window is closed or SIGTERM comes
//   latency_probe raster [n] [full]
//                                how long a raster change takes to be on the
//                                window: until the show returned, and until a
//                                second X connection reads the new colour;
//                                "full" measures it in full screen
//   latency_probe click [n]      how many polls it takes to see a click sent
//                                through the X server (XTest)
//   latency_probe keys [s]       prints the bytes the keyboard gives for s seconds
//   latency_probe tones FILE     plays the game's signals into FILE through
//                                SDL's "disk" audio driver, reads it back and
//                                tells how long each step sounded and at what pitch
//   latency_probe start PROGRAM [ARG...]
//                                starts a program and tells, in ms from the
//                                start, when its first window was mapped and
//                                when that window first showed a picture (its
//                                pixels no longer all one colour)
//   latency_probe cputime PID    the processor time of a running process in
//                                ns, its threads that ended included
//   latency_probe wakeups PID SECONDS [threads]
//                                how often a running process wakes, every
//                                thread it has had counted: all of its
//                                threads are read every 20 ms, so a thread
//                                that ended meanwhile still counts what it
//                                did until it was last seen (one that lived
//                                less than 20 ms may go unseen); "threads"
//                                adds a line for each thread (its wake-ups
//                                and processor time)
//
// scripts/measure_idle.sh, scripts/measure_latency.sh and
// scripts/measure_program.sh run it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/device.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_face.h"

namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// One pass of a waiting screen: each button asks for the position and the
// left button, as the game's click polling does.
void PollPass(int polls) {
  uint16_t x = 0, y = 0;
  for (int i = 0; i < polls; i += 3) {
    MouseDriverPosition(x, y);
    MouseDriverPosition(x, y);
    MouseDriverButtonDown(1);
  }
}

void DrawWaitingScreen() {
  MouseDriverHide();
  SetFillStyle(SolidFill, 7);
  Bar(0, 0, 639, 479);
  for (int i = 0; i < 12; ++i) {
    const int x = 20 + (i % 4) * 155, y = 20 + (i / 4) * 50;
    SetFillStyle(SolidFill, 7);
    Bar(x, y, x + 140, y + 36);
    SetColor(15);
    Line(x, y, x + 140, y);
    Line(x, y, x, y + 36);
    SetColor(8);
    Line(x + 140, y, x + 140, y + 36);
    Line(x, y + 36, x + 140, y + 36);
    SetColor(0);
    SetTextJustify(CenterText, CenterText);
    OutTextXY(x + 70, y + 18, "Knopf");
  }
  MouseDriverShow();
}

struct Stats {
  std::vector<double> values;
  void Print(const char* what) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    std::printf("%-34s n=%zu  median %.2f  p95 %.2f  max %.2f\n", what, values.size(), at(0.5),
                at(0.95), values.back());
  }
};

// A second connection to the same X server: sees the window as anyone would.
struct Viewer {
  Display* display = nullptr;
  ::Window window = 0;
  int cx = 0, cy = 0;

  bool Open() {
    display = XOpenDisplay(nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!display || !SDL_GetWindowWMInfo(sdl_face::Window(), &info) ||
        info.subsystem != SDL_SYSWM_X11) {
      return false;
    }
    // Read the screen inside the window (away from the cursor in the middle), as a screenshot would.
    XWindowAttributes a;
    XGetWindowAttributes(display, info.info.x11.window, &a);
    window = DefaultRootWindow(display);
    ::Window child;
    XTranslateCoordinates(display, info.info.x11.window, window, a.width / 4, a.height / 4, &cx,
                          &cy, &child);
    return true;
  }
  unsigned long Pixel() {
    XImage* image = XGetImage(display, window, cx, cy, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
  }
};

unsigned long Rgb(int colour) {
  static const unsigned long rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return rgb[colour];
}

int Idle(int polls) {
  DrawWaitingScreen();
  long passes = 0;
  const double start = NowMs();
  while (!DeviceQuitRequested()) {
    PollPass(polls);
    ++passes;
  }
  const double seconds = (NowMs() - start) / 1000;
  std::printf("%ld passes of %d polls in %.1f s: %.1f ms a pass\n", passes, polls, seconds,
              seconds * 1000 / static_cast<double>(std::max(passes, 1L)));
  return 0;
}

int RasterLatency(int count, bool fullScreen) {
  if (fullScreen) {
    sdl_face::ToggleFullScreen();
    const double until = NowMs() + 500;  // the window has its new size and picture
    while (NowMs() < until) {
      PollPass(3);
      Delay(1);  // polls alone would wait for input
    }
  }
  DrawWaitingScreen();
  Viewer viewer;
  if (!viewer.Open()) {
    std::fprintf(stderr, "no X11 window to look at\n");
    return 1;
  }
  std::mt19937 random(1);
  Stats shown, seen, shownBusy, seenBusy;
  for (int pass = 0; pass < 2; ++pass) {
    const bool busy = pass == 1;  // changes come back to back: the show gap matters
    for (int i = 0; i < count; ++i) {
      if (!busy) {
        // A quiet while, so that a change comes at any time. A Delay, not a
        // loop of polls: once a round of polls has found nothing, a poll
        // waits for input.
        Delay(20 + static_cast<unsigned>(random() % 40));
      }
      const int colour = (i % 2) ? 4 : 1;
      SetFillStyle(SolidFill, colour);
      const double t0 = NowMs();
      Bar(0, 0, 639, 479);
      while (RasterDirty) PollPass(1);
      const double t1 = NowMs();
      while (viewer.Pixel() != Rgb(colour) && NowMs() - t0 < 1000) {
      }
      const double t2 = NowMs();
      if (t2 - t0 >= 1000) std::printf("read %06lx, want %06lx\n", viewer.Pixel(), Rgb(colour));
      (busy ? shownBusy : shown).values.push_back(t1 - t0);
      (busy ? seenBusy : seen).values.push_back(t2 - t0);
    }
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_face::Window(), &w, &h);
  std::printf("raster change of the whole screen, window %dx%d, ms from the change:\n", w, h);
  shown.Print("  shown (after quiet polling)");
  seen.Print("  on the window (after quiet)");
  shownBusy.Print("  shown (back to back)");
  seenBusy.Print("  on the window (back to back)");
  return 0;
}

// XTest, loaded at run time: only this probe needs it.
using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

int ClickLatency(int count) {
  DrawWaitingScreen();
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  Display* display = XOpenDisplay(nullptr);
  if (!xtst || !display) {
    std::fprintf(stderr, "XTest is not there\n");
    return 1;
  }
  auto button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
  auto motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
  int wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetWindowPosition(sdl_face::Window(), &wx, &wy);
  SDL_GetWindowSize(sdl_face::Window(), &ww, &wh);
  motion(display, -1, wx + ww / 2, wy + wh / 2, 0);
  XSync(display, False);
  const double settle = NowMs() + 200;
  while (NowMs() < settle) {
    PollPass(3);
    Delay(1);  // polls alone would wait for input
  }

  std::mt19937 random(2);
  Stats pressPolls, pressMs, releasePolls, tapSeen;
  int tapsLost = 0;
  for (int i = 0; i < count; ++i) {
    for (int edge = 0; edge < 2; ++edge) {
      const bool press = edge == 0;
      Delay(10 + static_cast<unsigned>(random() % 30));
      button(display, 1, press ? True : False, 0);
      XSync(display, False);  // the server has it: from here on it is the face's
      const double t0 = NowMs();
      int polls = 0;
      for (;;) {
        ++polls;
        if (MouseDriverButtonDown(1) == press) break;
        if (NowMs() - t0 > 1000) break;
      }
      (press ? pressPolls : releasePolls).values.push_back(polls);
      if (press) pressMs.values.push_back(NowMs() - t0);
    }
    // A tap: press and release both reach the face before it is asked again.
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XSync(display, False);
    const double until = NowMs() + 5;
    while (NowMs() < until) SDL_Delay(1);  // no polling in between
    const bool down = MouseDriverButtonDown(1);
    const bool upAfter = !MouseDriverButtonDown(1);
    if (!down || !upAfter) ++tapsLost;
    tapSeen.values.push_back(down ? 1 : 0);
  }

  // Presses and releases that come while the face waits for events: sent
  // from another thread and connection while this one polls as a waiting
  // screen does, so that its polls have gone to waiting meanwhile.
  Stats waitingMs;
  std::atomic<double> sentAt{0};
  std::atomic<int> sent{0}, seen{0};
  std::thread sender([&] {
    Display* other = XOpenDisplay(nullptr);
    std::mt19937 pause(3);
    for (int i = 0; other && i < 2 * count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50 + pause() % 100));
      sentAt = NowMs();
      button(other, 1, i % 2 == 0 ? True : False, 0);
      XFlush(other);
      sent = i + 1;
      while (seen.load() < i + 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (other) XCloseDisplay(other);
  });
  for (int i = 0; i < 2 * count; ++i) {
    const bool press = i % 2 == 0;
    const double start = NowMs();
    while (MouseDriverButtonDown(1) != press && NowMs() - start < 2000) {
    }
    const double at = NowMs();
    while (sent.load() < i + 1) {
    }
    waitingMs.values.push_back(at - sentAt.load());
    seen = i + 1;
  }
  sender.join();

  std::printf("click sent through the X server:\n");
  pressPolls.Print("  polls until the press is seen");
  pressMs.Print("  ms until the press is seen");
  releasePolls.Print("  polls until the release is seen");
  waitingMs.Print("  ms until seen, sent in a wait");
  std::printf("  taps between two polls: %zu, seen as press then release: %zu\n",
              tapSeen.values.size(), tapSeen.values.size() - tapsLost);
  return 0;
}

int Keys(int seconds) {
  DrawWaitingScreen();
  std::printf("keys:");
  const double until = NowMs() + seconds * 1000.0;
  while (NowMs() < until && !DeviceQuitRequested()) {
    if (KeyWaiting()) std::printf(" %d", ReadKey());
    std::fflush(stdout);
    Delay(1);  // polls alone would wait for input past the end
  }
  const bool full = (SDL_GetWindowFlags(sdl_face::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  std::printf("\nfull screen: %s\n", full ? "yes" : "no");
  return 0;
}

struct Tone {
  int frequency, step, duration, count;
};

// The speaker goes straight from step to step; only the end stops it.
void PlayTones(const std::vector<Tone>& table) {
  for (const Tone& t : table) {
    int f = t.frequency;
    for (int i = 0; i < t.count; ++i, f += t.step) {
      if (f < 0) SpeakerNoSound();
      else SpeakerSound(f);
      Delay(static_cast<unsigned>(t.duration));
    }
  }
  SpeakerNoSound();
}

struct Signal {
  const char* name;
  std::vector<Tone> table;
  unsigned pauseAfter;
};

const std::vector<Signal> Signals = {
    {"strike", {{5700, 1500, 1, 7}}, 50},
    {"set", {{300, 150, 6, 10}}, 150},
    {"message", {{3500, 0, 50, 1}, {3000, 0, 50, 1}, {4000, 0, 50, 1}}, 100},
    {"hint", {{247, -62, 150, 2}}, 100},
    {"refusal", {{37, 1, 3, 64}}, 100},
    {"points tick", {{6000, 0, 2, 1}}, 100},
};

// Rising zero crossings, interpolated between samples.
std::vector<double> RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
  std::vector<double> at;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) at.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
  }
  return at;
}

int Tones(const char* file) {
  DrawWaitingScreen();
  Delay(300);  // the stream runs
  for (const Signal& signal : Signals) {
    PlayTones(signal.table);
    // The game draws between signals; so do we.
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 479);
    Delay(signal.pauseAfter);
  }
  Delay(300);
  VideoClose();

  std::FILE* in = std::fopen(file, "rb");
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file);
    return 1;
  }
  std::vector<float> samples;
  float buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, sizeof(float), 4096, in)) > 0) samples.insert(samples.end(), buffer, buffer + got);
  std::fclose(in);
  const double rate = 48000;
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  std::printf("%zu samples, peak %.3f of full scale\n", samples.size(), peak);

  // The signals one by one: sound starts after a silence of at least 20 ms.
  size_t i = 0;
  for (const Signal& signal : Signals) {
    while (i < samples.size() && std::abs(samples[i]) < 1e-4f) ++i;
    const size_t start = i;
    size_t last = i, quiet = 0;
    for (; i < samples.size() && quiet < 960; ++i) {
      if (std::abs(samples[i]) >= 1e-4f) {
        last = i;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    int expected = 0;
    for (const Tone& t : signal.table) expected += t.duration * std::max(t.count, 0);
    std::printf("%-12s sounded %.3f ms (wanted %d ms)", signal.name,
                static_cast<double>(last + 1 - start) * 1000 / rate, expected);
    // Each step: the pitch from the crossings that lie wholly inside it.
    const std::vector<double> rising = RisingCrossings(samples, start, last + 1);
    std::printf("; steps Hz:");
    double offset = 0;
    for (const Tone& t : signal.table) {
      for (int k = 0; k < t.count; ++k) {
        const double from = static_cast<double>(start) + offset, to = from + t.duration * rate / 1000;
        offset += t.duration * rate / 1000;
        std::vector<double> inside;
        for (double c : rising) {
          if (c >= from && c <= to) inside.push_back(c);
        }
        if (signal.table.size() == 1 && t.count > 12 && k % 16 != 0 && k != t.count - 1) continue;
        if (inside.size() < 2) {
          std::printf(" -");
          continue;
        }
        const double period = (inside.back() - inside.front()) / static_cast<double>(inside.size() - 1);
        std::printf(" %.0f", rate / period);
      }
    }
    if (rising.size() >= 2) {
      std::printf("; mean %.0f Hz", rate * static_cast<double>(rising.size() - 1) / (rising.back() - rising.front()));
    }
    std::printf("\n");
  }
  return 0;
}

// The window's pixels on a few points of a grid: a picture shows once they
// are not all the same.
bool ShowsPicture(Display* display, ::Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
  unsigned long first = 0;
  bool any = false;
  for (int gy = 1; gy <= 5; ++gy) {
    for (int gx = 1; gx <= 5; ++gx) {
      XImage* image = XGetImage(display, window, a.width * gx / 6, a.height * gy / 6, 1, 1, AllPlanes, ZPixmap);
      if (!image) return false;
      const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
      XDestroyImage(image);
      if (any && p != first) return true;
      first = p;
      any = true;
    }
  }
  return false;
}

int StartTimes(char** program) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const ::Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const double t0 = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    execvp(program[0], program);
    _exit(127);
  }
  ::Window mapped = 0;
  double windowMs = -1, pictureMs = -1;
  while (NowMs() - t0 < 5000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !mapped && !event.xmap.override_redirect) {
        mapped = event.xmap.window;
        windowMs = NowMs() - t0;
      }
    }
    if (mapped && ShowsPicture(display, mapped)) {
      pictureMs = NowMs() - t0;
      break;
    }
    if (!mapped) usleep(200);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  std::printf("window %.1f ms, first picture %.1f ms\n", windowMs, pictureMs);
  std::fflush(stdout);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return pictureMs < 0 ? 1 : 0;
}

// --- wakeups --------------------------------------------------------------------------

// The voluntary context switches of one thread so far: each is a sleep, so
// about one wake-up each. -1 when the thread is gone.
long long ThreadSwitches(const std::string& task) {
  std::ifstream status(task + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atoll(line.c_str() + 24);
  }
  return -1;
}

// The processor time of one thread so far in ns; -1 when the thread is gone.
long long ThreadCpuNs(const std::string& task) {
  std::ifstream schedstat(task + "/schedstat");
  long long ns = -1;
  if (!(schedstat >> ns)) return -1;
  return ns;
}

std::string ThreadName(const std::string& task) {
  std::ifstream comm(task + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

long long ProcessCpuNs(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int Wakeups(pid_t pid, double seconds, bool perThread) {
  struct Seen {
    std::string name;
    long long first = 0;  // at the start, or 0 for a thread started since
    long long last = 0;
    long long cpuFirst = 0, cpuLast = 0;  // ns, the same way
    bool alive = true;
  };
  std::map<long, Seen> threads;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  auto sample = [&](bool start) {
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return false;
    for (auto& [tid, seen] : threads) seen.alive = false;
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const long tid = std::atol(entry->d_name);
      const std::string task = tasks + "/" + entry->d_name;
      const long long switches = ThreadSwitches(task);
      const long long cpu = ThreadCpuNs(task);
      if (switches < 0 || cpu < 0) continue;
      auto found = threads.find(tid);
      if (found == threads.end()) {
        Seen seen;
        seen.name = ThreadName(task);
        seen.first = start ? switches : 0;
        seen.last = switches;
        seen.cpuFirst = start ? cpu : 0;
        seen.cpuLast = cpu;
        threads.emplace(tid, seen);
        continue;
      }
      found->second.alive = true;
      found->second.last = switches;
      found->second.cpuLast = cpu;
    }
    closedir(dir);
    return true;
  };
  const long long cpu0 = ProcessCpuNs(pid);
  const double t0 = NowMs();
  if (!sample(true)) {
    std::fprintf(stderr, "no process %d\n", static_cast<int>(pid));
    return 1;
  }
  const size_t atStart = threads.size();
  while (NowMs() - t0 < seconds * 1000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!sample(false)) break;
  }
  const double elapsed = (NowMs() - t0) / 1000;
  const long long cpu1 = ProcessCpuNs(pid);
  long long total = 0;
  size_t ended = 0;
  for (const auto& [tid, seen] : threads) {
    total += seen.last - seen.first;
    if (!seen.alive) ++ended;
  }
  std::printf("%.2f wake-ups a second, %.4f %% of one core, over %.1f s; threads: %zu at the start, %zu started, %zu ended\n",
              static_cast<double>(total) / elapsed, cpu1 >= 0 && cpu0 >= 0 ? 100.0 * static_cast<double>(cpu1 - cpu0) / 1e9 / elapsed : -1.0,
              elapsed, atStart, threads.size() - atStart, ended);
  if (perThread) {
    for (const auto& [tid, seen] : threads) {
      const long long switches = seen.last - seen.first;
      std::printf("  %-16s %5lld wake-ups, %6.2f a second, %7.4f %% of one core%s\n", seen.name.c_str(), switches,
                  static_cast<double>(switches) / elapsed,
                  100.0 * static_cast<double>(seen.cpuLast - seen.cpuFirst) / 1e9 / elapsed, seen.alive ? "" : " (ended)");
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "idle";
  const int number = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "cputime" && argc > 2) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(static_cast<pid_t>(std::atol(argv[2])), &clock) != 0 || clock_gettime(clock, &t) != 0) return 1;
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    return 0;
  }
  if (mode == "wakeups" && argc > 3) {
    return Wakeups(static_cast<pid_t>(std::atol(argv[2])), std::atof(argv[3]), argc > 4 && std::string(argv[4]) == "threads");
  }
  if (mode == "start") {
    if (argc < 3) return 2;
    return StartTimes(argv + 2);
  }
  if (VideoDetect() < 0 || VideoInit() != 0) {
    std::fprintf(stderr, "no window: %s\n", VideoErrorText(VideoInit()).c_str());
    return 1;
  }
  MouseDriverReset();
  MouseDriverShow();
  int result = 2;
  if (mode == "idle") result = Idle(number > 0 ? number : 30);
  if (mode == "raster") result = RasterLatency(number > 0 ? number : 100, argc > 3 && std::string(argv[3]) == "full");
  if (mode == "click") result = ClickLatency(number > 0 ? number : 100);
  if (mode == "keys") result = Keys(number > 0 ? number : 5);
  if (mode == "tones") result = Tones(argc > 2 ? argv[2] : "sdlaudio.raw");
  if (result == 2) std::fprintf(stderr, "usage: %s idle [polls] | raster [n] [full] | click [n] | keys [s] | tones FILE | start PROGRAM [ARG...] | cputime PID | wakeups PID SECONDS [threads]\n", argv[0]);
  VideoClose();
  return result;
}
