// The Game state: the program-wide variables through which every part of the
// game cooperates. One instance, alive from start to exit, read and written
// directly. Texts are fixed-capacity, numbers fixed-width.
//
// Numbering: Grid and GridText run 1..9 (N1 N2 N3 / N4 N5 N6 / N7 N8 N9, row by
// row) as the game counts them; their slot 0 is unused. SchemeRow runs 0..9,
// one row per symbol. Characters of a text are 0-based in code (text[k] is the
// game's character k + 1).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "util/short_string.h"

// Phases of a task (GameState). Only Running lets the clock tick and the
// scheme, the hints and "Pause" work.
enum TaskPhase : uint8_t {
  NoTask = 0,
  Running = 1,
  AllSet = 5,  // judging follows in the same operation
  Solved = 6,
  Failed = 7,
  SolutionShown = 9,
};

// The levels, named as the level button shows them. Their numbers index the
// high-score lists and are the digit TARN.HIS keeps.
enum Difficulty : uint8_t {
  Normal = 0,
  Leicht = 1,
  Schwer = 2,
};

constexpr std::string_view Title = "Tarnzahl";
// Indexed by Level.
constexpr std::array<std::string_view, 3> LevelName = {"Normal", "Leicht", "Schwer"};

// --- Settings -----------------------------------------------------------------
// The player's settings (kept in TARN.HIS) and the face colour of raised
// buttons; their load values below, their start values those of
// ResetToStartValues.
extern Difficulty Level;
extern bool SetSide;             // false: right button sets, left strikes
extern uint8_t SetButton;        // mouse-button code: 1 left, 2 right
extern uint8_t StrikeButton;     // always the other button
extern uint8_t SymbolSet;        // 0, 1 pictures of TARN.IMG; 2 letters; 3 circles
extern uint8_t BackgroundColor;  // colour 0..15 of the checkerboard
extern ShortString<10> LastName;
extern bool SoundOn;             // false at load; the start-up sets it to true
extern uint8_t FaceColor;        // 0 at load, 7 from the start-up; 4 while a red panel is drawn

// --- Puzzle -------------------------------------------------------------------
extern std::array<int16_t, 10> Grid;          // [1..9]
// [1..9]; per cell: blank (no digit), "0".."9" a hidden digit, "A".."J" a digit
// shown in place of its symbol, "-" a minus sign.
extern std::array<ShortString<4>, 10> GridText;
extern ShortString<10> SymbolDigits;          // [k]: the digit symbol k stands for
extern ShortString<10> UnusedDigits;          // ascending; digits in no number
extern uint8_t SymbolCount;                   // 10 - UnusedDigits.size()
// The level the task was made for (Level may change during it); its code keeps it.
extern Difficulty TaskLevel;

// --- Progress -----------------------------------------------------------------
extern TaskPhase GameState;
extern std::array<ShortString<10>, 10> SchemeRow;  // [k][d]: digit char or "." when struck
extern ShortString<10> Assignment;                 // [k]: digit set for symbol k, or "."
extern uint8_t LastPercent;                        // 0..100, last drawn on its gauge

// --- Score and clock ------------------------------------------------------------
extern int16_t Points;
extern int16_t Seconds;
extern uint8_t TickCost;       // 30 Leicht, 10 Schwer, 20 Normal
extern bool ScoringActive;
extern int32_t NextTick;       // seconds since midnight, 0..86399

// --- Input and control ------------------------------------------------------------
extern bool QuitRequested;

// The player's settings as one record: what TARN.HIS keeps of them.
struct PlayerSettings {
  Difficulty Level;
  bool SetSide;
  uint8_t SymbolSet;
  bool SoundOn;
  uint8_t BackgroundColor;
  ShortString<10> LastName;
};
PlayerSettings CurrentSettings();
// Takes the settings over; with SetSide the left button sets and the right
// strikes (without it the buttons stay as they are).
void ApplySettings(const PlayerSettings& settings);

// The settings and the progress as the start-up sets them before TARN.HIS
// is read: the Leicht level, the right button sets, circles, sound on, the
// blue checkerboard, no name, no task.
void ResetToStartValues();
