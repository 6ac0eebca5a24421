#include "store/high_scores.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "rules/game_state.h"
#include "store/regular_file.h"
#include "util/format.h"

std::array<HighScoreList, 3> HighScoreLists;
ScoreRecord SettingsRecord;

namespace {

constexpr const char* FileName = "TARN.HIS";
// A file that grew on its way (a ^Z that a copy in text mode appends, a CR LF
// of an editor or a transfer, padding to a block) is read from its first
// 1054 bytes: what lies behind them is taken for padding and not looked at,
// however long it is.
// TARN.HIS was there at start but not as the game writes it (not whole, or
// grown): its bytes are kept as a backup before the first save replaces it.
bool KeepAtStart = false;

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to size bytes; fewer at the end of the file or on an error.
std::size_t ReadUpTo(int fd, uint8_t* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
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

bool WriteAllAt(int fd, const uint8_t* bytes, std::size_t size) {
  off_t at = 0;
  while (size > 0) {
    ssize_t n = pwrite(fd, bytes, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    at += n;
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

// Whether the player may write what lies at path. Root, whom the system lets
// write anything, is held to the owner's write bit: a file or a folder that
// its owner made read-only stays so for root as well.
bool MayWrite(const std::string& path) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  struct stat st {};
  return geteuid() != 0 || (stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0);
}

// The name of a save's file while it is being written, in the folder of the
// file it replaces; a killed save may leave one behind. No player names a
// file so, which lets the next save remove every one of them.
constexpr const char* TemporaryName = ".TARN.HIS.neu-XXXXXX";
constexpr std::size_t TemporarySuffix = 6;
// The name earlier versions of the game gave it, which a player's own copy
// may have as well (TARN.HIS.backup).
constexpr std::string_view EarlierTemporaryStem = "TARN.HIS.";

std::string TemporaryIn(const std::string& folder) {
  return folder == "." ? TemporaryName : folder + "/" + TemporaryName;
}

// A file written beside the one at path and then renamed over it, so that
// the path always names a whole file, the old one or the new one.
struct Replacement {
  std::string path, temporary;
  int fd = -1;
};

// Creates the file in the folder of path, with the given mode, locked for as
// long as it is being written: another game's save leaves it alone.
bool BeginReplacement(Replacement& r, const std::string& path, mode_t mode) {
  const std::string folder = DirectoryOf(path);
  if (!MayWrite(folder)) return false;
  r.path = path;
  for (int attempt = 0; attempt < 3; ++attempt) {
    r.temporary = TemporaryIn(folder);
    r.fd = mkostemp(r.temporary.data(), O_CLOEXEC);
    if (r.fd < 0) return false;
    // Locked at once, and still the file of that name: a save that cleared
    // the folder between the creation and the lock took it away.
    bool taken = flock(r.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat mine {}, named {};
    if (!taken && fstat(r.fd, &mine) == 0 && lstat(r.temporary.c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
      // A mode that cannot be set is no reason to lose the scores.
      if (fchmod(r.fd, mode) != 0) {
      }
      return true;
    }
    close(r.fd);
    r.fd = -1;
  }
  return false;
}

void AbandonReplacement(Replacement& r) {
  if (r.fd < 0) return;
  unlink(r.temporary.c_str());
  close(r.fd);
  r.fd = -1;
}

enum class Replaced { Done, NotWritten, NotRenamed };

// Writes the bytes, flushes them to the disk and renames the file over the
// old one. Unless it is Done, the old file is untouched.
Replaced FinishReplacement(Replacement& r, const uint8_t* bytes, std::size_t size) {
  if (!WriteAll(r.fd, bytes, size) || fsync(r.fd) != 0) {
    AbandonReplacement(r);
    return Replaced::NotWritten;
  }
  if (rename(r.temporary.c_str(), r.path.c_str()) != 0) {
    AbandonReplacement(r);
    return Replaced::NotRenamed;
  }
  close(r.fd);  // the lock goes with it, once the file has its name
  r.fd = -1;
  // The rename itself reaches the disk with the directory.
  int dir = open(DirectoryOf(r.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return Replaced::Done;
}

// For a file whose folder takes no new file (a shared folder): the new bytes
// over the old ones in one write, flushed. The old bytes are read first, so
// that a write that fails can put back what it changed.
bool WriteInPlace(const std::string& path, const uint8_t* bytes, std::size_t size) {
  int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // What is to be put back is held in memory: a file that has grown far
  // beyond a whole one since the start is not written over.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) {
    close(fd);
    return false;
  }
  std::string old(static_cast<std::size_t>(st.st_size), '\0');
  auto* oldBytes = reinterpret_cast<uint8_t*>(old.data());
  if (pread(fd, oldBytes, old.size(), 0) != static_cast<ssize_t>(old.size())) {
    close(fd);
    return false;
  }
  bool ok = WriteAllAt(fd, bytes, size) && (old.size() <= size || ftruncate(fd, static_cast<off_t>(size)) == 0) &&
            fsync(fd) == 0;
  if (!ok) {
    if (WriteAllAt(fd, oldBytes, old.size())) {
    }
    if (ftruncate(fd, static_cast<off_t>(old.size())) != 0) {
    }
    fsync(fd);
  }
  close(fd);
  return ok;
}

// Backups of files not as the game writes them: TARN.BAK, then TARN.B01 to
// TARN.B99; an earlier backup is never replaced.
constexpr int BackupNames = 100;

std::string BackupName(int n) {
  if (n == 0) return "TARN.BAK";
  return std::string("TARN.B") + DigitChar(static_cast<uint8_t>(n / 10)) + DigitChar(static_cast<uint8_t>(n % 10));
}

// The first free one, or -1; a link counts as taken, whatever it points to.
int FreeBackup() {
  struct stat st {};
  for (int n = 0; n < BackupNames; ++n)
    if (lstat(BackupName(n).c_str(), &st) != 0 && errno == ENOENT) return n;
  return -1;
}

// Copies TARN.HIS, as it is now, to the first free backup name.
bool BackUpFile(const std::string& path) {
  int in = OpenRegularFile(path.c_str());
  if (in < 0) return errno == ENOENT;  // gone meanwhile: nothing left to keep
  struct stat st {};
  int out = -1;
  std::string name;
  if (fstat(in, &st) == 0 && MayWrite(".")) {
    for (int n = FreeBackup(); n >= 0 && n < BackupNames && out < 0; ++n) {
      name = BackupName(n);
      out = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0666);
      if (out < 0 && errno != EEXIST) break;
    }
  }
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  uint8_t buffer[4096];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(out, buffer, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  close(in);
  ok = fsync(out) == 0 && ok;
  ok = close(out) == 0 && ok;
  if (!ok) unlink(name.c_str());
  return ok;
}

// Whether name is stem followed by six letters or digits.
bool TemporaryPattern(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + TemporarySuffix || name.substr(0, stem.size()) != stem) return false;
  for (char c : name.substr(stem.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c))) return false;
  return true;
}

// Removes what killed saves left in the folder: the player's own plain files
// of the temporary's name that no running save holds locked, whatever their
// size (a save killed between its write and its rename leaves a whole one).
// Of the name of earlier versions only what is shorter than a whole file
// goes: a whole one may be a copy the player made (TARN.HIS.backup).
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string_view stem(TemporaryName, std::strlen(TemporaryName) - TemporarySuffix);
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    const bool ours = TemporaryPattern(name, stem);
    if (!ours && !TemporaryPattern(name, EarlierTemporaryStem)) continue;
    int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat open {}, named {};
    if (fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == geteuid() &&
        (ours || open.st_size < HighScoreFileBytes) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == open.st_dev &&
        named.st_ino == open.st_ino)
      unlinkat(dirfd(dir), entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

// What a length covers holds no control character; behind the length lie
// bytes of no meaning (a writer may leave a longer earlier text there).
bool PlausibleText(const uint8_t* field, std::size_t capacity) {
  if (field[0] > capacity) return false;
  for (std::size_t i = 1; i <= field[0]; ++i)
    if (field[i] < 32) return false;
  return true;
}

// A filled place has points a finished task can have; an empty one is empty
// in every field.
bool PlausiblePlace(const uint8_t* bytes) {
  int16_t points = UnpackWord(bytes + 30), seconds = UnpackWord(bytes + 32);
  if (!PlausibleText(bytes, 20) || !PlausibleText(bytes + 21, 8) || seconds < 0) return false;
  if (points == 0) return bytes[0] == 0 && bytes[21] == 0 && seconds == 0;
  return points > 0 && points <= 9999;
}

// The name that the settings give LastName: without the blanks (and the
// control characters) at its ends, cut to ten, and what the cut leaves at
// its end goes as well, so that the name that comes back is the one the
// next start reads again. The bytes of umlauts (128 and up) are characters
// like any other.
std::string_view NameRead(std::string_view name) {
  auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!name.empty() && low(name.front())) name.remove_prefix(1);
  while (!name.empty() && low(name.back())) name.remove_suffix(1);
  name = name.substr(0, decltype(LastName)::Capacity);
  while (!name.empty() && low(name.back())) name.remove_suffix(1);
  return name;
}

// The settings record: a name that reads as a name, and a settings text
// that has its four characters (the game writes exactly four; what stands
// behind them is not read). What the four hold is read as leniently as the
// format lets (SettingsOf), and the points field is another writer's.
bool PlausibleSettings(const uint8_t* bytes) {
  if (bytes[0] > 20 || bytes[21] < 4 || bytes[21] > 8) return false;
  for (char c : NameRead(std::string_view(reinterpret_cast<const char*>(bytes + 1), bytes[0])))
    if (static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// A list read up to a given number of its places: each place plausible, in
// the order of the ranking (so its empty places at its end).
bool PlausibleList(const uint8_t* places, int count) {
  for (int rank = 1; rank <= count; ++rank) {
    const uint8_t* place = places + (rank - 1) * ScoreRecordBytes;
    if (!PlausiblePlace(place)) return false;
    if (rank > 1 && UnpackWord(place + 30) > UnpackWord(place - ScoreRecordBytes + 30)) return false;
  }
  return true;
}

// A setting given by a digit: a character that is no digit counts as 0; a
// digit beyond the highest setting leaves the start value standing.
void ReadDigitSetting(char c, uint8_t highest, uint8_t& setting) {
  if (!IsDigit(c)) {
    setting = 0;
  } else if (c - '0' <= highest) {
    setting = static_cast<uint8_t>(c - '0');
  }
}

// The file's bytes from the settings and lists in memory.
void BuildFile(uint8_t bytes[HighScoreFileBytes]) {
  const PlayerSettings s = CurrentSettings();
  SettingsRecord.Date = "0000";
  SettingsRecord.Date[0] = DigitChar(s.Level);
  SettingsRecord.Date[1] = DigitChar(s.SetSide ? 1 : 0);
  SettingsRecord.Date[2] = DigitChar(s.SymbolSet);
  SettingsRecord.Date[3] = DigitChar(s.SoundOn ? 1 : 0);
  SettingsRecord.Seconds = s.BackgroundColor;
  SettingsRecord.Name = s.LastName;
  PackScoreRecord(SettingsRecord, bytes);
  for (int record = 1; record <= 30; ++record)
    PackScoreRecord(HighScoreLists[(record - 1) / 10][(record - 1) % 10 + 1], bytes + record * ScoreRecordBytes);
}

// What lies where the file goes: nothing, or a plain file the player may
// write. Anything else is not the game's to replace.
struct Target {
  std::string path;
  bool exists = false;
  mode_t mode = 0;
};

bool FindTarget(Target& t) {
  t.path = TargetPath(FileName);
  struct stat st {};
  if (stat(t.path.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    t.exists = false;
    mode_t mask = umask(0);
    umask(mask);
    t.mode = 0666 & ~mask;
    return true;
  }
  t.exists = true;
  t.mode = st.st_mode & 07777;
  return S_ISREG(st.st_mode) && MayWrite(t.path);
}

bool FolderTakesAFile(const std::string& path) {
  Replacement probe;
  bool ok = BeginReplacement(probe, path, 0600);
  AbandonReplacement(probe);
  return ok;
}

// The file put in place, replaced beside itself where its folder allows and
// written over where it does not; a file not as the game writes it is kept
// first.
bool Save(const Target& t, const uint8_t bytes[HighScoreFileBytes]) {
  if (KeepAtStart) {
    if (!BackUpFile(t.path)) return false;
    KeepAtStart = false;
  }
  Replacement r;
  if (BeginReplacement(r, t.path, t.mode)) {
    Replaced done = FinishReplacement(r, bytes, HighScoreFileBytes);
    if (done != Replaced::NotRenamed) return done == Replaced::Done;
  }
  return t.exists && WriteInPlace(t.path, bytes, HighScoreFileBytes);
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

uint8_t InsertScore() {
  HighScoreList& list = HighScoreLists[Level];
  uint8_t rank = 0;
  // Strictly more points: among equal points the older entry stays above.
  for (uint8_t r = 1; r <= 10 && rank == 0; ++r)
    if (list[r].Points < Points) rank = r;
  if (rank == 0) return 0;
  for (uint8_t r = 10; r > rank; --r) list[r] = list[r - 1];
  list[rank].Points = Points;
  list[rank].Seconds = Seconds;
  int year = 0, month = 0, day = 0;
  SystemDate(year, month, day);
  list[rank].Date = DateText(year, month, day);
  return rank;
}

bool HighScoreBytesWhole(const uint8_t* bytes, std::size_t size) {
  if (size < HighScoreFileBytes || !PlausibleSettings(bytes)) return false;
  for (int level = 0; level < 3; ++level)
    if (!PlausibleList(bytes + (1 + level * 10) * ScoreRecordBytes, 10)) return false;
  return true;
}

HighScoreRead ReadHighScoreFile() {
  SettingsRecord = ScoreRecord{};
  KeepAtStart = false;
  for (auto& list : HighScoreLists) list.fill(ScoreRecord{});

  int fd = OpenRegularFile(FileName);
  if (fd < 0) {
    // Something that is there but cannot be read is kept safe from the save.
    struct stat st {};
    KeepAtStart = stat(FileName, &st) == 0 && S_ISREG(st.st_mode);
    return HighScoreRead::NotFound;
  }
  uint8_t bytes[HighScoreFileBytes];
  const std::size_t size = ReadUpTo(fd, bytes, sizeof bytes);
  struct stat st {};
  const off_t fileSize = fstat(fd, &st) == 0 ? st.st_size : 0;
  close(fd);

  const int records = static_cast<int>(size / ScoreRecordBytes);
  const bool grown = size == HighScoreFileBytes && fileSize > HighScoreFileBytes;
  const bool whole = HighScoreBytesWhole(bytes, size);
  for (int level = 0; level < 3; ++level) {
    const uint8_t* places = bytes + (1 + level * 10) * ScoreRecordBytes;
    int read = records - 1 - level * 10;
    read = read < 0 ? 0 : read > 10 ? 10 : read;
    // Of a file that is not whole, a list is kept only when what was read of
    // it can be trusted.
    if (!PlausibleList(places, read)) continue;
    for (int rank = 1; rank <= read; ++rank)
      HighScoreLists[level][rank] = UnpackScoreRecord(places + (rank - 1) * ScoreRecordBytes);
  }
  // The points of the settings are another writer's: carried through, even
  // from a file that is not whole.
  if (records >= 1) SettingsRecord.Points = UnpackScoreRecord(bytes).Points;

  if (!whole) {
    KeepAtStart = true;
    // Kept: the settings keep their start values, and the list of the
    // current level is emptied, even where it could be trusted.
    ClearHighScoreList();
    return HighScoreRead::Invalid;
  }
  // A grown file is read as a whole one; the first save shortens it, so its
  // bytes are kept first.
  KeepAtStart = grown;
  SettingsRecord = UnpackScoreRecord(bytes);
  return HighScoreRead::Whole;
}

PlayerSettings SettingsOf(const ScoreRecord& record, const PlayerSettings& start) {
  PlayerSettings s = start;
  std::string_view text = record.Date.view();
  uint8_t level = s.Level;
  ReadDigitSetting(text[0], Schwer, level);
  s.Level = static_cast<Difficulty>(level);
  s.SetSide = text[1] == '1';
  ReadDigitSetting(text[2], 3, s.SymbolSet);
  s.SoundOn = text[3] == '1';
  // Of the colour word only the low byte counts; a colour beyond the 16
  // leaves the start value.
  const auto colour = static_cast<uint8_t>(record.Seconds & 0xFF);
  if (colour <= 15) s.BackgroundColor = colour;
  s.LastName = NameRead(record.Name.view());
  return s;
}

bool HighScoreFileWritable() {
  Target t;
  if (!FindTarget(t)) return false;
  if (KeepAtStart && t.exists &&
      (faccessat(AT_FDCWD, t.path.c_str(), R_OK, AT_EACCESS) != 0 || FreeBackup() < 0 ||
       !FolderTakesAFile(FileName)))
    return false;
  return FolderTakesAFile(t.path) || t.exists;
}

bool WriteHighScoreFile() {
  uint8_t bytes[HighScoreFileBytes];
  BuildFile(bytes);
  Target t;
  bool ok = FindTarget(t) && Save(t, bytes);
  RemoveLeftovers(DirectoryOf(t.path));
  return ok;
}
