// Fuzzes the one place where UTF-8 and code page 437 meet. Any bytes, read as
// UTF-8: DecodeUtf8 takes exactly the bytes of one character or of one
// malformed sequence, never reads past the end, and accepts exactly the
// well-formed sequences, with their code points; Cp437 turns each step into
// one byte. Any bytes, read as code page 437: Utf8FromCp437 writes
// well-formed UTF-8 that decodes to their code points one by one, and Cp437
// gives the very same bytes back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace {

// The checks' own loops and branches are not counted as coverage: the
// fuzzer is steered by the game's code, and the checks cost no counters.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_cp437: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// One step over UTF-8 by the table of well-formed byte sequences: how many
// bytes the step takes (the lead byte and the continuation bytes after it, at
// most as many as the lead byte announces) and whether they are a character.
struct Step {
  size_t length;
  bool valid;
  uint32_t codePoint;
};

UNCOUNTED bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

UNCOUNTED Step ReferenceStep(const unsigned char* p, size_t left) {
  const unsigned char lead = p[0];
  if (lead < 0x80) return {1, true, lead};
  if (Continuation(lead)) return {1, false, 0};
  const size_t announced = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  size_t more = 0;
  while (more < announced && 1 + more < left && Continuation(p[1 + more])) ++more;
  const size_t length = 1 + more;
  if (more < announced) return {length, false, 0};
  // The second byte's range per lead byte; the bytes after it are 80..BF.
  unsigned char low = 0x80, high = 0xBF;
  bool leadOk = true;
  if (lead < 0xC2 || lead > 0xF4) leadOk = false;
  else if (lead == 0xE0) low = 0xA0;
  else if (lead == 0xED) high = 0x9F;
  else if (lead == 0xF0) low = 0x90;
  else if (lead == 0xF4) high = 0x8F;
  if (!leadOk || p[1] < low || p[1] > high) return {length, false, 0};
  uint32_t cp = lead & (announced == 1 ? 0x1F : announced == 2 ? 0x0F : 0x07);
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return {length, true, cp};
}

// A copy of exactly the text's size on the heap, so that reading one byte
// past its end is caught.
std::unique_ptr<char[]> ExactCopy(std::string_view text) {
  std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

void CheckAsUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::string expected;
  size_t steps = 0;
  for (size_t i = 0; i < text.size();) {
    const Step want = ReferenceStep(bytes + i, text.size() - i);
    size_t at = i;
    uint32_t cp = 0xFFFFFFFF;
    const bool valid = DecodeUtf8(text, at, cp);
    Check(at > i && at <= text.size(), "DecodeUtf8 stepped nowhere or past the end");
    Check(at - i == want.length, "DecodeUtf8 took another number of bytes");
    Check(valid == want.valid, "DecodeUtf8 judged a sequence wrongly");
    if (valid) {
      Check(cp == want.codePoint, "DecodeUtf8 gave another code point");
      const int c = Cp437FromCodePoint(cp);
      Check(c >= -1 && c <= 255, "Cp437FromCodePoint out of range");
      // A byte of 128 and up, and every ASCII character, means just that code point.
      if (c >= 0x80 || cp < 0x80) Check(c >= 0 && CodePointFromCp437(static_cast<uint8_t>(c)) == cp, "a code point that does not come back");
      expected += static_cast<char>(c < 0 ? '?' : c);
    } else {
      expected += '?';
    }
    i = at;
    ++steps;
  }
  size_t end = text.size();
  uint32_t cp = 0;
  Check(!DecodeUtf8(text, end, cp) && end == text.size(), "DecodeUtf8 read at the end");
  const std::string converted = Cp437(text);
  Check(converted.size() == steps, "Cp437 gave another length");
  Check(converted == expected, "Cp437 gave other bytes");
}

void CheckAsCp437(std::string_view bytes) {
  const std::string utf8 = Utf8FromCp437(bytes);
  const auto copy = ExactCopy(utf8);
  const std::string_view text(copy.get(), utf8.size());
  size_t i = 0;
  for (unsigned char b : bytes) {
    uint32_t cp = 0;
    Check(i < text.size(), "Utf8FromCp437 wrote too few characters");
    const size_t from = i;
    Check(DecodeUtf8(text, i, cp), "Utf8FromCp437 wrote a malformed character");
    Check(cp == CodePointFromCp437(b), "Utf8FromCp437 wrote another character");
    const size_t shortest = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    Check(i - from == shortest, "Utf8FromCp437 did not write the shortest form");
  }
  Check(i == text.size(), "Utf8FromCp437 wrote too much");
  Check(Cp437(text) == bytes, "a byte string does not come back through UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // libFuzzer's own copy has exactly the input's size.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckAsUtf8(input);
  CheckAsCp437(input);
  if (size >= 4) {
    uint32_t cp = 0;
    std::memcpy(&cp, data, 4);
    const int c = Cp437FromCodePoint(cp);
    Check(c >= -1 && c <= 255, "Cp437FromCodePoint out of range");
    if (c >= 0x80) Check(CodePointFromCp437(static_cast<uint8_t>(c)) == cp, "a code point that does not come back");
  }
  return 0;
}
