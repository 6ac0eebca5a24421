/*
 * Checks the conversion between UTF-8 and code page 437 in both directions, and the UTF-8 decoder
 * by itself. The conversion tests compare whole strings: fixed German words, a round trip of the
 * bytes 1 to 255, and bad input that must turn into question marks. The decoder test walks through
 * a text one DecodeUtf8 call at a time and compares both the code point and the index where the
 * call stopped, so a sequence that is rejected but skipped by the wrong length also fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
  // Some literals are split, as in "a\x80" "b", because b and A are hex digits and would otherwise
  // be read as part of the escape.
  struct Case { std::string utf8, bytes; } cases[] = {
      {"\xE2\x82\xAC", "?"},          // the euro sign is not in the code page
      {"a\x80" "b", "a?b"},           // a stray continuation byte
      {"x\xC3", "x?"},                // cut short at the end
      {"\xC3" "A", "?A"},             // cut short by an ordinary character
      {"a\xC0\x80" "b", "a?b"},       // an overlong 0 is no 0
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437(c.utf8), c.bytes) << c.utf8;
}

// Decodes the whole text: each character's code point, or -1 for a malformed
// one, with the index it ends at.
struct Decoded {
  int64_t codePoint;
  size_t end;
};
std::vector<Decoded> DecodeAll(std::string_view text) {
  std::vector<Decoded> out;
  // The loop has no step of its own: DecodeUtf8 moves i past what it consumed, for bad sequences
  // as well.
  for (size_t i = 0; i < text.size();) {
    const size_t before = i;
    uint32_t cp = 0;
    const bool ok = DecodeUtf8(text, i, cp);
    // The single entry -2 replaces the whole result, so a decoder that stands still cannot loop
    // forever here. No expected list contains -2, so the comparison fails.
    if (i <= before || i > text.size()) return {{-2, i}};  // no progress, or read past the end
    // The signed 64-bit type keeps -1 apart from every 32-bit code point.
    out.push_back({ok ? int64_t{cp} : -1, i});
  }
  return out;
}

// A bad sequence takes its lead byte and at most three continuation bytes, and stops before a byte
// that is no continuation. In E2 C3 A4 the E2 ends at index 1, and C3 A4 then decodes as E4,
// ending at 3.
TEST(Cp437, Utf8DecoderRejectsWhatAWellKeptDecoderRejectsAndTakesEachBadSequenceAsOne) {
  struct Case { const char* what; std::string bytes; std::vector<Decoded> expected; } cases[] = {
      {"overlong 0 in two bytes", "\xC0\x80", {{-1, 2}}},
      {"overlong 0 in three bytes", "\xE0\x80\x80", {{-1, 3}}},
      {"overlong 0 in four bytes", "\xF0\x80\x80\x80", {{-1, 4}}},
      {"overlong U+7F", "\xC1\xBF", {{-1, 2}}},
      {"overlong U+7FF", "\xE0\x9F\xBF", {{-1, 3}}},
      {"overlong U+FFFF", "\xF0\x8F\xBF\xBF", {{-1, 4}}},
      {"overlong 0 before a letter", "\xC0\x80" "x", {{-1, 2}, {'x', 3}}},
      {"first surrogate", "\xED\xA0\x80", {{-1, 3}}},
      {"last surrogate", "\xED\xBF\xBF", {{-1, 3}}},
      {"just below the surrogates", "\xED\x9F\xBF", {{0xD7FF, 3}}},
      {"just above the surrogates", "\xEE\x80\x80", {{0xE000, 3}}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {{-1, 4}}},
      {"lead F5", "\xF5\x80\x80\x80", {{-1, 4}}},
      {"lead F7 at the top", "\xF7\xBF\xBF\xBF", {{-1, 4}}},
      {"lead F8 takes three continuation bytes", "\xF8\x88\x80\x80\x80", {{-1, 4}, {-1, 5}}},
      {"lead FF alone before a letter", "\xFF" "A", {{-1, 1}, {'A', 2}}},
      {"lead FE", "\xFE", {{-1, 1}}},
      {"two bytes cut short at the end", "\xC3", {{-1, 1}}},
      {"three bytes cut short at the end", "\xE2\x82", {{-1, 2}}},
      {"four bytes cut short by a letter", "\xF0\x9F\x98" "A", {{-1, 3}, {'A', 4}}},
      {"cut short by another lead byte", "\xE2\xC3\xA4", {{-1, 1}, {0xE4, 3}}},
      {"stray continuation", "\x80", {{-1, 1}}},
      {"two stray continuations", "a\xBF\x80" "b", {{'a', 1}, {-1, 2}, {-1, 3}, {'b', 4}}},
      {"U+7F", "\x7F", {{0x7F, 1}}},
      {"U+80", "\xC2\x80", {{0x80, 2}}},
      {"U+7FF", "\xDF\xBF", {{0x7FF, 2}}},
      {"U+800", "\xE0\xA0\x80", {{0x800, 3}}},
      {"U+FFFF", "\xEF\xBF\xBF", {{0xFFFF, 3}}},
      {"U+10000", "\xF0\x90\x80\x80", {{0x10000, 4}}},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
      {"a real 0 is a character", std::string(1, '\0'), {{0, 1}}},
  };
  for (const auto& c : cases) {
    const auto got = DecodeAll(c.bytes);
    // An assertion that ends the test here, since the loop below indexes both lists by the same k.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].codePoint, c.expected[k].codePoint) << c.what << ", character " << k;
      EXPECT_EQ(got[k].end, c.expected[k].end) << c.what << ", character " << k;
    }
  }
  size_t past = 1;
  uint32_t cp = 7;
  EXPECT_FALSE(DecodeUtf8("a", past, cp));  // at the end: nothing read, nothing moved
  EXPECT_EQ(past, 1u);
  EXPECT_EQ(cp, 7u);
}

}  // namespace
