// Fuzzes what the game reads from TARN.HIS: any bytes must load without
// touching memory outside the records, a file not as the game writes it must
// be kept byte for byte, and what a save writes must count as whole, load
// again to the very same state and save again to the very same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rules/game_state.h"
#include "store/high_scores.h"
#include "tests/start_state.h"
#include "tests/temp_dir.h"
#include "ui/tones.h"

namespace {

struct State {
  uint8_t level, setButton, strikeButton, symbolSet, colour;
  bool setSide, soundOn;
  std::string lastName;
  int16_t settingsPoints;
  uint8_t lists[3 * 10 * ScoreRecordBytes];
};

State Capture() {
  State s{Level, SetButton, StrikeButton, SymbolSet, BackgroundColor, SetSide, SoundOn,
          LastName.str(), SettingsRecord.Points, {}};
  for (int level = 0; level < 3; ++level)
    for (int rank = 1; rank <= 10; ++rank)
      PackScoreRecord(HighScoreLists[level][rank], s.lists + (level * 10 + rank - 1) * ScoreRecordBytes);
  return s;
}

bool Same(const State& a, const State& b) {
  return a.level == b.level && a.setButton == b.setButton && a.strikeButton == b.strikeButton &&
         a.symbolSet == b.symbolSet && a.colour == b.colour && a.setSide == b.setSide &&
         a.soundOn == b.soundOn && a.lastName == b.lastName && a.settingsPoints == b.settingsPoints &&
         std::memcmp(a.lists, b.lists, sizeof a.lists) == 0;
}

// The file read, and the settings of a whole one taken over, as the start does.
HighScoreRead ReadAndApply() {
  LastName = "";
  const HighScoreRead read = ReadHighScoreFile();
  if (read == HighScoreRead::Whole) ApplySettings(SettingsOf(SettingsRecord, CurrentSettings()));
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    // In memory where there is such a place: every save flushes to the disk.
    char dir[] = "/dev/shm/tarn_fuzz_his_XXXXXX";
    if (access("/dev/shm", W_OK) != 0) std::memcpy(dir, "/tmp/tarn_fuzz_his_XXXXXX", sizeof dir);
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    ready = true;
  }
  std::remove("TARN.BAK");
  std::FILE* f = std::fopen("TARN.HIS", "wb");
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  // The store alone: what the player is told about the file draws nothing
  // that the bytes steer.
  StartValues();
  const HighScoreRead read = ReadAndApply();
  State first = Capture();
  if (!HighScoreFileWritable() || !WriteHighScoreFile()) std::abort();
  std::string saved = ReadFileBytes("TARN.HIS");
  if (saved.size() != HighScoreFileBytes) std::abort();
  // A file as the game writes it needs no backup; any other (not whole, or
  // grown on its way) is kept byte for byte before the save replaces it.
  const bool asWritten = read == HighScoreRead::Whole && size == HighScoreFileBytes;
  if (asWritten == (access("TARN.BAK", F_OK) == 0)) std::abort();
  if (!asWritten && ReadFileBytes("TARN.BAK") != std::string(reinterpret_cast<const char*>(data), size)) std::abort();

  // A file that was not whole is kept as TARN.BAK; the game's own file needs
  // no backup.
  std::remove("TARN.BAK");
  StartValues();
  if (ReadAndApply() != HighScoreRead::Whole || !Same(first, Capture())) std::abort();
  if (!HighScoreFileWritable() || !WriteHighScoreFile()) std::abort();
  if (ReadFileBytes("TARN.HIS") != saved || access("TARN.BAK", F_OK) == 0) std::abort();
  return 0;
}
