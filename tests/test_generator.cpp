#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/bench.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "rules/solver.h"
#include "util/format.h"

namespace {

// Draws that make GeneratePuzzle come out with the given N1, N2, N4 and N5,
// when no lowering takes place (N1 = draw + 999).
std::vector<uint16_t> DrawsFor(int n1, int n2, int n4, int n5) {
  return {static_cast<uint16_t>(n1 - 999), static_cast<uint16_t>(n2 - 999),
          static_cast<uint16_t>(n4), static_cast<uint16_t>(n5)};
}

std::vector<uint16_t> Join(std::initializer_list<std::vector<uint16_t>> parts) {
  std::vector<uint16_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A number of the grid as its text shows it: right-aligned in four characters.
std::string Width4(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", n);
  return text;
}

// N1 to N9 of a grid built from N1, N2, N4 and N5: N3 = N1 + N2, N6 = N4 + N5,
// N7 = N1 - N4, N8 = N2 - N5 and N9 = N3 - N6.
std::array<int, 9> GridOf(int n1, int n2, int n4, int n5) {
  return {n1, n2, n1 + n2, n4, n5, n4 + n5, n1 - n4, n2 - n5, n1 + n2 - n4 - n5};
}

std::array<int, 9> GridNow() {
  std::array<int, 9> g{};
  for (int i = 1; i <= 9; ++i) g[i - 1] = Grid[i];
  return g;
}

// Three puzzles as draws, one of each difficulty class (1, 2, 0); each has
// exactly one solution.
const std::vector<uint16_t> ClassOne = DrawsFor(4321, 2345, 3890, 1702);
const std::vector<uint16_t> ClassTwo = DrawsFor(4321, 2345, 1234, 1111);
const std::vector<uint16_t> ClassZero = DrawsFor(4500, 2500, 1200, 1200);
// 3800 + 1553 = 5353, 3490 + 1017 = 4507, 310 + 536 = 846, class 1: also solved
// with 6 and 7 exchanged, among others.
const std::vector<uint16_t> TwoWays = DrawsFor(3800, 1553, 3490, 1017);
const std::vector<uint16_t> TenZeros(10, 0);

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    savedLevel = Level;
    savedState = GameState;
  }
  void TearDown() override {
    Level = savedLevel;
    GameState = savedState;
  }
  Difficulty savedLevel = Normal;
  TaskPhase savedState = NoTask;
};

struct PuzzleCase {
  const char* what;
  std::vector<uint16_t> draws;
  std::array<int, 4> numbers;  // N1, N2, N4 and N5: the grid follows from them
  const char* unused;
  uint8_t difficulty;
};

TEST_F(Generator, GeneratePuzzleFromInjectedDraws) {
  const PuzzleCase cases[] = {
      {"both tests hold (N4 ends in 0)", {3322, 1346, 3890, 1702}, {4321, 2345, 3890, 1702}, "", 1},
      {"neither test holds", {3322, 1346, 1234, 1111}, {4321, 2345, 1234, 1111}, "9", 2},
      {"carry by N2 beside N7 and N8", {5001, 2001, 5999, 2999}, {6000, 3000, 5999, 2999}, "47", 1},
      {"zero test only", {3501, 1501, 1200, 1200}, {4500, 2500, 1200, 1200}, "89", 0},
      {"9000 and 9000 lowered in five passes", {8001, 8001, 100, 200}, {4000, 4000, 100, 200}, "56", 1},
      {"9000 beside 1200 lowered once", {8001, 201, 5000, 700}, {8000, 1200, 5000, 700}, "46", 0},
      {"N4 of 5000 lowered below N1 = 1500", {501, 2001, 5000, 700}, {1500, 3000, 1000, 700}, "69", 0},
      {"N4 of 700 stays", {501, 2001, 700, 700}, {1500, 3000, 700, 700}, "69", 1},
      {"N1 = 999 lets N4 end at -1", {0, 1001, 999, 500}, {999, 2000, -1, 500}, "3678", 0},
      {"N1 = N2 = 999: N6 = -2", {0, 0, 999, 999}, {999, 999, -1, -1}, "34567", 1},
  };
  for (const PuzzleCase& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    bench::QueueDraws(c.draws);
    bench::QueueDraws({7});  // must stay: an attempt takes four draws
    GameState = NoTask;
    EXPECT_EQ(GeneratePuzzle(), c.difficulty);
    EXPECT_EQ(bench::QueuedDraws(), 1u);
    const auto grid = GridOf(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3]);
    EXPECT_EQ(GridNow(), grid);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(GridText[i].str(), Width4(grid[i - 1])) << "N" << i;
    EXPECT_EQ(UnusedDigits.str(), c.unused);
    EXPECT_EQ(SymbolCount, 10 - std::string(c.unused).size());
    EXPECT_EQ(GameState, Running);
  }
}

