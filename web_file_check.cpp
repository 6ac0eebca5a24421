// The page's handle on the game's own judgement of a TARN.HIS: a file the
// player offers ("TARN.HIS laden", a backup restored) is judged as the start
// would judge it before it replaces anything. The page writes the file's
// bytes into the buffer and asks.
#include <emscripten.h>

#include <cstdint>

#include "store/high_scores.h"

namespace {
uint8_t fileBuffer[HighScoreFileBytes];
}

extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* web_file_buffer() { return fileBuffer; }

// 1 when the first size bytes of the buffer are a whole TARN.HIS; a longer
// file is never one.
extern "C" EMSCRIPTEN_KEEPALIVE int web_high_score_file_whole(int size) {
  if (size < 0 || size > HighScoreFileBytes) return 0;
  return HighScoreBytesWhole(fileBuffer, static_cast<std::size_t>(size)) ? 1 : 0;
}
