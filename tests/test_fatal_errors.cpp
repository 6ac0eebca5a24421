#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "tests/child_process.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

using Outcome = ChildOutcome;

const std::string Hardware = "  VGA-Karte und -Monitor sind erforderlich !";

TEST(FatalErrors, GraphicsStartFailuresEndWithTheirMessages) {
  struct Case { int detect; int initError; std::string errorText; std::string message; } cases[] = {
      {3, 0, "", Hardware},     // EGA
      {-2, 0, "", Hardware},    // detection failed
      {9, -3, "Device driver file not found", "Grafik - Fehler : Device driver file not found" + Hardware},
  };
  for (const auto& c : cases) {
    Outcome o = RunInChild([&] {
      bench::Reset();
      bench::SetVideoDetect(c.detect);
      bench::SetVideoInitError(c.initError, c.errorText);
      StartGraphics();
      std::printf("graphics running");
    });
    EXPECT_EQ(o.output, "\aABBRUCH : " + c.message + "\n") << c.detect;
    EXPECT_EQ(o.exitCode, 1);
  }
}

TEST(FatalErrors, MessageIsCutAt255AndWorksBeforeGraphics) {
  Outcome o = RunInChild([] {
    bench::Reset();
    FatalError(std::string(300, 'x'));
  });
  EXPECT_EQ(o.output, "\aABBRUCH : " + std::string(255, 'x') + "\n");
  EXPECT_EQ(o.exitCode, 1);
}

// The window gets the line the terminal gets, without the bell, as UTF-8.
TEST(FatalErrors, TheMessageAlsoShowsInAWindowOfItsOwn) {
  Outcome o = RunInChild([] {
    bench::Reset();
    std::atexit([] {
      for (const auto& line : bench::ShownMessages()) std::printf("[%s]", line.c_str());
    });
    StartGraphics();
    FatalError(Cp437("Datei für Test fehlt"));
  });
  EXPECT_EQ(o.output, "\aABBRUCH : Datei f\xC3\xBCr Test fehlt\n[ABBRUCH : Datei f\xC3\xBCr Test fehlt]");
  EXPECT_EQ(o.exitCode, 1);
}

TEST(FatalErrors, FatalErrorClosesTheWindow) {
  bench::Reset();
  StartGraphics();
  ASSERT_TRUE(bench::VideoOpen());
  EndGraphics();
  EXPECT_FALSE(bench::VideoOpen());
  EndGraphics();  // ending graphics that is not running has no effect
  Outcome o = RunInChild([] {
    bench::Reset();
    StartGraphics();
    FatalError("Test");
  });
  EXPECT_EQ(o.output, "\aABBRUCH : Test\n");
}

TEST(FatalErrors, StartedGraphicsCentresText) {
  bench::Reset();
  StartGraphics();
  SetColor(15);
  OutTextXY(100, 100, "I");
  // Every lit pixel lies in the 8 x 8 box centred on the point.
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (GetPixel(x, y)) {
        EXPECT_GE(x, 96);
        EXPECT_LE(x, 103);
        EXPECT_GE(y, 96);
        EXPECT_LE(y, 103);
      }
  EndGraphics();
}

#ifdef TARNZAHL_BINARY
// Runs the real program with the given environment settings in an empty directory.
// imageBytes >= 0 lays a TARN.IMG of that many bytes there.
Outcome RunProgram(const std::string& environment, long imageBytes = -1) {
  char dir[] = "/tmp/tarn_fatal_XXXXXX";
  if (!mkdtemp(dir)) return {"mkdtemp failed", -1};
  if (imageBytes >= 0) {
    std::FILE* f = std::fopen((std::string(dir) + "/TARN.IMG").c_str(), "wb");
    for (long i = 0; i < imageBytes; ++i) std::fputc(0, f);
    std::fclose(f);
  }
  std::string command = "cd " + std::string(dir) + " && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                        environment + " " + TARNZAHL_BINARY + " </dev/null 2>/dev/null";
  Outcome result{"", -1};
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) result.output.append(buf, n);
    int status = pclose(p);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string cleanup = "rm -rf " + std::string(dir);
  if (std::system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
  return result;
}

TEST(RealProgram, WithoutADisplayItStopsWithTheHardwareMessage) {
  Outcome o = RunProgram("SDL_VIDEODRIVER=x11");
  EXPECT_EQ(o.output, "\aABBRUCH : " + Hardware + "\n");
  EXPECT_EQ(o.exitCode, 1);
}

TEST(RealProgram, WithoutAPointerItStopsWithTheMouseMessage) {
  Outcome o = RunProgram("SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(o.output, "\aABBRUCH : Maus ist nicht installiert...\n");
  EXPECT_EQ(o.exitCode, 1);
}

TEST(RealProgram, WithoutItsPicturesItStopsWithTheFileMessage) {
  // The offscreen video driver gives a picture without a screen, enough to start graphics.
  struct Case { long bytes; std::string message; } cases[] = {
      {-1, "TARN.IMG nicht gefunden. Tarnzahl beendet..."},
      {1000, "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet..."},
      {2559, "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet..."},  // one byte short of 20 records
  };
  for (const auto& c : cases) {
    Outcome o = RunProgram("SDL_VIDEODRIVER=offscreen", c.bytes);
    EXPECT_EQ(o.output, "\aABBRUCH : " + c.message + "\n") << c.bytes;
    EXPECT_EQ(o.exitCode, 1);
  }
}
#endif  // TARNZAHL_BINARY

}  // namespace
