#include "rules/generator.h"

#include "platform/clock.h"
#include "rules/game_state.h"
#include "rules/solver.h"
#include "util/format.h"

uint32_t TaskAttempts = 0;

namespace {

// N1 = 999 or N2 = 999 lets N4, N5 or N6 end below 0; the grid would show such
// a number without its minus sign, as a different number.
bool HasNegativeNumber(const Puzzle& puzzle) {
  for (int i = 1; i <= 9; ++i) {
    if (puzzle.grid[i] < 0) return true;
  }
  return false;
}

// Judging compares the player's digits with ours, so a second solution would
// turn correct work into "wrong". Counted with a leading 0 allowed, so the
// task is unique however the player reads it.
bool HasOneSolution(const Puzzle& puzzle) { return CountSolutions(puzzle.text, 2) == 1; }

bool ClassSuits(Difficulty difficulty, Difficulty level) {
  return (level != Leicht && level != Schwer) || difficulty == level;
}

Puzzle CurrentPuzzle() {
  Puzzle puzzle;
  puzzle.grid = Grid;
  puzzle.text = GridText;
  puzzle.unusedDigits = UnusedDigits;
  return puzzle;
}

}  // namespace

void GenerateTask() {
  TaskAttempts = 0;
  for (;;) {
    Difficulty difficulty = GeneratePuzzle();
    ++TaskAttempts;
    if (!ClassSuits(difficulty, Level)) continue;
    const Puzzle puzzle = CurrentPuzzle();
    if (HasNegativeNumber(puzzle) || !HasOneSolution(puzzle)) continue;
    break;
  }
  ShuffleSymbols();
}

Difficulty GeneratePuzzle() {
  int16_t n1 = static_cast<int16_t>(Random(9000) + 999);
  int16_t n2 = static_cast<int16_t>(Random(9000) + 999);
  // Both shrink together while both are large; 2000 or less is never lowered.
  while (n1 + n2 > 9999) {
    if (n1 > 2000) n1 = static_cast<int16_t>(n1 - 1000);
    if (n2 > 2000) n2 = static_cast<int16_t>(n2 - 1000);
  }
  int16_t n4 = static_cast<int16_t>(Random(9999));
  while (n4 >= n1) n4 = static_cast<int16_t>(n4 - 1000);
  int16_t n5 = static_cast<int16_t>(Random(9999));
  while (n5 >= n2) n5 = static_cast<int16_t>(n5 - 1000);

  const Puzzle puzzle = MakePuzzle(n1, n2, n4, n5);
  SetPuzzle(puzzle);
  Difficulty difficulty = PuzzleClass(puzzle);
  GameState = Running;
  return difficulty;
}

Puzzle MakePuzzle(int16_t n1, int16_t n2, int16_t n4, int16_t n5) {
  Puzzle puzzle;
  auto& grid = puzzle.grid;
  grid[1] = n1;
  grid[2] = n2;
  grid[3] = static_cast<int16_t>(n1 + n2);
  grid[4] = n4;
  grid[5] = n5;
  grid[6] = static_cast<int16_t>(n4 + n5);
  grid[7] = static_cast<int16_t>(n1 - n4);
  grid[8] = static_cast<int16_t>(n2 - n5);
  grid[9] = static_cast<int16_t>(grid[3] - grid[6]);

  bool occurs[10] = {};
  for (int i = 1; i <= 9; ++i) {
    puzzle.text[i] = FormatNumber(grid[i], 4, 1, false);
    for (char c : puzzle.text[i].view()) {
      if (c >= '0' && c <= '9') occurs[c - '0'] = true;
    }
  }
  for (int d = 0; d < 10; ++d) {
    if (!occurs[d]) puzzle.unusedDigits += static_cast<char>('0' + d);
  }
  return puzzle;
}

void SetPuzzle(const Puzzle& puzzle) {
  Grid = puzzle.grid;
  for (int i = 1; i <= 9; ++i) GridText[i] = puzzle.text[i];
  UnusedDigits = puzzle.unusedDigits;
  SymbolCount = static_cast<uint8_t>(10 - UnusedDigits.size());
}

Difficulty ClassifyPuzzle() { return PuzzleClass(CurrentPuzzle()); }

Difficulty PuzzleClass(const Puzzle& puzzle) {
  auto big = [&](int i) { return puzzle.grid[i] >= 1000; };
  auto small = [&](int i) { return puzzle.grid[i] < 1000; };
  // A four-digit number beside two of at most three digits.
  bool carry = (big(3) && small(1) && small(2)) || (big(6) && small(4) && small(5)) ||
               (big(9) && small(7) && small(8)) || (big(1) && small(4) && small(5)) ||
               (big(2) && small(7) && small(8));
  // N3 and N9 are not looked at.
  bool zero = false;
  for (int i : {1, 2, 4, 5, 6, 7, 8}) {
    const ShortString<4>& text = puzzle.text[i];
    if (!text.empty() && text[text.size() - 1] == '0') zero = true;
  }
  if (carry && zero) return Leicht;
  if (!carry && !zero) return Schwer;
  return Normal;
}

bool PuzzleSuits(const Puzzle& puzzle, Difficulty level) {
  return ClassSuits(PuzzleClass(puzzle), level) && !HasNegativeNumber(puzzle) && HasOneSolution(puzzle);
}

void ShuffleSymbols() {
  SymbolDigits = "..........";
  int r = 0;
  for (char c = '9'; c >= '0'; --c) {
    r = Random(10);
    int at = r;
    if (SymbolDigits[at] != '.') {
      at = 0;
      while (SymbolDigits[at] != '.') ++at;
    }
    SymbolDigits[at] = c;
  }
  // The last draw also sets how far the text turns: m times by m - 1 places.
  int m = r + 1;
  for (int turn = 0; turn < m; ++turn) {
    ShortString<10> turned = SymbolDigits.view().substr(m - 1);
    turned += SymbolDigits.view().substr(0, m - 1);
    SymbolDigits = turned;
  }
}
