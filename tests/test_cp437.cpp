#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

TEST(Cp437, GermanLettersHaveTheirCodePageBytes) {
  EXPECT_EQ(Cp437("äöüÄÖÜß"), std::string("\x84\x94\x81\x8E\x99\x9A\xE1"));
  EXPECT_EQ(Cp437("Bitte bestätigen"), std::string("Bitte best\x84tigen"));
  EXPECT_EQ(Cp437("Auflösung"), std::string("Aufl\x94sung"));
}

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp437(Utf8FromCp437(one)), one) << b;
  }
}

TEST(Cp437, MissingAndMalformedCharactersBecomeQuestionMarks) {
  struct Case { std::string utf8, bytes; } cases[] = {
      {"\xE2\x82\xAC", "?"},          // the euro sign is not in the code page
      {"a\x80" "b", "a?b"},           // a stray continuation byte
      {"x\xC3", "x?"},                // cut short at the end
      {"\xC3" "A", "?A"},             // cut short by an ordinary character
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
