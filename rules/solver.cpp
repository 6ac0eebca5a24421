// Column by column from the units, as one adds on paper, but all six sums at
// once: in each column the search guesses only as many digits as it must and
// works out every other one from a sum whose two other places are known, with
// the carry that sum brought from the column below. A worked-out digit that
// clashes with a symbol's digit, or with a digit already taken, ends the branch
// at once. Which places are known when does not depend on the digits, so the
// order of guesses and derivations is planned once per grid and then only run.
#include "rules/solver.h"

namespace {

constexpr int Columns = 4;
constexpr uint8_t Blank = 10;  // the pseudo-symbol of an empty place: digit 0 for ever

// a + b = c, numbers by their place in the grid. The column subtractions are
// written as additions (N4 + N7 = N1). The sixth follows from the other five
// but is kept: it often pins a digit a column earlier.
constexpr uint8_t Sums[6][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {4, 7, 1}, {5, 8, 2}, {6, 9, 3}};

enum StepKind : uint8_t { Guess, Derive, Check, Count };

struct Step {
  StepKind kind;
  uint8_t sum;       // Derive, Check: which of Sums
  uint8_t place[3];  // Derive, Check: the symbols at a, b, c in this column
  uint8_t target;    // Derive: 0, 1 or 2, the place worked out
  uint8_t symbol;    // Guess, Derive: the symbol that gets its digit here
  bool top;          // the thousands column: no carry may leave it
};

// One search: the plan made for a grid and the state of its run.
struct Search {
  Step plan[Columns * 6 + 10 + 1];
  int planLength = 0;
  uint8_t digitOf[11] = {};
  uint16_t taken = 0;  // bit d: digit d belongs to a symbol
  uint8_t carry[6] = {};
  uint32_t found = 0;
  uint32_t limit = 0;
  SymbolAssignment* firstOut = nullptr;
  char symbolChar[10] = {};
  int symbolTotal = 0;

  bool MakePlan(const SymbolGrid& grid);
  void Run(int i);
  void Settle(int i, uint8_t symbol, int d);
};

// Gives symbol its digit d and goes on, unless d is taken.
inline void Search::Settle(int i, uint8_t symbol, int d) {
  uint16_t bit = static_cast<uint16_t>(1u << d);
  if (taken & bit) return;
  digitOf[symbol] = static_cast<uint8_t>(d);
  taken = static_cast<uint16_t>(taken | bit);
  Run(i + 1);
  taken = static_cast<uint16_t>(taken & ~bit);
}

void Search::Run(int i) {
  const Step& s = plan[i];
  switch (s.kind) {
    case Guess:
      for (int d = 0; d < 10 && found < limit; ++d) Settle(i, s.symbol, d);
      return;
    case Derive: {
      int carryIn = carry[s.sum];
      int value;
      int carryOut;
      if (s.target == 2) {
        int total = digitOf[s.place[0]] + digitOf[s.place[1]] + carryIn;
        carryOut = total >= 10;
        value = total - 10 * carryOut;
      } else {
        int other = digitOf[s.place[1 - s.target]];
        int rest = digitOf[s.place[2]] - other - carryIn;
        carryOut = rest < 0;
        value = rest + 10 * carryOut;
      }
      if (s.top && carryOut) return;
      carry[s.sum] = static_cast<uint8_t>(carryOut);
      Settle(i, s.symbol, value);
      carry[s.sum] = static_cast<uint8_t>(carryIn);
      return;
    }
    case Check: {
      int carryIn = carry[s.sum];
      int over = digitOf[s.place[0]] + digitOf[s.place[1]] + carryIn - digitOf[s.place[2]];
      if (over != 0 && (over != 10 || s.top)) return;
      carry[s.sum] = over != 0;
      Run(i + 1);
      carry[s.sum] = static_cast<uint8_t>(carryIn);
      return;
    }
    case Count:
      if (found++ == 0 && firstOut != nullptr) {
        firstOut->symbols = "";
        firstOut->digits = "";
        for (int k = 0; k < symbolTotal; ++k) {
          firstOut->symbols += symbolChar[k];
          firstOut->digits += static_cast<char>('0' + digitOf[k]);
        }
      }
      return;
  }
}

// The order of work, column by column: first every sum whose places allow it,
// then a guess for the symbol that unlocks the most sums, and again.
// False when the grid holds more than ten symbols.
bool Search::MakePlan(const SymbolGrid& grid) {
  uint8_t place[10][Columns];  // [number][column from the units]: symbol or Blank
  int occurrences[11] = {};
  symbolTotal = 0;
  for (int n = 1; n <= 9; ++n) {
    const ShortString<4>& text = grid[n];
    for (int p = 0; p < Columns; ++p) place[n][p] = Blank;
    for (std::size_t j = 0; j < text.size(); ++j) {
      char c = text[j];
      if (c == ' ') continue;
      int id = 0;
      while (id < symbolTotal && symbolChar[id] != c) ++id;
      if (id == symbolTotal) {
        if (symbolTotal == 10) return false;
        symbolChar[symbolTotal++] = c;
      }
      place[n][text.size() - 1 - j] = static_cast<uint8_t>(id);
      ++occurrences[id];
    }
  }

  bool known[11] = {};
  known[Blank] = true;
  planLength = 0;
  for (int p = 0; p < Columns; ++p) {
    bool done[6] = {};
    int left = 6;
    auto symbolAt = [&](int sum, int k) { return place[Sums[sum][k]][p]; };
    while (left > 0) {
      bool progress = true;
      while (progress) {
        progress = false;
        for (int e = 0; e < 6; ++e) {
          if (done[e]) continue;
          int unknown = 0, target = 0;
          for (int k = 0; k < 3; ++k) {
            if (!known[symbolAt(e, k)]) { ++unknown; target = k; }
          }
          if (unknown > 1) continue;
          Step& s = plan[planLength++];
          s.kind = unknown == 0 ? Check : Derive;
          s.sum = static_cast<uint8_t>(e);
          for (int k = 0; k < 3; ++k) s.place[k] = symbolAt(e, k);
          s.target = static_cast<uint8_t>(target);
          s.symbol = symbolAt(e, target);
          s.top = p == Columns - 1;
          known[s.symbol] = true;
          done[e] = true;
          --left;
          progress = true;
        }
      }
      if (left == 0) break;
      // Guess the symbol that brings the most open sums down to one unknown
      // place; among equals, the one that occurs most often.
      int best = -1, bestScore = -1;
      for (int n = 1; n <= 9; ++n) {
        int sym = place[n][p];
        if (known[sym]) continue;
        int score = 0;
        for (int e = 0; e < 6; ++e) {
          if (done[e]) continue;
          int unknown = 0;
          for (int k = 0; k < 3; ++k) {
            int other = symbolAt(e, k);
            if (other != sym && !known[other]) ++unknown;
          }
          if (unknown <= 1) ++score;
        }
        score = score * 64 + occurrences[sym];
        if (score > bestScore) { bestScore = score; best = sym; }
      }
      Step& s = plan[planLength++];
      s.kind = Guess;
      s.symbol = static_cast<uint8_t>(best);
      known[best] = true;
    }
  }
  plan[planLength++].kind = Count;
  return true;
}

}  // namespace

uint32_t CountSolutions(const SymbolGrid& grid, uint32_t limit, SymbolAssignment* first) {
  if (limit == 0) return 0;
  Search search;
  if (!search.MakePlan(grid)) return 0;
  search.digitOf[Blank] = 0;
  search.limit = limit;
  search.firstOut = first;
  search.Run(0);
  return search.found;
}
