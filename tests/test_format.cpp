#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/bench.h"
#include "util/format.h"

namespace {

TEST(CycleNext, StepsAndWraps) {
  struct Case { uint8_t value, low, high, expected; };
  const Case cases[] = {
      {0, 0, 2, 1}, {1, 0, 2, 2}, {2, 0, 2, 0},  // the level line: 0, 1, 2, 0
      {255, 0, 255, 0},                          // 8-bit wrap
      {255, 3, 9, 0},                            // wrapped below low: returned as it is
      {0, 5, 9, 1},                              // no test against low
      {9, 5, 9, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CycleNext(c.value, c.low, c.high), c.expected)
        << int(c.value) << " in " << int(c.low) << ".." << int(c.high);
  }
}

TEST(TextToInt, ReadsDigitsAndFailsToZero) {
  struct Case { const char* text; int32_t expected; };
  const Case cases[] = {
      {"", 0}, {"A", 0}, {".", 0}, {"7 ", 0}, {" ", 0}, {"-", 0}, {"+", 0},
      {"- 3", 0}, {"1 2", 0}, {"12a", 0},
      {"0", 0}, {"9", 9}, {"  7", 7}, {"-3", -3}, {"+3", 3}, {"007", 7},
      {"32767", 32767},
      // The low 16 bits, taken as signed.
      {"32768", -32768}, {"65535", -1}, {"65536", 0}, {"70000", 4464}, {"-32769", 32767},
      {"2147483647", -1}, {"-2147450880", -32768}, {"-2147483648", 0},
      // Beyond 32 bits: the failure value.
      {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextToInt, EveryDigitCharacterReadsAsItsValue) {
  for (uint8_t d = 0; d <= 9; ++d) {
    char c = DigitChar(d);
    EXPECT_EQ(TextToInt(std::string(1, c)), d);
  }
}

TEST(IntToText, ShortestDecimal) {
  struct Case { int32_t value; const char* expected; };
  const Case cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {9999, "9999"}, {12345, "12345"},
                        {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value).str(), c.expected);
}

TEST(DigitChar, FirstCharacterOfTheDecimalText) {
  struct Case { uint8_t value; char expected; };
  const Case cases[] = {{0, '0'}, {9, '9'}, {12, '1'}, {100, '1'}, {255, '2'}};
  for (const Case& c : cases) EXPECT_EQ(DigitChar(c.value), c.expected) << int(c.value);
}

TEST(FormatNumber, WidthAlignmentAndFill) {
  struct Case { int32_t value; uint8_t width; int16_t alignment; bool zeroFill; const char* expected; };
  const Case cases[] = {
      {7, 4, 1, false, "   7"}, {999, 4, 1, false, " 999"}, {1234, 4, 1, false, "1234"},
      {7, 2, 1, true, "07"}, {0, 4, 1, true, "0000"},
      {12345, 4, 1, false, "12345"},  // never cut to the width
      {-1, 4, 1, false, "  -1"},
      {7, 4, 0, false, " 7  "},       // odd surplus: the extra blank behind
      {7, 3, 0, true, " 7 "},         // zero fill only for right alignment
      {42, 6, 0, false, "  42  "},
      {7, 4, -1, true, "7   "},
      {7, 0, 1, false, "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.width, c.alignment, c.zeroFill).str(), c.expected)
        << c.value << " width " << int(c.width) << " alignment " << c.alignment;
  }
}

TEST(DateText, DayMonthAndTwoDigitYear) {
  struct Case { int year, month, day; const char* expected; };
  const Case cases[] = {{1993, 5, 3, "03.05.93"}, {2005, 1, 1, "01.01.05"},
                        {1999, 12, 24, "24.12.99"}, {2000, 3, 1, "01.03.00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DateText(c.year, c.month, c.day).str(), c.expected);
  }
}

}  // namespace
