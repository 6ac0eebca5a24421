#include "rules/scheme.h"

#include <string_view>

#include "rules/game_state.h"
#include "util/format.h"

namespace {

constexpr uint8_t DigitOf(char c) { return static_cast<uint8_t>(c - '0'); }

// Whether every symbol that stands in the task has a digit. Kept: a digit
// given to a symbol outside the task does not count: it neither completes
// nor fails it.
bool TaskSymbolsAllSet() {
  for (size_t k = 0; k < 10; ++k) {
    const bool inTask = UnusedDigits.view().find(SymbolDigits[k]) == std::string_view::npos;
    if (inTask && Assignment[k] == '.') return false;
  }
  return true;
}

void Strike(DigitSet& set, uint8_t s, uint8_t d) {
  SchemeRow[s][d] = '.';
  set.Struck[set.StruckCount++] = {s, d};
}

}  // namespace

bool DigitCellOpen(SchemeCell cell) {
  if (cell.Row > 9 || cell.Column > 9) return false;
  if (Assignment[cell.Row] != '.') return false;
  return SchemeRow[cell.Row][cell.Column] != '.';
}

DigitSet SetDigitRule(uint8_t s, uint8_t d) {
  DigitSet set{};
  set.Symbol = s;
  set.Digit = d;
  for (uint8_t i = 0; i <= 9; ++i)
    if (i != d && SchemeRow[s][i] != '.') Strike(set, s, i);
  for (uint8_t i = 0; i <= 9; ++i)
    if (i != s && SchemeRow[i][d] != '.') Strike(set, i, d);
  Assignment[s] = DigitChar(d);

  // Kept: the digit given is written into the task, right or wrong.
  const char hidden = SymbolDigits[s];
  const char shown = static_cast<char>('A' + d);
  for (int i = 1; i <= 9; ++i)
    for (size_t j = 0; j < GridText[i].size(); ++j)
      if (GridText[i][j] == hidden) GridText[i][j] = shown;

  uint8_t n = 0, missing = 0;
  for (uint8_t digit = 0; digit <= 9; ++digit) {
    if (Assignment.view().find(DigitChar(digit)) != std::string_view::npos) ++n;
    else missing = digit;
  }
  if (TaskSymbolsAllSet()) GameState = AllSet;
  if (n == 9) {
    // Kept: nine digits name the tenth, unchecked. The last set judges the
    // task, so it is judged once.
    GameState = AllSet;
    set.LastFollows = true;
    set.LastSymbol = static_cast<uint8_t>(Assignment.view().find('.'));
    set.LastDigit = missing;
  }
  return set;
}

DigitStruck StrikeDigitRule(uint8_t s, uint8_t d, bool autoSet) {
  SchemeRow[s][d] = '.';
  if (!autoSet) return {};
  int struck = 0;
  char left = '.';
  for (size_t i = 0; i < 10; ++i) {
    if (SchemeRow[s][i] == '.') ++struck;
    else left = SchemeRow[s][i];
  }
  if (struck != 9) return {};
  return {true, DigitOf(left)};
}

void RenewRowRule(uint8_t s) {
  const char a = Assignment[s];
  if (a != '.') {
    const uint8_t d = DigitOf(a);
    Assignment[s] = '.';
    // The task shows the symbol again where its digit stood.
    const char shown = static_cast<char>('A' + d);
    for (int i = 1; i <= 9; ++i)
      for (size_t j = 0; j < GridText[i].size(); ++j)
        if (GridText[i][j] == shown) GridText[i][j] = SymbolDigits[s];
    // Kept: the digit is free again for every symbol without one, struck by
    // the player or not.
    for (uint8_t i = 0; i <= 9; ++i)
      if (Assignment[i] == '.') SchemeRow[i][d] = a;
  }
  SchemeRow[s] = "0123456789";
  for (uint8_t d = 0; d <= 9; ++d)
    if (Assignment.view().find(DigitChar(d)) != std::string_view::npos) SchemeRow[s][d] = '.';
  // Kept: a renewal does not need 500 points; the drain that follows puts a
  // negative result back to 0.
  Points = static_cast<int16_t>(Points - RenewalPrice);
}
