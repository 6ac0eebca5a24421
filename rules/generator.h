// Makes the Puzzle of a new task: nine numbers whose rows add up and whose
// columns subtract, their texts, the unused digits, the difficulty class and
// the symbols' digits. Writes Grid, GridText, UnusedDigits, SymbolCount,
// SymbolDigits and GameState; draws nothing.
#pragma once
#include <array>
#include <cstdint>

#include "rules/game_state.h"
#include "rules/solver.h"

// A Puzzle whose class suits Level (any class at Normal), with no negative
// number and exactly one solution; then the symbols are shuffled.
void GenerateTask();

// One attempt: four draws (N1, N2, N4, N5). Fills Grid, GridText,
// UnusedDigits and SymbolCount, sets GameState to Running and returns the
// difficulty class, the level it suits.
Difficulty GeneratePuzzle();

// The class of the Puzzle in Grid and GridText: Leicht when the carry test
// and the zero test both hold, Schwer when neither does, Normal otherwise.
Difficulty ClassifyPuzzle();

// Ten draws, one for each digit from 9 down to 0; fills SymbolDigits.
void ShuffleSymbols();

// A Puzzle of its own, apart from the Game state: what N1, N2, N4 and N5 make.
struct Puzzle {
  std::array<int16_t, 10> grid{};  // [1..9], as Grid
  SymbolGrid text;                 // [1..9], as GridText
  ShortString<10> unusedDigits;
};
// The Puzzle of the four free numbers, the other five worked out from them.
Puzzle MakePuzzle(int16_t n1, int16_t n2, int16_t n4, int16_t n5);
// Its difficulty class, as ClassifyPuzzle tells it.
Difficulty PuzzleClass(const Puzzle& puzzle);
// Whether GenerateTask would accept the Puzzle at level: its class suits the
// level, no number is negative, and it has exactly one solution.
bool PuzzleSuits(const Puzzle& puzzle, Difficulty level);
// The Puzzle into the Game state: Grid, GridText, UnusedDigits, SymbolCount.
void SetPuzzle(const Puzzle& puzzle);

// How many attempts the last GenerateTask made (for the benchmark and tests).
extern uint32_t TaskAttempts;
