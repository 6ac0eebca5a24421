// TARN.HIS: the player's settings and the three Top Ten lists, read once at
// start-up and written once at a normal end. What the player is told about
// it is the caller's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/game_state.h"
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

// What reading the file came to; the caller tells the player.
enum class HighScoreRead : uint8_t {
  Whole,     // the lists and SettingsRecord as the file holds them (in its first 1054 bytes)
  NotFound,  // no regular file of that name could be opened: the start values stand
  Invalid,   // not whole: the start values, and only the lists that can be trusted
};

// A file counts as whole when its first 1054 bytes have every field
// plausible, whatever stands behind them; any other gives what can be
// trusted of it. A file that is not
// whole, or is longer than 1054 bytes, is kept under a backup name of its
// own before the first save replaces it.
HighScoreRead ReadHighScoreFile();
// The player's settings that a whole file's settings record gives, over
// start: a setting the record holds beyond its range keeps start's. The
// store writes no setting itself: the caller takes them over.
PlayerSettings SettingsOf(const ScoreRecord& record, const PlayerSettings& start);
// Whether these bytes are a whole file, as ReadHighScoreFile judges one: for
// a file offered from elsewhere (the page's "TARN.HIS laden") before it
// replaces anything.
bool HighScoreBytesWhole(const uint8_t* bytes, std::size_t size);
// Whether a save can succeed: asked before the player is told to wait, and
// with nothing left behind while that notice stands.
bool HighScoreFileWritable();
// Replaces the file beside itself, or writes it in place where its folder
// takes no new file; a file the player may not write is left as it is.
// Draws nothing, so an end that can no longer draw (the display gone) writes
// it too; false when it could not be written.
bool WriteHighScoreFile();
// Empties the list of the current Level.
void ClearHighScoreList();
// Places Points and Seconds of the finished task in the current Level's list:
// the rank 1..10, or 0 when the result does not beat any place.
uint8_t InsertScore();

// The bytes of one record, and back. A length byte above the field's capacity
// is taken as the capacity.
void PackScoreRecord(const ScoreRecord& record, uint8_t bytes[ScoreRecordBytes]);
ScoreRecord UnpackScoreRecord(const uint8_t bytes[ScoreRecordBytes]);
