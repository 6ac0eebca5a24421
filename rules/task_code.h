// The code of a task: the task itself, not a seed, so that it means the same
// task in every version and build. It holds the level, the four free numbers
// (N1, N2, N4, N5; the other five follow from them) and which symbol stands
// for which digit, packed into 15 characters of an alphabet without 0, O, 1,
// I and L, with a check character: "K7M3-ABCD-EFGH-JKMN". It is read in upper
// or lower case, with or without the dashes and blanks between the groups.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_state.h"
#include "util/short_string.h"

// Everything a task shows.
struct CodedTask {
  Difficulty level = Normal;
  int16_t n1 = 0, n2 = 0, n4 = 0, n5 = 0;
  ShortString<10> symbolDigits;  // as SymbolDigits
  bool operator==(const CodedTask&) const = default;
};

// The 31 characters of a code, in the order of their values.
inline constexpr std::string_view TaskCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// Characters of a code without its dashes, and with them.
inline constexpr std::size_t TaskCodeLength = 16;
using TaskCodeText = ShortString<19>;

// The code of a task of the game's shape (N1, N2 at least 999, N1 + N2 at most
// 9999, 0 <= N4 < N1, 0 <= N5 < N2, SymbolDigits a permutation).
TaskCodeText TaskCode(const CodedTask& task);
// The task in the Game state, at the level it was made for.
CodedTask CurrentTask();
// The coded task into the Game state, as GenerateTask leaves it: the Puzzle,
// SymbolDigits, TaskLevel and GameState Running.
void SetCodedTask(const CodedTask& task);

// Whether the task is of the game's shape and one the generator would make
// at its level: only then has it a code.
bool TaskHasCode(const CodedTask& task);
// A task taken back from a kept record, which holds the cost of its ticks
// but not its level: TaskLevel becomes the level of that cost when the task
// suits it (else Normal, which takes every class), and its code is returned,
// or none (empty) for a task the generator would not make.
TaskCodeText CodeOfTakenBackTask();

// What reading a code found wrong.
enum class TaskCodeFault : uint8_t {
  None,
  Empty,         // nothing but dashes and blanks
  BadCharacter,  // a character that no code holds
  WrongLength,   // not 16 characters
  CheckFails,    // the check character does not fit: a typo
  NoTask,        // well written, but no task of the game's shape
  OtherLevel,    // a task whose class does not suit its level
  NotUnique,     // a task with more than one solution
};

struct TaskCodeReading {
  TaskCodeFault fault = TaskCodeFault::None;
  CodedTask task;             // when fault is None
  unsigned char bad = 0;      // BadCharacter: the character as typed
  std::size_t length = 0;     // the characters counted, without dashes and blanks
};

// Reads a typed code (ASCII, or the code-page-437 bytes of the game's text
// entry) and checks that it is a task the game could have made at its level.
TaskCodeReading ReadTaskCode(std::string_view typed);
// What went wrong, in two lines of German (UTF-8), for the player; empty
// lines when nothing did.
std::array<std::string, 2> TaskCodeFaultText(const TaskCodeReading& reading);
