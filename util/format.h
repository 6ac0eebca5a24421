// Numbers to texts and back, a cyclic step, and a date as DD.MM.YY.
// Pure functions.
#pragma once
#include <cstdint>
#include <string_view>

#include "util/short_string.h"

// value + 1 in 8-bit arithmetic; low when that exceeds high. A sum below low
// is returned as it is.
uint8_t CycleNext(uint8_t value, uint8_t low, uint8_t high);

// Leading blanks, an optional sign, then digits to the end. Anything else, or
// a value outside 32 bits, gives 0; the value is then taken as a signed 16-bit
// number (its low 16 bits).
int32_t TextToInt(std::string_view text);

// The shortest decimal text, "-" in front when negative.
Text255 IntToText(int32_t value);

// The first character of the decimal text of value ('7' for 7, '1' for 12).
char DigitChar(uint8_t value);

// IntToText(value) brought to width: alignment -1 left, 0 centre (an odd
// surplus puts the extra blank behind), 1 right with blanks or, with zeroFill,
// zeros in front. A text as long as width or longer is returned uncut.
// Below -1 counts as left, above 1 as right.
Text255 FormatNumber(int32_t value, uint8_t width, int16_t alignment, bool zeroFill);

// A date as DD.MM.YY.
ShortString<8> DateText(int year, int month, int day);