// Puts a grid built from N1, N2, N4 and N5 into Grid and GridText.
void SetGrid(int n1, int n2, int n4, int n5) {
  const auto g = GridOf(n1, n2, n4, n5);
  for (int i = 1; i <= 9; ++i) {
    Grid[i] = static_cast<int16_t>(g[i - 1]);
    GridText[i] = FormatNumber(g[i - 1], 4, 1, false);
  }
}

TEST_F(Generator, ClassifyPuzzleTestsEachConditionOnItsOwn) {
  struct Case { const char* what; int n1, n2, n4, n5; uint8_t difficulty; };
  const Case cases[] = {
      // Each carry condition alone, no units digit 0: class 0.
      {"N3 beside N1, N2", 669, 622, 541, 248, 0},
      {"N6 beside N4, N5", 912, 5969, 804, 625, 0},
      {"N9 beside N7, N8", 3436, 728, 2907, 167, 0},
      {"N1 beside N4, N5", 1882, 3016, 599, 399, 0},
      {"N2 beside N7, N8", 1926, 5548, 1821, 5436, 0},
      // All numbers of four digits (no carry), one units digit 0: class 0 for the
      // seven numbers looked at, class 2 for N3 and N9.
      {"N1 ends in 0", 4590, 5353, 2653, 3364, 0},
      {"N2 ends in 0", 5486, 3760, 4208, 1906, 0},
      {"N4 ends in 0", 5324, 4045, 1500, 3021, 0},
      {"N5 ends in 0", 3083, 5033, 1815, 1780, 0},
      {"N6 ends in 0", 6336, 3075, 5007, 2063, 0},
      {"N7 ends in 0", 3771, 5157, 1701, 2058, 0},
      {"N8 ends in 0", 4785, 4559, 3314, 2039, 0},
      {"only N3 ends in 0", 3801, 5469, 2312, 1384, 2},
      {"only N9 ends in 0", 4548, 3404, 2253, 1979, 2},
  };
  for (const Case& c : cases) {
    SetGrid(c.n1, c.n2, c.n4, c.n5);
    EXPECT_EQ(ClassifyPuzzle(), c.difficulty) << c.what;
  }
}

TEST_F(Generator, ShuffleSymbolsFromInjectedDraws) {
  struct Case { std::vector<uint16_t> draws; const char* expected; };
  const Case cases[] = {
      // Filled as 8749352106; m = 3 turns it left by 2 three times.
      {{3, 3, 0, 9, 5, 5, 1, 2, 7, 2}, "2106874935"},
      // Same filling; m = 5: five turns by 4 come round to the start.
      {{3, 3, 0, 9, 5, 5, 1, 2, 7, 4}, "8749352106"},
      {std::vector<uint16_t>(10, 0), "9876543210"},
      {std::vector<uint16_t>(10, 9), "8765432109"},
  };
  for (const Case& c : cases) {
    bench::Reset();
    bench::QueueDraws(c.draws);
    bench::QueueDraws({5});
    ShuffleSymbols();
    EXPECT_EQ(SymbolDigits.str(), c.expected);
    EXPECT_EQ(bench::QueuedDraws(), 1u);
  }
}

TEST_F(Generator, LevelZeroTakesTheFirstPuzzleWhateverItsClass) {
  for (const auto* draws : {&ClassOne, &ClassTwo, &ClassZero}) {
    bench::Reset();
    Level = Normal;
    bench::QueueDraws(Join({*draws, TenZeros, {5}}));
    GenerateTask();
    EXPECT_EQ(TaskAttempts, 1u);
    EXPECT_EQ(Grid[1], (*draws)[0] + 999);
    EXPECT_EQ(Grid[4], (*draws)[2]);
    EXPECT_EQ(SymbolDigits.str(), "9876543210");  // the ten shuffle draws came last
    EXPECT_EQ(bench::QueuedDraws(), 1u);
    EXPECT_EQ(GameState, Running);
  }
}

TEST_F(Generator, LevelsOneAndTwoDrawUntilTheClassMatches) {
  struct Case { Difficulty level; std::vector<uint16_t> draws; const std::vector<uint16_t>* accepted; };
  const Case cases[] = {
      {Leicht, Join({ClassTwo, ClassZero, ClassOne}), &ClassOne},
      {Schwer, Join({ClassOne, ClassZero, ClassTwo}), &ClassTwo},
  };
  for (const Case& c : cases) {
    bench::Reset();
    Level = c.level;
    bench::QueueDraws(Join({c.draws, TenZeros}));
    GenerateTask();
    EXPECT_EQ(TaskAttempts, 3u) << "level " << int(c.level);
    EXPECT_EQ(Grid[5], (*c.accepted)[3]);
    EXPECT_EQ(ClassifyPuzzle(), c.level);
    EXPECT_EQ(SymbolDigits.str(), "9876543210");
    EXPECT_EQ(bench::QueuedDraws(), 0u);
  }
}

