// How long the raster takes to draw what the game draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

// A whole screen of buttons and text: a checkerboard background, the
// panels, twelve captioned buttons and the 136 cells of task and scheme.
void DrawFullScreen() {
  static const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  SetFillPattern(checker, 1);
  Bar(0, 0, 639, 479);
  ShowButton(11, 10, 10, 450, 35, "Tarnzahl");
  ShowButton(12, 460, 10, 630, 35, "Level: Leicht");
  ShowButton(0, 10, 45, 315, 145, "");
  ShowButton(0, 10, 155, 315, 400, "");
  ShowButton(0, 325, 45, 630, 400, "");
  const char* captions[10] = {"Neue Aufgabe", "Noch einmal", "Hilfe", "Sym. verraten", "Zif. verraten",
                              "Ende",         "Pause",       "Optionen", "Aufl\x94sung", "Ja / Nein"};
  for (int i = 0; i < 10; ++i) {
    int16_t x = static_cast<int16_t>(10 + 126 * (i % 5)), y = static_cast<int16_t>(i < 5 ? 410 : 445);
    ShowButton(static_cast<uint8_t>(i + 1), x, y, static_cast<int16_t>(x + 116), static_cast<int16_t>(y + 25),
               captions[i]);
  }
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 12; ++c) {
      int16_t x = static_cast<int16_t>(25 + 20 * c + 15 * (c / 4)), y = static_cast<int16_t>(205 + 62 * row);
      ShowButton(0, x, y, static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 20), "7");
    }
  for (int row = 0; row < 10; ++row)
    for (int d = 0; d <= 10; ++d) {
      int16_t x = static_cast<int16_t>(335 + 25 * d), y = static_cast<int16_t>(53 + 34 * row);
      ShowButton(0, x, y, static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 20), "5");
    }
}

void BM_FullScreenOfButtonsAndText(benchmark::State& state) {
  bench::Reset();
  FaceColor = 7;
  MouseReset();
  MouseShow();
  SetTextJustify(CenterText, CenterText);
  for (auto _ : state) {
    DrawFullScreen();
    benchmark::DoNotOptimize(Raster[240][320]);
  }
}
BENCHMARK(BM_FullScreenOfButtonsAndText)->Unit(benchmark::kMicrosecond);

void BM_SaveAndRestoreDialogArea(benchmark::State& state) {
  bench::Reset();
  std::vector<uint8_t> image(ImageSize(150, 180, 490, 300));
  for (auto _ : state) {
    GetImage(150, 180, 490, 300, image.data());
    PutImage(150, 180, image.data(), CopyPut);
  }
}
BENCHMARK(BM_SaveAndRestoreDialogArea)->Unit(benchmark::kMicrosecond);

void BM_FloodFillCircleHalf(benchmark::State& state) {
  bench::Reset();
  SetColor(8);
  Circle(100, 100, 7);
  Line(100, 93, 100, 107);
  for (auto _ : state) {
    SetFillStyle(SolidFill, static_cast<int>(state.iterations() % 15 + 1));
    FloodFill(97, 98, 8);
  }
}
BENCHMARK(BM_FloodFillCircleHalf)->Unit(benchmark::kMicrosecond);

}  // namespace
