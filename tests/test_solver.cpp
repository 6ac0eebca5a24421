#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/bench.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "rules/solver.h"
#include "util/format.h"

namespace {

constexpr int Sums[6][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {4, 7, 1}, {5, 8, 2}, {6, 9, 3}};

// The symbols of a grid in the order they first occur.
std::string SymbolsOf(const SymbolGrid& grid) {
  std::string symbols;
  for (int n = 1; n <= 9; ++n) {
    for (char c : grid[n].view()) {
      if (c != ' ' && symbols.find(c) == std::string::npos) symbols += c;
    }
  }
  return symbols;
}

// The value of number n when symbols[i] stands for digits[i].
int64_t ValueOf(const SymbolGrid& grid, int n, const std::string& symbols, const int* digits) {
  int64_t value = 0;
  for (char c : grid[n].view()) {
    value = value * 10 + (c == ' ' ? 0 : digits[symbols.find(c)]);
  }
  return value;
}

// Tries every assignment of different digits: every ordering of the ten
// digits, the symbols taking the first ones (the rest kept in ascending order,
// so that each assignment is counted once).
uint32_t CountByTryingAll(const SymbolGrid& grid) {
  const std::string symbols = SymbolsOf(grid);
  const int n = static_cast<int>(symbols.size());
  if (n > 10) return 0;
  // Each sum as a weight per symbol: a + b - c = 0.
  int64_t weight[6][10] = {};
  for (int e = 0; e < 6; ++e) {
    for (int k = 0; k < 3; ++k) {
      const auto& text = grid[Sums[e][k]];
      int64_t place = 1;
      for (std::size_t j = text.size(); j-- > 0; place *= 10) {
        if (text[j] == ' ') continue;
        weight[e][symbols.find(text[j])] += k == 2 ? -place : place;
      }
    }
  }
  int digits[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  uint32_t count = 0;
  do {
    if (!std::is_sorted(digits + n, digits + 10)) continue;
    bool holds = true;
    for (int e = 0; e < 6 && holds; ++e) {
      int64_t total = 0;
      for (int i = 0; i < n; ++i) total += weight[e][i] * digits[i];
      holds = total == 0;
    }
    if (holds) ++count;
  } while (std::next_permutation(digits, digits + 10));
  return count;
}

// All six sums hold under the assignment, and the digits are different.
bool Solves(const SymbolGrid& grid, const SymbolAssignment& a) {
  if (a.symbols.view() != SymbolsOf(grid) || a.digits.size() != a.symbols.size()) return false;
  int digits[10];
  for (std::size_t i = 0; i < a.digits.size(); ++i) {
    digits[i] = a.digits[i] - '0';
    if (a.digits.view().find(a.digits[i]) != i) return false;
  }
  for (const auto& s : Sums) {
    if (ValueOf(grid, s[0], a.symbols.str(), digits) + ValueOf(grid, s[1], a.symbols.str(), digits) !=
        ValueOf(grid, s[2], a.symbols.str(), digits))
      return false;
  }
  return true;
}

SymbolGrid GridOf(int n1, int n2, int n4, int n5) {
  const int g[10] = {0, n1, n2, n1 + n2, n4, n5, n4 + n5, n1 - n4, n2 - n5, n1 + n2 - n4 - n5};
  SymbolGrid grid;
  for (int i = 1; i <= 9; ++i) grid[i] = FormatNumber(g[i], 4, 1, false);
  return grid;
}

// The same grid with its characters renamed (digit d becomes names[d]).
SymbolGrid Renamed(SymbolGrid grid, const char* names) {
  for (int i = 1; i <= 9; ++i) {
    for (std::size_t j = 0; j < grid[i].size(); ++j) {
      if (grid[i][j] != ' ') grid[i][j] = names[grid[i][j] - '0'];
    }
  }
  return grid;
}

TEST(Solver, TheGeneratorsExamplesHaveOneSolutionEach) {
  const SymbolGrid grids[] = {GridOf(4321, 2345, 3890, 1702), GridOf(4321, 2345, 1234, 1111),
                              GridOf(6000, 3000, 5999, 2999), GridOf(4500, 2500, 1200, 1200)};
  for (const SymbolGrid& grid : grids) {
    SymbolAssignment found;
    EXPECT_EQ(CountSolutions(grid, UINT32_MAX, &found), 1u) << grid[1].str();
    // The digits as written are the solution: every symbol stands for itself.
    EXPECT_EQ(found.digits.view(), found.symbols.view());
  }
}

TEST(Solver, FindsEverySolutionOfATaskWithSeveral) {
  // 3800 + 1553 = 5353, 3490 + 1017 = 4507, 310 + 536 = 846 also holds with 6
  // and 7 exchanged (1016, 4506, 537, 847), and in two more ways.
  const SymbolGrid grid = GridOf(3800, 1553, 3490, 1017);
  SymbolAssignment found;
  EXPECT_EQ(CountSolutions(grid, UINT32_MAX, &found), 4u);
  EXPECT_TRUE(Solves(grid, found));
  EXPECT_EQ(CountByTryingAll(grid), 4u);
  EXPECT_EQ(CountSolutions(grid, 2), 2u);  // stops at the limit
  EXPECT_EQ(CountSolutions(grid, 1), 1u);
  // Only the symbols matter, not which characters they are.
  EXPECT_EQ(CountSolutions(Renamed(grid, "QWERTZUIOP")), 4u);
}

TEST(Solver, CountsASolutionWithALeadingZero) {
  // 4955 + 2162 = 7117, 4296 + 1326 = 5622, 659 + 836 = 1495: no digit 0. With
  // a symbol in front of 659 the task stays solvable, that symbol being 0.
  SymbolGrid grid = GridOf(4955, 2162, 4296, 1326);
  ASSERT_EQ(CountSolutions(grid), 1u);
  grid[7] = "Z659";
  SymbolAssignment found;
  EXPECT_EQ(CountSolutions(grid, UINT32_MAX, &found), 1u);
  EXPECT_EQ(found.digits[found.symbols.view().find('Z')], '0');
}

TEST(Solver, GridsWithoutSolution) {
  SymbolGrid altered = GridOf(4321, 2345, 3890, 1702);
  altered[9] = " 999";  // was 1074
  EXPECT_EQ(CountSolutions(altered), 0u);
  EXPECT_EQ(CountByTryingAll(altered), 0u);

  // The digits as written hold every sum but N1 + N2 and N6 + N9 only with a
  // carry out of the thousands: 7521 + 4368 = 11889.
  const SymbolGrid pastFourDigits[] = {
      {"", "7521", "4368", "1889", "3104", "2233", "5337", "4417", "2135", "6552"},
      {"", "4930", "5709", " 639", "1613", " 313", "1926", "3317", "5396", "8713"},
  };
  for (const SymbolGrid& grid : pastFourDigits) {
    EXPECT_EQ(CountSolutions(grid), 0u) << grid[1].str();
    EXPECT_EQ(CountByTryingAll(grid), 0u);
  }

  SymbolGrid eleven = {"", "ABCD", "EFGH", "IJKA", "   A", "   A", "   A", "   A", "   A", "   A"};
  EXPECT_EQ(CountSolutions(eleven), 0u);

  EXPECT_EQ(CountSolutions(GridOf(4321, 2345, 3890, 1702), 0), 0u);
}

TEST(Solver, AgreesWithTryingEveryAssignment) {
  // Generated puzzles of every kind: several with one solution, some with more.
  bench::Reset();
  const TaskPhase savedState = GameState;
  std::vector<SymbolGrid> unique, several;
  while (unique.size() < 6 || several.size() < 4) {
    GeneratePuzzle();
    if (std::any_of(Grid.begin() + 1, Grid.end(), [](int16_t v) { return v < 0; })) continue;
    uint32_t count = CountSolutions(GridText, 2);
    if (count == 1 && unique.size() < 6) unique.push_back(GridText);
    if (count > 1 && several.size() < 4) several.push_back(GridText);
  }
  for (const auto* set : {&unique, &several}) {
    for (const SymbolGrid& grid : *set) {
      SymbolAssignment found;
      const uint32_t count = CountSolutions(grid, UINT32_MAX, &found);
      EXPECT_EQ(count, CountByTryingAll(grid)) << grid[1].str() << " + " << grid[2].str();
      EXPECT_TRUE(Solves(grid, found));
    }
  }
  GameState = savedState;
}

}  // namespace