TEST_F(Generator, APuzzleWithTwoSolutionsIsDrawnAgainAtEveryLevel) {
  for (Difficulty level : {Normal, Leicht}) {  // the puzzle is of class Leicht
    bench::Reset();
    Level = level;
    bench::QueueDraws(Join({TwoWays, ClassOne, TenZeros}));
    GenerateTask();
    EXPECT_EQ(TaskAttempts, 2u) << "level " << level;
    EXPECT_EQ(Grid[1], 4321);
    EXPECT_EQ(bench::QueuedDraws(), 0u);
  }
}

TEST_F(Generator, APuzzleWithANegativeNumberIsDrawnAgain) {
  struct Case { Difficulty level; std::vector<uint16_t> negative; };
  const Case cases[] = {
      {Normal, {0, 1001, 999, 500}},  // N4 = -1, class 0
      {Leicht, {0, 0, 999, 999}},     // N4 = N5 = -1, N6 = -2, class 1
      {Leicht, {1001, 0, 500, 999}},  // N5 = -1, class 1
  };
  for (const Case& c : cases) {
    bench::Reset();
    Level = c.level;
    bench::QueueDraws(Join({c.negative, ClassOne, TenZeros}));
    GenerateTask();
    EXPECT_EQ(TaskAttempts, 2u);
    EXPECT_EQ(Grid[1], 4321);
  }
}

TEST_F(Generator, EveryGeneratedTaskIsSound) {
  for (Difficulty level : {Normal, Leicht, Schwer}) {
    Level = level;
    for (int n = 0; n < 1000; ++n) {
      SCOPED_TRACE("level " + std::to_string(level) + ", task " + std::to_string(n));
      GenerateTask();
      const auto& g = Grid;
      ASSERT_EQ(g[1] + g[2], g[3]);
      ASSERT_EQ(g[4] + g[5], g[6]);
      ASSERT_EQ(g[7] + g[8], g[9]);
      ASSERT_EQ(g[1] - g[4], g[7]);
      ASSERT_EQ(g[2] - g[5], g[8]);
      ASSERT_EQ(g[3] - g[6], g[9]);

      bool occurs[10] = {};
      for (int i = 1; i <= 9; ++i) {
        ASSERT_GE(g[i], 0);
        ASSERT_LE(g[i], 9999);
        const std::string text = GridText[i].str();
        ASSERT_EQ(text.size(), 4u);
        // Right-aligned: blanks, then the digits of the number with no leading 0.
        const std::size_t first = text.find_first_not_of(' ');
        ASSERT_NE(first, std::string::npos);
        ASSERT_EQ(text.substr(first), std::to_string(g[i]));
        for (char c : text) {
          if (c != ' ') occurs[c - '0'] = true;
        }
      }
      std::string unused;
      for (int d = 0; d < 10; ++d) {
        if (!occurs[d]) unused += static_cast<char>('0' + d);
      }
      ASSERT_EQ(UnusedDigits.str(), unused);
      ASSERT_EQ(SymbolCount + UnusedDigits.size(), 10u);

      std::string digits = SymbolDigits.str();
      std::sort(digits.begin(), digits.end());
      ASSERT_EQ(digits, "0123456789");

      if (level != 0) {
        ASSERT_EQ(ClassifyPuzzle(), level);
      }
      ASSERT_EQ(GameState, Running);
      // As the player sees it: symbol k (the letter A + k) in every cell of its
      // digit. The one solution gives each symbol its digit of SymbolDigits.
      SymbolGrid shown;
      for (int i = 1; i <= 9; ++i) {
        shown[i] = GridText[i];
        for (std::size_t j = 0; j < shown[i].size(); ++j) {
          if (shown[i][j] != ' ') {
            shown[i][j] = static_cast<char>('A' + SymbolDigits.view().find(shown[i][j]));
          }
        }
      }
      SymbolAssignment solution;
      ASSERT_EQ(CountSolutions(shown, UINT32_MAX, &solution), 1u);
      for (std::size_t s = 0; s < solution.symbols.size(); ++s) {
        ASSERT_EQ(solution.digits[s], SymbolDigits[solution.symbols[s] - 'A']);
      }
    }
  }
}

}  // namespace
