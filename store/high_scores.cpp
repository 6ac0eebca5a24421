#include "store/high_scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "platform/cp437.h"
#include "ui/dialogs.h"
#include "ui/tones.h"
#include "util/format.h"

std::array<HighScoreList, 3> HighScoreLists;
ScoreRecord SettingsRecord;

namespace {

constexpr const char* FileName = "TARN.HIS";
constexpr const char* BackupName = "TARN.BAK";

// TARN.HIS was there at start but could not be read whole: its bytes are kept
// in TARN.BAK before the first save replaces it.
bool DamagedAtStart = false;

void Notice(std::string_view line1, std::string_view line2, std::string_view line3, bool saveUnder,
            uint16_t ms) {
  MessageBox(150, 180, 490, 300, line1, line2, line3, saveUnder, ms, "");
}

template <std::size_t N>
void PackText(const ShortString<N>& text, uint8_t* field) {
  field[0] = static_cast<uint8_t>(text.size());
  for (std::size_t i = 0; i < N; ++i) field[1 + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

template <std::size_t N>
ShortString<N> UnpackText(const uint8_t* field) {
  // A foreign length byte may claim more than the field holds: the field wins.
  std::size_t length = field[0] < N ? field[0] : N;
  return ShortString<N>(std::string_view(reinterpret_cast<const char*>(field + 1), length));
}

void PackWord(int16_t value, uint8_t* p) {
  auto u = static_cast<uint16_t>(value);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

int16_t UnpackWord(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

// Opens TARN.HIS without any chance of blocking (a FIFO or a device in its
// place), and only when it is a regular file: -1 otherwise.
int OpenForReading(const char* name) {
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Reads exactly one record; false at the end of the file or on an error.
bool ReadRecord(int fd, uint8_t bytes[ScoreRecordBytes]) {
  std::size_t got = 0;
  while (got < ScoreRecordBytes) {
    ssize_t n = read(fd, bytes + got, ScoreRecordBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Where the file really lies: a TARN.HIS that is a link is followed, so the
// link stays and its target is replaced.
std::string TargetPath(const char* name) {
  char resolved[PATH_MAX];
  struct stat st {};
  if (lstat(name, &st) == 0 && S_ISLNK(st.st_mode) && realpath(name, resolved) != nullptr) return resolved;
  return name;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A file written beside the one at path and then renamed over it, so that
// the path always names a whole file, the old one or the new one.
struct Replacement {
  std::string path, temporary;
  int fd = -1;
};

// Creates the file beside path, with the old file's mode (or the usual one).
// False when there is something at path that is not a plain file (a
// directory, a FIFO, a device: not ours to replace) or nothing can be created.
bool BeginReplacement(Replacement& r, const std::string& path) {
  struct stat old {};
  bool existed = stat(path.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return false;
  r.path = path;
  r.temporary = path + ".XXXXXX";
  r.fd = mkstemp(r.temporary.data());
  if (r.fd < 0) return false;
  mode_t mode = 0;
  if (existed) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // A mode that cannot be set is no reason to lose the scores.
  if (fchmod(r.fd, mode) != 0) {
  }
  return true;
}

void AbandonReplacement(Replacement& r) {
  if (r.fd < 0) return;
  close(r.fd);
  unlink(r.temporary.c_str());
  r.fd = -1;
}

// Writes the bytes, flushes them to the disk and renames the file over the
// old one. False when anything fails; the old file is then untouched.
bool FinishReplacement(Replacement& r, const uint8_t* bytes, std::size_t size) {
  bool ok = WriteAll(r.fd, bytes, size) && fsync(r.fd) == 0;
  ok = close(r.fd) == 0 && ok;
  r.fd = -1;
  if (ok) ok = rename(r.temporary.c_str(), r.path.c_str()) == 0;
  if (!ok) {
    unlink(r.temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  int dir = open(DirectoryOf(r.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool ReplaceFile(const std::string& path, const uint8_t* bytes, std::size_t size) {
  Replacement r;
  return BeginReplacement(r, path) && FinishReplacement(r, bytes, size);
}

// Copies the damaged TARN.HIS, as it is now, to TARN.BAK.
bool BackUpDamagedFile(const std::string& path) {
  int fd = OpenForReading(path.c_str());
  if (fd < 0) return errno == ENOENT;  // gone meanwhile: nothing left to keep
  std::string bytes;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  if (n < 0) return false;
  // A link named TARN.BAK is replaced itself, never followed: the backup
  // must not write over whatever file such a link points to.
  return ReplaceFile(BackupName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ApplySettings() {
  std::string_view text = SettingsRecord.Date.view();
  // The system writes four characters; what a shorter text lacks, and what
  // is out of range, keeps its start value.
  if (text.size() >= 1) {
    int32_t level = IsDigit(text[0]) ? TextToInt(text.substr(0, 1)) : 0;
    if (level <= 2) Level = static_cast<uint8_t>(level);
  }
  if (text.size() >= 2) {
    SetSide = text[1] == '1';
    if (SetSide) {
      SetButton = 1;
      StrikeButton = 2;
    }
  }
  if (text.size() >= 3) {
    int32_t set = IsDigit(text[2]) ? TextToInt(text.substr(2, 1)) : 0;
    if (set <= 3) SymbolSet = static_cast<uint8_t>(set);
  }
  if (text.size() >= 4) SoundOn = text[3] == '1';
  auto colour = static_cast<uint8_t>(static_cast<uint16_t>(SettingsRecord.Seconds) & 0xFF);
  if (colour <= 15) BackgroundColor = colour;

  // Blanks and control characters around the name go; the bytes of umlauts
  // (128 and up) are characters like any other.
  std::string_view name = SettingsRecord.Name.view();
  auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!name.empty() && low(name.front())) name.remove_prefix(1);
  while (!name.empty() && low(name.back())) name.remove_suffix(1);
  // Cut to ten, and what the cut leaves at the end goes as well: the name
  // that comes back is the one the next start reads again.
  name = name.substr(0, decltype(LastName)::Capacity);
  while (!name.empty() && low(name.back())) name.remove_suffix(1);
  LastName = name;
}

// The file's bytes from the settings and lists in memory.
void BuildFile(uint8_t bytes[HighScoreFileBytes]) {
  SettingsRecord.Date = "0000";
  SettingsRecord.Date[0] = DigitChar(Level);
  SettingsRecord.Date[1] = DigitChar(SetSide ? 1 : 0);
  SettingsRecord.Date[2] = DigitChar(SymbolSet);
  SettingsRecord.Date[3] = DigitChar(SoundOn ? 1 : 0);
  SettingsRecord.Seconds = BackgroundColor;
  SettingsRecord.Name = LastName;
  PackScoreRecord(SettingsRecord, bytes);
  for (int record = 1; record <= 30; ++record)
    PackScoreRecord(HighScoreLists[(record - 1) / 10][(record - 1) % 10 + 1], bytes + record * ScoreRecordBytes);
}

// Puts the new file in place: the damaged file it replaces is kept first.
bool CompleteSave(Replacement& r, const uint8_t bytes[HighScoreFileBytes]) {
  if (DamagedAtStart && !BackUpDamagedFile(r.path)) {
    AbandonReplacement(r);
    return false;
  }
  if (!FinishReplacement(r, bytes, HighScoreFileBytes)) return false;
  DamagedAtStart = false;
  return true;
}

}  // namespace

void PackScoreRecord(const ScoreRecord& record, uint8_t bytes[ScoreRecordBytes]) {
  PackText(record.Name, bytes);
  PackText(record.Date, bytes + 21);
  PackWord(record.Points, bytes + 30);
  PackWord(record.Seconds, bytes + 32);
}

ScoreRecord UnpackScoreRecord(const uint8_t bytes[ScoreRecordBytes]) {
  ScoreRecord record;
  record.Name = UnpackText<20>(bytes);
  record.Date = UnpackText<8>(bytes + 21);
  record.Points = UnpackWord(bytes + 30);
  record.Seconds = UnpackWord(bytes + 32);
  return record;
}

void ClearHighScoreList() {
  for (int rank = 1; rank <= 10; ++rank) HighScoreLists[Level][rank] = ScoreRecord{};
}

void LoadHighScoreFile() {
  LastName = "";
  SettingsRecord = ScoreRecord{};
  DamagedAtStart = false;
  for (auto& list : HighScoreLists) list.fill(ScoreRecord{});

  int fd = OpenForReading(FileName);
  if (fd < 0) {
    // Something that is there but cannot be read is kept safe from the save.
    struct stat st {};
    DamagedAtStart = stat(FileName, &st) == 0 && S_ISREG(st.st_mode);
    Notice("HINWEIS:", "Datei TARN.HIS nicht gefunden. ", "Defaultwerte gesetzt ...", false, 3000);
    return;
  }

  uint8_t bytes[ScoreRecordBytes];
  bool ok = ReadRecord(fd, bytes);
  ScoreRecord settings = ok ? UnpackScoreRecord(bytes) : ScoreRecord{};
  if (ok) SettingsRecord.Points = settings.Points;  // carried through, even from a short file
  for (int record = 1; record <= 30 && ok; ++record) {
    ok = ReadRecord(fd, bytes);
    if (ok) HighScoreLists[(record - 1) / 10][(record - 1) % 10 + 1] = UnpackScoreRecord(bytes);
  }
  close(fd);

  if (!ok) {
    DamagedAtStart = true;
    Notice("HINWEIS:", Cp437("Ungültige Datei TARN.HIS"), "Defaultwerte gesetzt ...", false, 3000);
    // The lists read whole before the failure stay; the one of the current
    // level is emptied.
    ClearHighScoreList();
    return;
  }
  SettingsRecord = settings;
  ApplySettings();
}

bool WriteHighScoreFile() {
  uint8_t bytes[HighScoreFileBytes];
  BuildFile(bytes);
  Replacement r;
  return BeginReplacement(r, TargetPath(FileName)) && CompleteSave(r, bytes);
}

void SaveHighScoreFile() {
  // Can it be written at all? Asked before the player is told to wait, and
  // with nothing left behind while the notice stands.
  Replacement probe;
  bool ok = BeginReplacement(probe, TargetPath(FileName));
  AbandonReplacement(probe);
  if (ok) {
    Notice("Bitte warten:", "Schreibe HighScore-Datei", "TARN.HIS", true, 2000);
    ok = WriteHighScoreFile();
  }
  if (!ok) Notice("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... ", true, 4000);
}
