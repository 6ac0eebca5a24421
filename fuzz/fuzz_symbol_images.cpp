// Fuzzes what the game reads from TARN.IMG: any file of 20 whole records must
// load and draw in every symbol set without touching memory outside its images.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game_state.h"
#include "mouse/mouse.h"
#include "platform/headless/bench.h"
#include "screen/task_display.h"
#include "store/symbol_images.h"
#include "ui/buttons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    char dir[] = "/tmp/tarn_fuzz_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    ready = true;
  }
  std::FILE* f = std::fopen("TARN.IMG", "wb");
  std::fwrite(data, 1, size, f);
  // A short file ends the program on purpose; pad it to twenty records.
  for (size_t i = size; i < 2560; ++i) std::fputc(0, f);
  std::fclose(f);
  bench::Reset();
  FaceColor = 7;
  MouseReset();
  LoadSymbolImages();
  for (uint8_t set = 0; set < 5; ++set)
    for (uint8_t k = 0; k < 10; ++k) DrawSymbolCell(static_cast<int16_t>(10 + 25 * k), static_cast<int16_t>(10 + 25 * set), k, set);
  return 0;
}
