// The pictures of the two picture symbol sets, read from TARN.IMG at start-up.
#pragma once
#include <cstdint>

constexpr int SymbolImageSets = 2;
constexpr int SymbolImageSlots = 30;  // slots 0..9 hold the symbols, the rest stay empty
constexpr int SymbolImageBytes = 134;  // a 16 x 16 image in the planar format
constexpr int SymbolRecordBytes = 128;

// Reads the twenty records of TARN.IMG in the current directory; ends the
// program through FatalError when the file is missing, not a regular file
// (a directory, a FIFO: never waited on) or too short.
void LoadSymbolImages();
// The image of symbol k in picture set s, or nullptr for an empty slot.
const uint8_t* SymbolImage(uint8_t set, uint8_t k);
