// A running task as a record of bytes, for a face whose program may be ended
// without notice (the page's tab discarded or closed): kept beside TARN.HIS
// when that may happen, taken back at the next start, which opens on the
// pause screen of the task.
//
// The record, 190 bytes, every number little-endian:
//   0   "TARN" and the version 1
//   5   Grid[1..9], signed 16-bit each
//   23  GridText[1..9], 4 characters each
//   59  SymbolDigits, 10 characters
//   69  Assignment, 10 characters
//   79  SchemeRow[0..9], 10 characters each
//   179 Points, signed 16-bit
//   181 Seconds, signed 16-bit
//   183 TickCost
//   184 ScoringActive, 0 or 1
//   185 LastPercent
//   186 CRC-32 (that of zlib) of bytes 0 to 185, 32-bit
// UnusedDigits and SymbolCount follow from the numbers; the phase is Running.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t TaskRecordBytes = 190;

// The record of the task in the Game state; it must be Running.
std::vector<uint8_t> PackTaskRecord();
// Takes a record into the Game state, the phase Running, when it is whole and
// describes a task this game could be in the middle of: the version, the
// check sum, the sums of the numbers, the symbols and the scheme agreeing with
// each other, the points, seconds and costs in their ranges, the task not yet
// complete. Anything else is refused and the Game state left as it was.
bool UnpackTaskRecord(const std::vector<uint8_t>& record);

// The program may be ended at any moment from here on: the face keeps the
// record of a running task, and drops the one it kept when no task runs or
// the game is ending.
void KeepTaskForNextStart();
// At the start: a task kept by the face is taken back, its main screen drawn
// with the points and seconds it had, and the pause shown until the player
// goes on. A kept record that is refused is dropped. False when no task came
// back (the main screen is still to be drawn).
bool ResumeKeptTask();
