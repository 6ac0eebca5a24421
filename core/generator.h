// Makes the Puzzle of a new task: nine numbers whose rows add up and whose
// columns subtract, their texts, the unused digits, the difficulty class and
// the symbols' digits. Writes Grid, GridText, UnusedDigits, SymbolCount,
// SymbolDigits and GameState; draws nothing.
#pragma once
#include <cstdint>

#include "core/game_state.h"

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

// How many attempts the last GenerateTask made (for the benchmark and tests).
extern uint32_t TaskAttempts;
