// Solves a task as the player sees it: nine numbers written in symbols, the
// rows additions (N1 + N2 = N3, N4 + N5 = N6, N7 + N8 = N9) and the columns
// subtractions (N1 - N4 = N7, N2 - N5 = N8, N3 - N6 = N9).
#pragma once
#include <array>
#include <cstdint>

#include "util/short_string.h"

// Nine texts numbered 1..9 like GridText (slot 0 unused), each read right to
// left from its units: a blank is an empty place, any other character a
// symbol, equal characters standing for equal digits. GridText itself is such
// a grid, its digit characters serving as the symbols.
using SymbolGrid = std::array<ShortString<4>, 10>;

// One solution: symbols[i] stands for the digit character digits[i]. The
// symbols are listed in the order they first occur, N1 to N9, left to right.
struct SymbolAssignment {
  ShortString<10> symbols;
  ShortString<10> digits;
};

// Counts the assignments of different digits to the symbols of the grid under
// which all six sums hold, a leading 0 allowed. Stops once limit are found.
// The first solution found goes to *first when given. A grid with more than
// ten different symbols has none.
uint32_t CountSolutions(const SymbolGrid& grid, uint32_t limit = UINT32_MAX,
                        SymbolAssignment* first = nullptr);
