// The pictures of the two picture symbol sets, read from TARN.IMG at start-up.
#pragma once
#include <cstdint>

constexpr int SymbolImageSets = 2;
constexpr int SymbolImageSlots = 30;  // slots 0..9 hold the symbols, the rest stay empty
constexpr int SymbolImageBytes = 134;  // a 16 x 16 image in the planar format
constexpr int SymbolRecordBytes = 128;

// What reading the file came to; the caller ends the program unless Whole.
enum class SymbolImagesRead : uint8_t {
  Whole,
  NotFound,  // missing, or not a regular file (a directory, a FIFO: never waited on)
  TooShort,  // fewer than the twenty records
};

// Reads the twenty records of TARN.IMG in the current directory.
SymbolImagesRead ReadSymbolImages();
// The image of symbol k in picture set s, or nullptr for an empty slot.
const uint8_t* SymbolImage(uint8_t set, uint8_t k);
