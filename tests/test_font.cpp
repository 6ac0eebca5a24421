#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/font.h"

namespace {

const uint8_t* Glyph(int code) { return Font8x8[code]; }

// How many rows with ink stand one on the other, counted up from the
// baseline (row 6): the letter's height, with marks that touch it row to row.
int HeightFromBaseline(int code) {
  int height = 0;
  for (int row = 6; row >= 0 && Glyph(code)[row] != 0; --row) ++height;
  return height;
}

// Separate runs of pixels in a row: a diaeresis is two.
int Marks(uint8_t row) { return std::popcount(static_cast<uint8_t>(row & ~(row << 1))); }

// The umlauts read as what they are: a capital stands as tall as its plain
// capital (seven rows), the dots on the cap line over it; a small letter is
// exactly as tall as its plain small letter (five rows), the dots apart above it.
TEST(FontTest, UmlautsKeepTheHeightOfTheirLetters) {
  struct Case { int umlaut, plain; const char* what; } cases[] = {
      {0x8E, 'A', "Ä"}, {0x99, 'O', "Ö"}, {0x9A, 'U', "Ü"},
      {0x84, 'a', "ä"}, {0x94, 'o', "ö"}, {0x81, 'u', "ü"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HeightFromBaseline(c.umlaut), HeightFromBaseline(c.plain));
    EXPECT_EQ(Marks(Glyph(c.umlaut)[0]), 2) << "two dots on the top row";
    EXPECT_EQ(Glyph(c.umlaut)[7], 0) << "nothing below the baseline";
  }
}

// On a capital the dots sit right over the body, so no dot may stand on a
// stroke: it would read as a longer stroke, not as a dot.
TEST(FontTest, CapitalUmlautDotsStandClearOfTheStrokes) {
  for (int code : {0x8E, 0x99, 0x9A}) {
    EXPECT_EQ(Glyph(code)[0] & Glyph(code)[1], 0) << code;
  }
}

}  // namespace
