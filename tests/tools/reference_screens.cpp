// The bench's side of scripts/ci_real_window.sh: plays the steps of a real
// window run (scripts/real_window_steps.txt) on the headless bench, from the
// program's start in an empty directory, and writes the screen of every
// "shot" step as NAME.ppm, for the window's screenshot to be compared with.
//
// Usage: reference_screens STEPS TARN.IMG OUTDIR
//
// Each shot is a fresh run of the whole program up to the shot's moment (the
// bench's time limit stops it there), so every screen is the program's own
// state after exactly the steps before it. Steps after the last shot are not
// played: from there on the screens depend on the random task.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_loop.h"
#include "platform/headless/bench.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "ui/dialogs.h"

namespace {

struct Step {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

// The timing both sides keep (the script sleeps the same amounts).
constexpr uint64_t HoldMs = 50;     // a click's button held down
constexpr uint64_t SettleMs = 150;  // after a click, a tap or a key, before the next step
constexpr uint64_t ShotMs = 150;    // from parking the pointer to the picture

[[noreturn]] void Fail(const Step& s, const std::string& why) {
  std::cerr << "reference_screens: line " << s.line << " (" << s.verb << "): " << why << "\n";
  std::exit(2);
}

int Int(const Step& s, size_t i) {
  if (i >= s.args.size()) Fail(s, "argument " + std::to_string(i + 1) + " missing");
  try {
    return std::stoi(s.args[i]);
  } catch (...) {
    Fail(s, "not a number: " + s.args[i]);
  }
}

unsigned Buttons(const Step& s, size_t i) {
  if (i >= s.args.size() || s.args[i] == "left") return 1;
  if (s.args[i] == "right") return 2;
  Fail(s, "button is left or right, not " + s.args[i]);
}

std::vector<Step> ReadSteps(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "reference_screens: cannot read " << path << "\n";
    std::exit(2);
  }
  std::vector<Step> steps;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Step s;
    s.line = line;
    if (!(words >> s.verb)) continue;
    for (std::string w; words >> w;) s.args.push_back(w);
    steps.push_back(s);
  }
  return steps;
}

// A key by its xdotool name, as the window's face reads it: a character,
// or an extended key with the PC's code.
void PlayKey(const Step& s, uint64_t at, const std::string& name) {
  struct Named {
    const char* name;
    int byte;      // a character, or -1
    int extended;  // the code of an extended key
  };
  static const Named keys[] = {
      {"Return", 13, 0}, {"Escape", 27, 0}, {"space", 32, 0}, {"BackSpace", 8, 0},
      {"F1", -1, 59},    {"Home", -1, 71},  {"Up", -1, 72},   {"Prior", -1, 73},
      {"Left", -1, 75},  {"Right", -1, 77}, {"End", -1, 79},  {"Down", -1, 80},
      {"Next", -1, 81},  {"Delete", -1, 83},
  };
  for (const Named& k : keys) {
    if (name != k.name) continue;
    if (k.byte >= 0) bench::KeysAt(at, std::string(1, static_cast<char>(k.byte)));
    else bench::ExtendedKeyAt(at, static_cast<uint8_t>(k.extended));
    return;
  }
  // A letter or a digit stands for itself.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    bench::KeysAt(at, name);
    return;
  }
  Fail(s, "the bench knows no key " + name);
}

// Puts the steps before `end` into the bench's scripts; returns the virtual
// time at which step `end` begins.
uint64_t Schedule(const std::vector<Step>& steps, size_t end) {
  uint64_t t = 0;
  for (size_t i = 0; i < end; ++i) {
    const Step& s = steps[i];
    if (s.verb == "wait") {
      t += static_cast<uint64_t>(Int(s, 0));
    } else if (s.verb == "click") {
      bench::ClickAt(t, Int(s, 0), Int(s, 1), Buttons(s, 2), HoldMs);
      t += HoldMs + SettleMs;
    } else if (s.verb == "quick") {
      bench::ClickAt(t, Int(s, 0), Int(s, 1), Buttons(s, 2), 0);
      t += SettleMs;
    } else if (s.verb == "tap") {
      bench::ClickAt(t, Int(s, 0), Int(s, 1), 1, 0);
      bench::PointerAt(t + 1, Int(s, 2), Int(s, 3), 0);
      t += SettleMs;
    } else if (s.verb == "shot" || s.verb == "look") {
      bench::PointerAt(t, Int(s, 1), Int(s, 2), 0);
      t += ShotMs;
    } else if (s.verb == "key") {
      if (s.args.empty()) Fail(s, "key NAME");
      PlayKey(s, t, s.args[0]);
      t += SettleMs;
    } else if (s.verb == "same" || s.verb == "differs") {
      // Checks on the window's pictures: no time passes.
    } else {
      Fail(s, "the bench cannot play this step before the last shot");
    }
  }
  return t;
}

bool WritePpm(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << ScreenWidth << " " << ScreenHeight << "\n255\n";
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) out.write(reinterpret_cast<const char*>(Palette[Raster[y][x] & 15]), 3);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: reference_screens STEPS TARN.IMG OUTDIR\n";
    return 2;
  }
  const std::vector<Step> steps = ReadSteps(argv[1]);
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[3]);
  const fs::path work = out / "bench_run";
  fs::create_directories(work);
  fs::copy_file(argv[2], work / "TARN.IMG", fs::copy_options::overwrite_existing);
  if (chdir(work.c_str()) != 0) {
    std::cerr << "reference_screens: cannot enter " << work << "\n";
    return 2;
  }

  int shots = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].verb != "shot") continue;
    const Step& s = steps[i];
    if (s.args.size() != 3) Fail(s, "shot NAME X Y");
    // Every run starts as the real one does: in a directory without TARN.HIS.
    fs::remove("TARN.HIS");
    fs::remove("TARN.BAK");
    bench::Reset();
    const uint64_t at = Schedule(steps, i) + ShotMs;
    bench::SetTimeLimit(at);
    bool stopped = false;
    try {
      RunGame();
    } catch (const bench::TimeLimit&) {
      stopped = true;
    }
    if (!stopped) Fail(s, "the game ended before this shot");
    if (!WritePpm((out / (s.args[0] + ".ppm")).string())) Fail(s, "cannot write the picture");
    ++shots;
  }
  std::cout << shots << " reference screens in " << out.string() << "\n";
  return 0;
}
