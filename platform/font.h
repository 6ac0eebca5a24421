#pragma once
#include <cstdint>

// The 8 x 8 font in code-page-437 order: 8 row bytes per character, bit 7 the leftmost pixel.
extern const uint8_t Font8x8[256][8];
