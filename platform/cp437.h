// The game works in code-page-437 bytes, as its files do; the source holds UTF-8.
// This is the one place where the two meet.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The code-page-437 byte of a Unicode code point, or -1 when the code page lacks it.
int Cp437FromCodePoint(uint32_t codePoint);
// The Unicode code point of a code-page-437 byte (0..31 and 127 as themselves).
uint32_t CodePointFromCp437(uint8_t byte);
// Decodes the UTF-8 character at text[i] and moves i past it; needs
// i < text.size() (past the end it reads nothing and returns false).
// False for a malformed character, which is skipped as one: a stray
// continuation byte, a sequence cut short, an overlong form (C0 80 is no 0),
// a surrogate (U+D800..U+DFFF), a code point above U+10FFFF or a lead byte
// F5..FF. A malformed sequence takes its lead byte and the continuation bytes
// that follow it, up to as many as the lead byte announces (three for F0..FF).
bool DecodeUtf8(std::string_view text, size_t& i, uint32_t& codePoint);
// UTF-8 text to code-page-437 bytes; characters the code page lacks become '?'.
std::string Cp437(std::string_view utf8);
// Code-page-437 bytes to UTF-8.
std::string Utf8FromCp437(std::string_view bytes);
