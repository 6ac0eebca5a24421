// The solution scheme's rules: what setting a digit, striking one and
// renewing a row do to the game state, told back as what happened so that
// the scheme's view (screen/scheme_view.h) can show it step by step.
#pragma once
#include <array>
#include <cstdint>

// A cell of the scheme: a symbol's row 0..9 and a column, 0..9 a digit and
// SymbolColumn the symbol cell left of the digits.
struct SchemeCell {
  uint8_t Row;
  uint8_t Column;
};
constexpr uint8_t SymbolColumn = 10;

// A set or a strike needs a digit cell of a row whose symbol has no digit,
// and a digit still possible there.
bool DigitCellOpen(SchemeCell cell);

// What giving digit Digit to symbol Symbol did: the digits it struck, in the
// order struck (first the rest of the symbol's row, then the digit in the
// other rows), and whether a last set follows. Nine digits given name the
// tenth: the one symbol left is then to get the one digit left, unchecked.
struct DigitSet {
  uint8_t Symbol;
  uint8_t Digit;
  std::array<SchemeCell, 18> Struck;
  uint8_t StruckCount;
  bool LastFollows;
  uint8_t LastSymbol;
  uint8_t LastDigit;
};

// Gives digit d to symbol s, with no checks: strikes the digits it excludes,
// writes the digit into the task, right or wrong, and sets the phase AllSet
// once every symbol that stands in the task has a digit.
DigitSet SetDigitRule(uint8_t s, uint8_t d);

// What striking a digit did: whether it left one digit in the row, which
// the symbol then gets.
struct DigitStruck {
  bool SetsLast;
  uint8_t LastDigit;
};
// Strikes digit d in row s, with no checks; with autoSet the last digit left is to be set.
DigitStruck StrikeDigitRule(uint8_t s, uint8_t d, bool autoSet);

// Renews row s: the symbol's digit, if it had one, goes back into the task's
// symbols and is free again in every row without a digit; the row offers
// every digit no symbol holds. The renewal costs 500 points.
void RenewRowRule(uint8_t s);
constexpr int16_t RenewalPrice = 500;
