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
// Decodes the UTF-8 character at text[i] and moves i past it. False for a
// malformed character (a stray or missing continuation byte), which is skipped.
bool DecodeUtf8(std::string_view text, size_t& i, uint32_t& codePoint);
// UTF-8 text to code-page-437 bytes; characters the code page lacks become '?'.
std::string Cp437(std::string_view utf8);
// Code-page-437 bytes to UTF-8.
std::string Utf8FromCp437(std::string_view bytes);
