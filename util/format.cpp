#include "util/format.h"


uint8_t CycleNext(uint8_t value, uint8_t low, uint8_t high) {
  uint8_t next = static_cast<uint8_t>(value + 1);
  return next > high ? low : next;
}

int32_t TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return 0;  // empty, only blanks, or a sign alone
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 31) return 0;  // already beyond 32 bits either way
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

Text255 IntToText(int32_t value) {
  char buffer[12];
  int n = 0;
  int64_t v = value;  // -2^31 has no positive 32-bit counterpart
  bool negative = v < 0;
  if (negative) v = -v;
  do {
    buffer[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  Text255 text;
  if (negative) text += '-';
  while (n > 0) text += buffer[--n];
  return text;
}

char DigitChar(uint8_t value) { return IntToText(value)[0]; }

Text255 FormatNumber(int32_t value, uint8_t width, int16_t alignment, bool zeroFill) {
  Text255 digits = IntToText(value);
  if (digits.size() >= width) return digits;
  std::size_t surplus = width - digits.size();
  Text255 text;
  if (alignment < 0) {
    text = digits;
    for (std::size_t i = 0; i < surplus; ++i) text += ' ';
  } else if (alignment == 0) {
    std::size_t front = surplus / 2;
    for (std::size_t i = 0; i < front; ++i) text += ' ';
    text += digits;
    for (std::size_t i = front; i < surplus; ++i) text += ' ';
  } else {
    char fill = zeroFill ? '0' : ' ';
    for (std::size_t i = 0; i < surplus; ++i) text += fill;
    text += digits;
  }
  return text;
}

ShortString<8> DateText(int year, int month, int day) {
  ShortString<8> text = FormatNumber(day, 2, 1, true);
  text += '.';
  text += FormatNumber(month, 2, 1, true);
  text += '.';
  text += FormatNumber(year % 100, 2, 1, true);
  return text;
}
