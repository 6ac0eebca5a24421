// TARN.HIS: the player's settings and the three Top Ten lists, read once at
// start-up and written once at a normal end.
#pragma once
#include <array>
#include <cstdint>

#include "util/short_string.h"

// One place of a Top Ten list; in the file 34 bytes: the name as a length byte
// and 20 characters, the date as a length byte and 8 characters, then points
// and seconds as signed 16-bit little-endian words. Record 0 of the file holds
// the settings in the same shape.
struct ScoreRecord {
  ShortString<20> Name;
  ShortString<8> Date;
  int16_t Points = 0;
  int16_t Seconds = 0;
};

constexpr int ScoreRecordBytes = 34;
constexpr int HighScoreRecords = 31;  // the settings, then 3 lists of 10
constexpr int HighScoreFileBytes = ScoreRecordBytes * HighScoreRecords;

// [Level][rank 1..10]; slot 0 of each list is unused.
using HighScoreList = std::array<ScoreRecord, 11>;
extern std::array<HighScoreList, 3> HighScoreLists;

// The settings record as last read (its points field is written back as it
// was read: another writer's value survives).
extern ScoreRecord SettingsRecord;

// A file counts as whole only at exactly 1054 bytes with every field
// plausible; any other gets the notice, gives what can be trusted of it, and
// is kept under a backup name of its own before the first save replaces it.
void LoadHighScoreFile();
// Replaces the file beside itself, or writes it in place where its folder
// takes no new file; a file the player may not write is left as it is.
void SaveHighScoreFile();
// The same file without a word on the screen, for an end that can no longer
// draw (the display gone); false when it could not be written.
bool WriteHighScoreFile();
// Empties the list of the current Level.
void ClearHighScoreList();

// The bytes of one record, and back. A length byte above the field's capacity
// is taken as the capacity.
void PackScoreRecord(const ScoreRecord& record, uint8_t bytes[ScoreRecordBytes]);
ScoreRecord UnpackScoreRecord(const uint8_t bytes[ScoreRecordBytes]);
