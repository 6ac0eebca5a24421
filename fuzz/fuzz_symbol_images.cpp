// Fuzzes the way TARN.IMG's bytes reach the screen: any file of at least
// twenty records loads, and each of its twenty pictures is drawn in its cell,
// wherever the cell stands (partly or wholly off the screen as well), exactly
// as the record's planes say: the 16 x 15 pixels two inside the cell, the
// grey line under them, nothing of the record's header, nothing outside the
// cell. The loader and the drawing never branch on the pictures' bytes, so
// the fuzzer's guidance comes from the cell's place (the clipping); what it
// checks is that no byte of any file is drawn wrongly or read past.
//
// Input: x and y of the cell as two signed 16-bit words, then the file
// (padded with zeros to twenty records; a shorter file ends the program on
// purpose, which the tests check).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/task_display.h"
#include "store/symbol_images.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

// The checks' own loops and branches are not counted as coverage: the
// fuzzer is steered by the game's code, and the checks cost no counters.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_symbol_images: %s\n", what);
  std::abort();
}

int16_t Place(const uint8_t* p, int low, int high) {
  const auto v = static_cast<int16_t>(p[0] | p[1] << 8);
  // Half of the places about the screen, where the cell is cut at an edge.
  if (v & 1) return static_cast<int16_t>(low + (static_cast<uint16_t>(v) >> 1) % (high - low + 1));
  // The cell's far corner is v + 20: a place beyond that would wrap.
  return v > 32767 - 20 ? static_cast<int16_t>(32767 - 20) : v;
}

// Nothing outside the cell (x, y)-(x + 20, y + 20); the picture two pixels
// inside as the record's planes say, row 15 the grey line.
UNCOUNTED void CheckCell(int x, int y, const uint8_t* file, size_t fileSize, uint8_t set, uint8_t k,
                         const uint8_t (&before)[ScreenHeight][ScreenWidth]) {
  for (int py = 0; py < ScreenHeight; ++py) {
    if (py < y || py > y + 20) {
      if (std::memcmp(Raster[py], before[py], ScreenWidth) != 0) Fail("a cell drew outside itself");
      continue;
    }
    const int left = std::clamp(x, 0, ScreenWidth), right = std::clamp(x + 21, 0, ScreenWidth);
    if (std::memcmp(Raster[py], before[py], static_cast<size_t>(left)) != 0 ||
        std::memcmp(Raster[py] + right, before[py] + right, static_cast<size_t>(ScreenWidth - right)) != 0)
      Fail("a cell drew outside itself");
  }
  const size_t record = (static_cast<size_t>(set) * 10 + k) * 128;
  auto fileByte = [&](size_t i) -> uint8_t { return record + i < fileSize ? file[record + i] : 0; };
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 16; ++column) {
      const int px = x + 2 + column, py = y + 2 + row;
      if (px < 0 || px >= ScreenWidth || py < 0 || py >= ScreenHeight) continue;
      int want = 7;
      if (row < 15) {
        want = 0;
        for (int plane = 3; plane >= 0; --plane) {
          const uint8_t b = fileByte(4 + static_cast<size_t>(row) * 8 + static_cast<size_t>(3 - plane) * 2 +
                                     static_cast<size_t>(column / 8));
          want |= ((b >> (7 - column % 8)) & 1) << plane;
        }
      }
      if (Raster[py][px] != want) Fail("a picture's pixel is not its record's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    char dir[] = "/tmp/tarn_fuzz_img_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    ready = true;
  }
  if (size < 4) return 0;
  const int16_t x = Place(data, -25, 645), y = Place(data + 2, -25, 485);
  const uint8_t* file = data + 4;
  const size_t fileSize = size - 4;
  std::FILE* f = std::fopen("TARN.IMG", "wb");
  if (!f) std::abort();
  std::fwrite(file, 1, fileSize, f);
  for (size_t i = fileSize; i < 2560; ++i) std::fputc(0, f);
  std::fclose(f);
  bench::Reset();
  FaceColor = 7;
  MouseReset();
  // Padded to twenty records, any bytes are a whole file.
  if (ReadSymbolImages() != SymbolImagesRead::Whole) Fail("a whole file was not read");

  // A busy picture under the cell, so that every pixel drawn shows.
  static uint8_t before[ScreenHeight][ScreenWidth];
  static bool painted = false;
  if (!painted) {
    for (int py = 0; py < ScreenHeight; ++py)
      for (int px = 0; px < ScreenWidth; ++px) before[py][px] = static_cast<uint8_t>((px + 3 * py) % 16);
    painted = true;
  }
  for (uint8_t set = 0; set < 2; ++set)
    for (uint8_t k = 0; k < 10; ++k) {
      std::memcpy(Raster, before, sizeof before);
      DrawSymbolCell(x, y, k, set);
      CheckCell(x, y, file, fileSize, set, k, before);
    }
  return 0;
}
