#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "store/high_scores.h"
#include "tests/child_process.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "tests/temp_dir.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

// The three beeps that open every notice.
constexpr uint64_t SignalMs = 150;

// One record's bytes: a name and a date as length byte and characters, two words.
std::string Record(std::string_view name, std::string_view date, int16_t points, int16_t seconds,
                   int nameLength = -1, int dateLength = -1) {
  std::string r(ScoreRecordBytes, '\0');
  r[0] = static_cast<char>(nameLength < 0 ? static_cast<int>(name.size()) : nameLength);
  r.replace(1, name.size(), name);
  r[21] = static_cast<char>(dateLength < 0 ? static_cast<int>(date.size()) : dateLength);
  r.replace(22, date.size(), date);
  auto p = static_cast<uint16_t>(points), s = static_cast<uint16_t>(seconds);
  r[30] = static_cast<char>(p & 0xFF), r[31] = static_cast<char>(p >> 8);
  r[32] = static_cast<char>(s & 0xFF), r[33] = static_cast<char>(s >> 8);
  return r;
}

// The points of a place in the lists of FileWith: in ranking order, each
// telling its level and rank.
int16_t PlacePoints(int level, int rank) { return static_cast<int16_t>(100 * level + 11 - rank); }

// A whole file: the settings record, then ranks 1..10 of levels 0, 1 and 2.
std::string FileWith(const std::string& settings) {
  std::string bytes = settings;
  for (int level = 0; level < 3; ++level)
    for (int rank = 1; rank <= 10; ++rank)
      bytes += Record("L" + std::to_string(level) + "R" + std::to_string(rank), "01.02.03", PlacePoints(level, rank),
                      static_cast<int16_t>(rank * 2));
  return bytes;
}

void SetPlace(std::string& file, int level, int rank, const std::string& record) {
  file.replace(static_cast<size_t>((1 + level * 10 + rank - 1) * ScoreRecordBytes), ScoreRecordBytes, record);
}

class HighScoreFileTest : public ScreenTest {
 protected:
  // The three lines of the notice box (150, 180)-(490, 300) as they stand.
  static ::testing::AssertionResult NoticeShown(std::string_view l1, std::string_view l2, std::string_view l3) {
    if (auto r = SunkenPanel(160, 188, 480, 208, 7, l1); !r) return r;
    if (auto r = SunkenPanel(160, 216, 480, 236, 7, l2); !r) return r;
    return SunkenPanel(160, 244, 480, 264, 7, l3);
  }
  // In a child: a save whose write fails at the file-size limit (the signal
  // ignored, so the write returns an error); prints 1 when the notice showed.
  static void SaveFailingAtTheSizeLimit() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{500, 500};
    setrlimit(RLIMIT_FSIZE, &limit);
    bench::SetTimeLimit(bench::Now() + 3000);
    try {
      SaveHighScoreFile();
    } catch (const bench::TimeLimit&) {
    }
    std::printf("%d", static_cast<int>(NoticeShown("HINWEIS:", "HighScore-Datei TARN.HIS",
                                                   "kann nicht geschrieben werden... ")));
  }
  // Runs the save and stops it after ms, leaving the screen as it was then.
  static void SaveStoppedAfter(uint64_t ms) { RunUntilStopped(SaveHighScoreFile, ms); }
  // Leicht, the right button sets, circles, sound on, blue, no name.
  static void ExpectStartValues() { ExpectSettings({Leicht, false, 3, true, 1, ""}); }
  TempDir dir_;
};

TEST_F(HighScoreFileTest, WithoutAFileTheStartValuesStandAndTheEndWritesOne) {
  LoadHighScoreFile();
  EXPECT_TRUE(NoticeShown("HINWEIS:", "Datei TARN.HIS nicht gefunden. ", "Defaultwerte gesetzt ..."));
  EXPECT_EQ(bench::Now(), SignalMs + 3000u) << "the notice stays for 3 s";
  ExpectStartValues();
  for (const auto& list : HighScoreLists)
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(list[r].Points, 0);

  SaveHighScoreFile();
  std::string bytes = ReadFileBytes("TARN.HIS");
  ASSERT_EQ(bytes.size(), 1054u);
  // Level 1, right button sets, circles, sound on; blue; no name; points 0.
  EXPECT_EQ(bytes.substr(0, ScoreRecordBytes).substr(21, 5), std::string("\x04" "1031"));
  EXPECT_EQ(bytes[0], '\0');
  EXPECT_EQ(bytes.substr(30, 4), std::string("\0\0\x01\0", 4));
  EXPECT_EQ(bytes.substr(34), std::string(30 * ScoreRecordBytes, '\0'));
}

TEST_F(HighScoreFileTest, SettingsSurviveARestart) {
  ApplySettings(EverySettingChanged("Hans"));
  SaveHighScoreFile();
  std::string bytes = ReadFileBytes("TARN.HIS");
  ASSERT_EQ(bytes.size(), 1054u);
  EXPECT_EQ(bytes.substr(0, ScoreRecordBytes), Record("Hans", "2100", 0, 14));

  StartValues();
  LoadHighScoreFile();
  ExpectSettings(EverySettingChanged("Hans"));
}

TEST_F(HighScoreFileTest, EveryPlaceHasItsRecordInTheFile) {
  WriteFileBytes("TARN.HIS", FileWith(Record("", "1031", 0, 1)));
  LoadHighScoreFile();
  for (int level = 0; level < 3; ++level)
    for (int rank = 1; rank <= 10; ++rank) {
      const ScoreRecord& place = HighScoreLists[level][rank];
      EXPECT_EQ(place.Points, PlacePoints(level, rank));
      EXPECT_EQ(place.Seconds, rank * 2);
      EXPECT_EQ(place.Name.str(), "L" + std::to_string(level) + "R" + std::to_string(rank));
      EXPECT_EQ(place.Date.str(), "01.02.03");
    }
  // Written back byte for byte (the name and date fields carry zeros behind their texts).
  SaveHighScoreFile();
  EXPECT_EQ(ReadFileBytes("TARN.HIS"), FileWith(Record("", "1031", 0, 1)));
}

// Each setting is read by itself, as leniently as the format lets: a level
// or symbol-set character that is no digit counts as 0, any character but
// "1" as false, and of the colour word only the low byte counts; a value
// beyond the game's settings leaves the start value. None of it costs the
// file: no notice, and the lists are read.
TEST_F(HighScoreFileTest, SettingsTextsAndColoursAreReadOneByOne) {
  struct Case {
    const char* what;
    std::string text;
    int textLength;  // the length byte; -1: the text's own
    int16_t seconds;
    int level, setSide, symbolSet, soundOn, colour;
  };
  const std::vector<Case> cases = {
      {"as written", "2100", -1, 14, 2, 1, 0, 0, 14},
      {"level 0, all on", "0131", -1, 0, 0, 1, 3, 1, 0},
      {"the last colour", "1020", -1, 15, 1, 0, 2, 0, 15},
      {"behind the length is not read", std::string("2100\x01\xff\0x", 8), 4, 2, 2, 1, 0, 0, 2},
      {"a text of 5: its first four", "21001", -1, 14, 2, 1, 0, 0, 14},
      {"a text of 8, the whole field", "2131.xy9", -1, 14, 2, 1, 3, 1, 14},
      {"a level that is no digit", "x131", -1, 14, 0, 1, 3, 1, 14},
      {"a symbol set that is no digit", "21 1", -1, 14, 2, 1, 0, 1, 14},
      {"control bytes and umlauts", std::string("\0\x1a\x84\x94", 4), -1, 14, 0, 0, 0, 0, 14},
      {"level 3: the start value", "3131", -1, 14, 1, 1, 3, 1, 14},
      {"level 9", "9031", -1, 14, 1, 0, 3, 1, 14},
      {"symbol set 4: the start value", "0041", -1, 14, 0, 0, 3, 1, 14},
      {"button side and sound 2", "2202", -1, 14, 2, 0, 0, 0, 14},
      {"a colour with a high byte", "2100", -1, 0x0F0E, 2, 1, 0, 0, 14},
      {"colour 16: the start value", "2100", -1, 16, 2, 1, 0, 0, 1},
      {"colour 255 with a high byte", "2100", -1, -1, 2, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartValues();
    WriteFileBytes("TARN.HIS", FileWith(Record("", c.text, 0, c.seconds, -1, c.textLength)));
    const uint64_t start = bench::Now();
    LoadHighScoreFile();
    EXPECT_EQ(bench::Now(), start) << "no notice";
    EXPECT_EQ(HighScoreLists[1][10].Points, PlacePoints(1, 10));
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(SetSide, c.setSide == 1);
    EXPECT_EQ(SetButton, c.setSide == 1 ? 1 : 2);
    EXPECT_EQ(StrikeButton, c.setSide == 1 ? 2 : 1);
    EXPECT_EQ(SymbolSet, c.symbolSet);
    EXPECT_EQ(SoundOn, c.soundOn == 1);
    EXPECT_EQ(BackgroundColor, c.colour);
  }
}

TEST_F(HighScoreFileTest, TheStoredNameComesBackTrimmedAndCut) {
  struct Case { const char* what; std::string name; int length; std::string lastName; };
  const std::vector<Case> cases = {
      {"blanks around it", "  Hans  ", -1, "Hans"},
      {"15 characters", "Maximilian Huber", -1, "Maximilian"},
      {"trimmed, then cut", "   Maximilian Huber", -1, "Maximilian"},
      {"no blank left at the end of the cut", "Anna Maria Meier", -1, "Anna Maria"},
      {"  nor several", "Li  Wu       Fang", -1, "Li  Wu"},
      {"umlauts are characters", Cp437("Jürgen Öl"), -1, Cp437("Jürgen Öl")},
      {"an umlaut at the end stays", Cp437("Bär"), -1, Cp437("Bär")},
      {"the whole field of 20", "ABCDEFGHIJKLMNOPQRST", -1, "ABCDEFGHIJ"},
      {"control characters at its ends go like blanks", std::string("\x01\tHans\0", 7), -1, "Hans"},
      {"  and what the cut leaves out", "Maximilian Hu\x01" "ber", -1, "Maximilian"},
      {"only blanks", "     ", -1, ""},
      {"empty", "", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartValues();
    WriteFileBytes("TARN.HIS", FileWith(Record(c.name, "1031", 0, 1, c.length)));
    LoadHighScoreFile();
    EXPECT_EQ(LastName.str(), c.lastName);
  }
}

// A file as it may arrive: junk behind every length (a longer earlier name,
// control bytes, 255, a ^Z), a cleared list, umlauts in code page 437, equal
// points, an entry whose name entry was cancelled.
std::string FileWithJunkBehindItsLengths() {
  auto behind = [](std::string record, int from, const std::string& junk) {
    record.replace(static_cast<size_t>(from), junk.size(), junk);
    return record;
  };
  std::string bytes = behind(behind(Record(Cp437("Jürgen"), "0131", -12345, 9), 7, std::string("\x01Maxi\xff\0", 7)),
                             26, "\x1a\xff\x07\x01");
  const std::string cleared = behind(behind(Record("", "", 0, 0), 1, "Hans\x01"), 22, "12.12.26");
  std::vector<std::string> normal = {Record(Cp437("Öztürk"), "24.12.26", 950, 120),
                                     Record(Cp437("Bär"), "25.12.26", 950, 200),
                                     Record("", "25.12.26", 400, 31),
                                     Record("ABCDEFGHIJKLMNOPQRST", "26.12.26", 1, 0)};
  while (normal.size() < 10) normal.push_back(cleared);
  for (const auto& r : normal) bytes += r;
  for (int rank = 1; rank <= 10; ++rank) bytes += cleared;
  for (int rank = 1; rank <= 10; ++rank)
    bytes += behind(Record(Cp437("Straße ") + std::string(1, '\x7f') + std::to_string(rank), "01.01.27",
                           static_cast<int16_t>(10000 - rank), static_cast<int16_t>(32767 - rank)),
                    1 + 10, std::string("\0\x02", 2));
  return bytes;
}

// The bytes as this game writes them back: zeros behind every length.
std::string Cleaned(std::string bytes) {
  for (size_t record = 0; record < bytes.size() / ScoreRecordBytes; ++record)
    for (size_t field : {size_t{0}, size_t{21}}) {
      size_t at = record * ScoreRecordBytes + field;
      size_t capacity = field == 0 ? 20 : 8;
      for (size_t i = static_cast<uint8_t>(bytes[at]) + 1; i <= capacity; ++i) bytes[at + i] = '\0';
    }
  return bytes;
}

// Every file as the game writes it, and as it may arrive with junk behind
// its lengths, is whole: read without a word, every field as it stands,
// written back with the same significant bytes, and read whole again.
TEST_F(HighScoreFileTest, WholeFilesAreReadAsTheyStandAndWrittenBackClean) {
  struct Case { const char* what; std::string bytes; };
  const std::vector<Case> cases = {
      {"the lists of every level", FileWith(Record("Hans", "2100", 0, 14))},
      {"junk behind the lengths", FileWithJunkBehindItsLengths()},
      {"no file was there before", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("TARN.HIS");
    if (!c.bytes.empty()) {
      WriteFileBytes("TARN.HIS", c.bytes);
      StartValues();
      uint64_t start = bench::Now();
      LoadHighScoreFile();
      EXPECT_EQ(bench::Now(), start) << "no notice";
    }
    SaveHighScoreFile();
    const std::string saved = ReadFileBytes("TARN.HIS");
    if (!c.bytes.empty()) {
      EXPECT_EQ(saved, Cleaned(c.bytes));
    }
    StartValues();
    uint64_t start = bench::Now();
    LoadHighScoreFile();
    EXPECT_EQ(bench::Now(), start) << "what the game wrote is read without a notice";
    SaveHighScoreFile();
    EXPECT_EQ(ReadFileBytes("TARN.HIS"), saved);
    EXPECT_FALSE(std::filesystem::exists("TARN.BAK"));
  }
  // Its fields, read as they stand.
  WriteFileBytes("TARN.HIS", FileWithJunkBehindItsLengths());
  StartValues();
  LoadHighScoreFile();
  EXPECT_EQ(LastName.str(), Cp437("Jürgen"));
  EXPECT_EQ(Level, Normal);
  EXPECT_TRUE(SetSide);
  EXPECT_EQ(SymbolSet, 3);
  EXPECT_EQ(BackgroundColor, 9);
  EXPECT_EQ(HighScoreLists[0][2].Name.str(), Cp437("Bär"));
  EXPECT_EQ(HighScoreLists[0][3].Points, 400);
  EXPECT_TRUE(HighScoreLists[0][3].Name.empty());
  EXPECT_EQ(HighScoreLists[0][5].Points, 0);
  EXPECT_TRUE(HighScoreLists[0][5].Name.empty());
  EXPECT_EQ(HighScoreLists[2][10].Points, 9990);
  EXPECT_EQ(HighScoreLists[2][10].Seconds, 32757);
}

// A file that is not exactly 1054 bytes of plausible fields: the notice, the
// settings' start values, the list of the current level emptied, the other
// lists kept only when every place read of them can be trusted; its exact
// bytes kept as the backup before the save replaces it.
TEST_F(HighScoreFileTest, AFileThatIsNotWholeGivesTheNoticeAndIsKept) {
  const std::string good = FileWith(Record("Hans", "2100", 0, 14));
  auto with = [&good](int level, int rank, const std::string& record) {
    std::string bytes = good;
    SetPlace(bytes, level, rank, record);
    return bytes;
  };
  auto settings = [&good](const std::string& record) { return record + good.substr(ScoreRecordBytes); };
  std::string random(HighScoreFileBytes, '\0');
  std::mt19937 generator(15);
  for (char& c : random) c = static_cast<char>(generator() & 0xFF);
  std::string lengths255 = good;
  for (size_t r = 0; r < HighScoreRecords; ++r) lengths255[r * ScoreRecordBytes] = lengths255[r * ScoreRecordBytes + 21] = '\xff';
  std::string gap = with(0, 9, Record("", "", 0, 0));

  struct Case { const char* what; std::string bytes; bool level0Kept, level2Kept; };
  const std::vector<Case> cases = {
      {"1054 random bytes", random, false, false},
      {"every length byte 255", lengths255, false, false},
      {"settings: a control character in the name", settings(Record("Ha\tns", "2100", 0, 14)), true, true},
      {"settings: a name longer than its field", settings(Record("Hans", "2100", 0, 14, 21)), true, true},
      {"settings: a text of 3", settings(Record("Hans", "210", 0, 14)), true, true},
      {"settings: an empty text", settings(Record("Hans", "", 0, 14)), true, true},
      {"settings: a text longer than its field", settings(Record("Hans", "2100", 0, 14, -1, 9)), true, true},
      {"a NUL in a name", with(0, 3, Record(std::string("Ab\0c", 4), "01.02.03", PlacePoints(0, 3), 6)), false, true},
      {"a control character in a date", with(2, 3, Record("Eva", "01.\n2.03", PlacePoints(2, 3), 6)), true, false},
      {"a name longer than its field", with(2, 1, Record("Eva", "01.02.03", PlacePoints(2, 1), 2, 21)), true, false},
      {"a date longer than its field", with(0, 1, Record("Eva", "01.02.03", PlacePoints(0, 1), 2, -1, 9)), false, true},
      {"10000 points", with(2, 1, Record("Eva", "01.02.03", 10000, 2)), true, false},
      {"negative points", with(0, 10, Record("Eva", "01.02.03", -5, 2)), false, true},
      {"negative seconds", with(2, 4, Record("Eva", "01.02.03", PlacePoints(2, 4), -1)), true, false},
      {"out of order", with(2, 5, Record("Eva", "01.02.03", PlacePoints(2, 3), 2)), true, false},
      {"a filled place after an empty one", gap, false, true},
      {"an empty place with a name", with(2, 10, Record("X", "", 0, 0)), true, false},
      {"an empty place with seconds", with(2, 10, Record("", "", 0, 5)), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("TARN.BAK");
    WriteFileBytes("TARN.HIS", c.bytes);
    StartValues();
    LoadHighScoreFile();
    EXPECT_TRUE(NoticeShown("HINWEIS:", Cp437("Ungültige Datei TARN.HIS"), "Defaultwerte gesetzt ..."));
    ExpectStartValues();
    for (int level = 0; level < 3; ++level) {
      bool kept = level == 0 ? c.level0Kept : level == 2 ? c.level2Kept : false;
      for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(HighScoreLists[level][r].Points, kept ? PlacePoints(level, r) : 0) << level << " " << r;
        EXPECT_EQ(HighScoreLists[level][r].Name.empty(), !kept) << level << " " << r;
      }
    }
    SaveHighScoreFile();
    EXPECT_EQ(ReadFileBytes("TARN.BAK"), c.bytes);
    uint64_t start = bench::Now();
    LoadHighScoreFile();
    EXPECT_EQ(bench::Now(), start) << "the saved file is whole";
  }
}

// A good file that grew on its way, by a copy in text mode, an editor or a
// transfer, or padded to a block: read from its first 1054 bytes without a
// notice (the settings and every list), kept byte for byte as the backup
// before the first save shortens it, and the game's own file after that.
TEST_F(HighScoreFileTest, AFileThatGrewOnItsWayIsReadAndKeptWhole) {
  const std::string good = FileWith(Record("Hans", "2100", 0, 14));
  std::string junk(64 * 1024, '\0');
  std::mt19937 generator(23);
  for (char& c : junk) c = static_cast<char>(generator() & 0xFF);
  struct Case { const char* what; std::string bytes; };
  const std::vector<Case> cases = {
      {"a ^Z of a copy in text mode", good + "\x1a"},
      {"a CR LF", good + "\r\n"},
      {"a CR LF and a ^Z", good + "\r\n\x1a"},
      {"padded with ^Z to 1152 bytes", good + std::string(1152 - HighScoreFileBytes, '\x1a')},
      {"padded with zeros to 1152 bytes", good + std::string(1152 - HighScoreFileBytes, '\0')},
      {"64 KiB of junk", good + junk},
      {"two copies", good + good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"TARN.BAK", "TARN.B01"}) std::filesystem::remove(name);
    WriteFileBytes("TARN.HIS", c.bytes);
    StartValues();
    uint64_t start = bench::Now();
    LoadHighScoreFile();
    EXPECT_EQ(bench::Now(), start) << "no notice";
    EXPECT_EQ(Level, Schwer);
    EXPECT_TRUE(SetSide);
    EXPECT_EQ(SymbolSet, 0);
    EXPECT_FALSE(SoundOn);
    EXPECT_EQ(BackgroundColor, 14);
    EXPECT_EQ(LastName.str(), "Hans");
    for (int level = 0; level < 3; ++level)
      for (int rank = 1; rank <= 10; ++rank) EXPECT_EQ(HighScoreLists[level][rank].Points, PlacePoints(level, rank));

    SaveHighScoreFile();
    EXPECT_EQ(ReadFileBytes("TARN.BAK"), c.bytes);
    EXPECT_EQ(ReadFileBytes("TARN.HIS"), good);
    SaveHighScoreFile();
    EXPECT_FALSE(std::filesystem::exists("TARN.B01")) << "kept once";
    StartValues();
    start = bench::Now();
    LoadHighScoreFile();
    EXPECT_EQ(bench::Now(), start);
    SaveHighScoreFile();
    EXPECT_FALSE(std::filesystem::exists("TARN.B01")) << "the game's own file needs no backup";
  }
}

// A link to a file of the player's that is no TARN.HIS: its bytes are kept
// before the file behind the link is replaced.
TEST_F(HighScoreFileTest, ALinkToAnotherFileKeepsThatFilesBytes) {
  std::string text;
  while (text.size() < 2692) text += "Einkaufsliste: Milch, Brot, Butter, Käse.\n";
  text.resize(2692);
  std::filesystem::create_directory("notes");
  WriteFileBytes("notes/list.txt", text);
  std::filesystem::create_symlink("notes/list.txt", "TARN.HIS");
  LoadHighScoreFile();
  EXPECT_TRUE(NoticeShown("HINWEIS:", Cp437("Ungültige Datei TARN.HIS"), "Defaultwerte gesetzt ..."));
  SaveHighScoreFile();
  EXPECT_EQ(ReadFileBytes("TARN.BAK"), text);
  EXPECT_TRUE(std::filesystem::is_symlink("TARN.HIS"));
  EXPECT_EQ(ReadFileBytes("notes/list.txt").size(), 1054u);
}

TEST_F(HighScoreFileTest, AnotherWritersPointsInTheSettingsRecordAreKept) {
  WriteFileBytes("TARN.HIS", FileWith(Record("", "1031", -12345, 1)));
  for (int run = 0; run < 3; ++run) {
    StartValues();
    LoadHighScoreFile();
    SaveHighScoreFile();
    std::string bytes = ReadFileBytes("TARN.HIS");
    EXPECT_EQ(bytes.substr(30, 2), Record("", "", -12345, 0).substr(30, 2)) << "run " << run;
  }
}

// A short file: the notice, the start values, the current level's list
// emptied, the lists read whole before the end kept; its bytes go to TARN.BAK
// before the save replaces it.
TEST_F(HighScoreFileTest, AShortFileGivesTheStartValuesAndIsKeptAsBackup) {
  const std::string whole = FileWith(Record("Eva", "2131", 77, 9));
  struct Case { const char* what; size_t size; bool level0Kept; bool level2Kept; };
  const std::vector<Case> cases = {
      {"empty", 0, false, false},
      {"half a settings record", 20, false, false},
      {"the settings only", 34, false, false},
      {"level 0 whole, level 1 half", 34 * 16, true, false},
      {"one byte short: level 2 read up to rank 9", 1053, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartValues();
    std::filesystem::remove("TARN.BAK");
    const std::string old = whole.substr(0, c.size);
    WriteFileBytes("TARN.HIS", old);
    LoadHighScoreFile();
    EXPECT_TRUE(NoticeShown("HINWEIS:", Cp437("Ungültige Datei TARN.HIS"), "Defaultwerte gesetzt ..."));
    ExpectStartValues();
    for (int r = 1; r <= 10; ++r) {
      EXPECT_EQ(HighScoreLists[1][r].Points, 0);
      EXPECT_EQ(HighScoreLists[1][r].Name.size(), 0u);
    }
    EXPECT_EQ(HighScoreLists[0][10].Points, c.level0Kept ? PlacePoints(0, 10) : 0);
    EXPECT_EQ(HighScoreLists[2][1].Points, c.level2Kept ? PlacePoints(2, 1) : 0);

    SaveHighScoreFile();
    EXPECT_EQ(ReadFileBytes("TARN.BAK"), old);
    std::string saved = ReadFileBytes("TARN.HIS");
    ASSERT_EQ(saved.size(), 1054u);
    EXPECT_EQ(saved.substr(34, 34) == whole.substr(34, 34), c.level0Kept);
    // The points of the settings record read whole are carried through.
    EXPECT_EQ(saved[30], c.size >= 34 ? 77 : 0);
  }
}

TEST_F(HighScoreFileTest, TheBackupIsMadeOnlyOnceAfterADamagedRead) {
  WriteFileBytes("TARN.HIS", "short");
  LoadHighScoreFile();
  SaveHighScoreFile();
  EXPECT_EQ(ReadFileBytes("TARN.BAK"), "short");
  // A second save in the same run has a good file to replace.
  SaveHighScoreFile();
  EXPECT_EQ(ReadFileBytes("TARN.BAK"), "short");
}

// Each damaged file gets a backup name of its own: TARN.BAK, then TARN.B01
// to TARN.B99; whatever holds a name already (a link too) is left as it is.
// With every name taken the damaged file stays, and the notice says so.
TEST_F(HighScoreFileTest, ABackupNeverReplacesAnEarlierOne) {
  WriteFileBytes("other", "keep me");
  std::filesystem::create_symlink("other", "TARN.BAK");
  for (const char* name : {"TARN.B01", "TARN.B02", "TARN.B03"}) {
    SCOPED_TRACE(name);
    const std::string damaged = std::string("short ") + name;
    WriteFileBytes("TARN.HIS", damaged);
    LoadHighScoreFile();
    SaveHighScoreFile();
    EXPECT_EQ(ReadFileBytes(name), damaged);
    EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), 1054u);
  }
  EXPECT_TRUE(std::filesystem::is_symlink("TARN.BAK"));
  EXPECT_EQ(ReadFileBytes("other"), "keep me");
  EXPECT_EQ(ReadFileBytes("TARN.B01"), "short TARN.B01");

  for (int n = 4; n <= 99; ++n) WriteFileBytes("TARN.B" + std::string(n < 10 ? "0" : "") + std::to_string(n), "old");
  WriteFileBytes("TARN.HIS", "the last one");
  LoadHighScoreFile();
  SaveStoppedAfter(1000);
  EXPECT_TRUE(NoticeShown("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... "));
  EXPECT_FALSE(WriteHighScoreFile());
  EXPECT_EQ(ReadFileBytes("TARN.HIS"), "the last one");
  EXPECT_EQ(ReadFileBytes("TARN.B99"), "old");
}

TEST_F(HighScoreFileTest, TheSaveTellsThePlayerToWaitAndPutsTheScreenBack) {
  PaintTestPattern();
  auto before = Snapshot();
  SaveStoppedAfter(1000);
  EXPECT_TRUE(NoticeShown("Bitte warten:", "Schreibe HighScore-Datei", "TARN.HIS"));
  EXPECT_FALSE(std::filesystem::exists("TARN.HIS")) << "nothing is written while the box stands";

  PaintTestPattern();
  uint64_t start = bench::Now();
  SaveHighScoreFile();
  EXPECT_EQ(bench::Now() - start, SignalMs + 2000u);
  EXPECT_TRUE(ScreenIs(before));
  EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), 1054u);
}

// Things in the file's place that are not files: nothing blocks, nothing is
// destroyed, the notices tell.
TEST_F(HighScoreFileTest, WhatIsNotAFileIsNeitherReadNorReplaced) {
  ASSERT_EQ(mkfifo("TARN.HIS", 0600), 0);
  LoadHighScoreFile();
  EXPECT_TRUE(NoticeShown("HINWEIS:", "Datei TARN.HIS nicht gefunden. ", "Defaultwerte gesetzt ..."));
  SaveStoppedAfter(1000);
  EXPECT_TRUE(NoticeShown("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... "));
  SaveHighScoreFile();
  struct stat st {};
  ASSERT_EQ(lstat("TARN.HIS", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists("TARN.BAK"));

  std::filesystem::remove("TARN.HIS");
  std::filesystem::create_directory("TARN.HIS");
  LoadHighScoreFile();
  EXPECT_TRUE(NoticeShown("HINWEIS:", "Datei TARN.HIS nicht gefunden. ", "Defaultwerte gesetzt ..."));
  SaveHighScoreFile();
  EXPECT_TRUE(std::filesystem::is_directory("TARN.HIS"));
}

TEST_F(HighScoreFileTest, ALinkedFileIsReplacedBehindItsLink) {
  std::filesystem::create_directory("real");
  WriteFileBytes("real/scores", FileWith(Record("Eva", "0021", 0, 3)));
  std::filesystem::create_symlink("real/scores", "TARN.HIS");
  LoadHighScoreFile();
  Level = Schwer;
  SaveHighScoreFile();
  EXPECT_TRUE(std::filesystem::is_symlink("TARN.HIS"));
  EXPECT_EQ(ReadFileBytes("real/scores").substr(22, 1), "2");
}

// A directory in which nothing can be created: the notice, a normal end.
TEST_F(HighScoreFileTest, ADirectoryThatTakesNoFileGivesTheNotice) {
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(std::filesystem::current_path());
  SaveStoppedAfter(1000);
  EXPECT_TRUE(NoticeShown("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... "));
  PaintTestPattern();
  auto before = Snapshot();
  uint64_t start = bench::Now();
  SaveHighScoreFile();
  EXPECT_EQ(bench::Now() - start, SignalMs + 4000u);
  EXPECT_TRUE(ScreenIs(before));
  std::filesystem::current_path(dir_.Path());
}

// A save stopped in the middle of writing leaves the old file whole: killed by
// the file-size limit, or told so by a failing write.
TEST_F(HighScoreFileTest, ASaveStoppedInTheMiddleLeavesTheOldFileWhole) {
  const std::string old = FileWith(Record("Eva", "0021", 0, 3));
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "write fails");
    WriteFileBytes("TARN.HIS", old);
    ChildOutcome outcome = RunInChild([killed] {
      StartValues();
      LoadHighScoreFile();
      Level = Schwer;  // a change that would show in the new file
      signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
      rlimit limit{500, 500};
      setrlimit(RLIMIT_FSIZE, &limit);
      SaveHighScoreFile();
      std::printf("saved");
    });
    EXPECT_EQ(outcome.exitCode, killed ? -1 : 0);
    EXPECT_EQ(ReadFileBytes("TARN.HIS"), old);
    if (!killed) {
      // The half-written file beside it is gone again.
      int files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
      EXPECT_EQ(files, 1);
    }
  }
}

TEST_F(HighScoreFileTest, AWriteThatFailsShowsTheNotice) {
  ChildOutcome outcome = RunInChild([] {
    SaveHighScoreFile();  // the first one is fine
    SaveFailingAtTheSizeLimit();
  });
  EXPECT_EQ(outcome.output, "1");
}

// Who plays in the tests of permissions: an ordinary user, for whom the
// system's checks hold (nobody, when the tests run as root), and root.
struct Player {
  std::string who;
  uid_t uid;
  gid_t gid;
  bool drop;  // the child gives up root to become the player
};

std::vector<Player> Players() {
  if (geteuid() != 0) return {{"the player", geteuid(), getegid(), false}};
  std::vector<Player> players;
  if (const passwd* pw = getpwnam("nobody")) players.push_back({"nobody", pw->pw_uid, pw->pw_gid, true});
  players.push_back({"root", 0, 0, false});
  return players;
}

// Runs f in a child in the folder, as the player; "no drop" when the child
// could not become the player.
ChildOutcome RunAs(const Player& player, const std::string& folder, const std::function<void()>& f) {
  return RunInChild([&] {
    if (chdir(folder.c_str()) != 0 ||
        (player.drop && (setgroups(0, nullptr) != 0 || setgid(player.gid) != 0 || setuid(player.uid) != 0))) {
      std::printf("no drop");
      return;
    }
    f();
  });
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The files of saves beside TARN.HIS: of this game's name, and of the one
// that earlier versions gave them.
std::vector<std::string> LeftoverNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".TARN.HIS.", 0) == 0 || name.rfind("TARN.HIS.", 0) == 0) names.push_back(name);
  }
  return names;
}

int Leftovers(const std::string& folder) { return static_cast<int>(LeftoverNames(folder).size()); }

// A game stopped in the middle of its save (a handler of the signal that the
// file-size limit raises waits until it is let go), its file locked.
class StoppedSave {
 public:
  StoppedSave() {
    if (pipe(ready_) != 0 || pipe(go_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      signal(SIGXFSZ, [](int) {
        char c = 'w';
        if (write(ready_[1], &c, 1) != 1 || read(go_[0], &c, 1) != 1) _exit(3);
      });
      rlimit limit{500, 500};
      setrlimit(RLIMIT_FSIZE, &limit);
      LoadHighScoreFile();
      _exit(WriteHighScoreFile() ? 1 : 0);
    }
    char c = 0;
    stopped_ = read(ready_[0], &c, 1) == 1;
  }
  ~StoppedSave() {
    if (pid_ > 0) Kill();
    for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) close(fd);
  }
  bool Stopped() const { return stopped_; }
  // Let go: its write fails and it says so (exit code 0), or -1.
  int Release() {
    char c = 'g';
    int status = 0;
    if (write(go_[1], &c, 1) != 1 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static int ready_[2], go_[2];
  pid_t pid_ = -1;
  bool stopped_ = false;
};
int StoppedSave::ready_[2], StoppedSave::go_[2];

// A folder for one case, the player's own, writable by the player or not.
std::string PlayerFolder(const std::string& name, const Player& player, bool writable) {
  std::filesystem::create_directory(name);
  EXPECT_EQ(chown(name.c_str(), player.uid, player.gid), 0);
  chmod(name.c_str(), writable ? 0755 : 0555);
  return std::filesystem::absolute(name).string();
}

// The permissions the player set on TARN.HIS and its folder hold: a file the
// player may not write is left as it is, with the notice; a file the player
// may write in a folder that takes no new file is written in place. Root is
// held to the owner's write bits in the same way.
TEST_F(HighScoreFileTest, PermissionsOfTheFileAndItsFolderAreKept) {
  chmod(dir_.Path().c_str(), 0755);
  enum Outcome { Replaced, InPlace, Left };
  struct Case {
    const char* what;
    bool folderWritable;
    mode_t fileMode;
    bool othersFile;  // belongs to root while nobody plays
    enum { Whole, Damaged, Grown } file;
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"a writable file in a writable folder", true, 0644, false, Case::Whole, Replaced},
      {"a read-only file", true, 0444, false, Case::Whole, Left},
      {"a writable file in a folder the player may not write", false, 0644, false, Case::Whole, InPlace},
      {"a read-only file in such a folder", false, 0444, false, Case::Whole, Left},
      {"a damaged file in such a folder: no place for its backup", false, 0644, false, Case::Damaged, Left},
      {"a grown file in such a folder: no place for its backup", false, 0644, false, Case::Grown, Left},
      {"another user's file in the player's folder", true, 0644, true, Case::Whole, Left},
      {"another user's file that all may write, in a shared folder", false, 0666, true, Case::Whole, InPlace},
  };
  const std::string whole = FileWith(Record("Hans", "0100", 0, 14));
  int folderNumber = 0;
  for (const Player& player : Players())
    for (const auto& c : cases) {
      SCOPED_TRACE(player.who + ": " + c.what);
      if (c.othersFile && !player.drop) continue;  // root owns what it makes; nobody else can be made here
      const std::string folder = PlayerFolder("case" + std::to_string(++folderNumber), player, true);
      const std::string file = folder + "/TARN.HIS";
      const std::string old = c.file == Case::Damaged ? std::string("short")
                              : c.file == Case::Grown ? whole + "\x1a"
                                                      : whole;
      WriteFileBytes(file, old);
      if (!c.othersFile) {
        ASSERT_EQ(chown(file.c_str(), player.uid, player.gid), 0);
      }
      chmod(file.c_str(), c.fileMode);
      chmod(folder.c_str(), c.folderWritable ? 0755 : 0555);
      const ino_t before = Inode(file);

      ChildOutcome outcome = RunAs(player, folder, [] {
        LoadHighScoreFile();
        Level = Schwer;
        bench::SetTimeLimit(bench::Now() + 1000);
        try {
          SaveHighScoreFile();
        } catch (const bench::TimeLimit&) {
        }
        std::printf("%s", NoticeShown("Bitte warten:", "Schreibe HighScore-Datei", "TARN.HIS")  ? "wait"
                          : NoticeShown("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... ")
                              ? "cannot"
                              : "?");
        bench::SetTimeLimit(600000);
        SaveHighScoreFile();
      });
      chmod(folder.c_str(), 0755);
      if (outcome.output == "no drop") GTEST_SKIP() << "cannot become " << player.who;
      EXPECT_EQ(outcome.output, c.outcome == Left ? "cannot" : "wait");
      const std::string now = ReadFileBytes(file);
      if (c.outcome == Left) {
        EXPECT_EQ(now, old);
      } else {
        ASSERT_EQ(now.size(), 1054u);
        EXPECT_EQ(now[22], '2');
      }
      EXPECT_EQ(Inode(file) == before, c.outcome != Replaced);
      EXPECT_EQ(Leftovers(folder), 0);
      EXPECT_FALSE(std::filesystem::exists(folder + "/TARN.BAK"));
    }
}

// A write in place that fails puts the old bytes back, and the notice tells.
TEST_F(HighScoreFileTest, AWriteInPlaceThatFailsPutsTheOldBytesBack) {
  chmod(dir_.Path().c_str(), 0755);
  const std::string old = FileWith(Record("Hans", "0100", 0, 14));
  for (const Player& player : Players()) {
    SCOPED_TRACE(player.who);
    const std::string folder = PlayerFolder("in-place-" + player.who, player, true);
    const std::string file = folder + "/TARN.HIS";
    WriteFileBytes(file, old);
    ASSERT_EQ(chown(file.c_str(), player.uid, player.gid), 0);
    chmod(folder.c_str(), 0555);
    ChildOutcome outcome = RunAs(player, folder, [] {
      LoadHighScoreFile();
      Level = Schwer;
      SaveFailingAtTheSizeLimit();
    });
    chmod(folder.c_str(), 0755);
    if (outcome.output == "no drop") GTEST_SKIP() << "cannot become " << player.who;
    EXPECT_EQ(outcome.output, "1");
    EXPECT_EQ(ReadFileBytes(file), old);
  }
}

// A save killed while it writes, or between its write and its rename,
// leaves its file beside TARN.HIS, whole or not; the next save removes it.
// The file of a save that is still writing, held locked by its game, stays.
TEST_F(HighScoreFileTest, ASaveRemovesWhatKilledSavesLeftButNotWhatARunningOneWrites) {
  const std::string whole = FileWith(Record("Hans", "0100", 0, 14));
  WriteFileBytes("TARN.HIS", whole);
  {
    // Killed after its write: stopped in it, its file completed as the write
    // would have, then killed.
    StoppedSave late;
    ASSERT_TRUE(late.Stopped());
    const std::vector<std::string> names = LeftoverNames(".");
    ASSERT_EQ(names.size(), 1u);
    WriteFileBytes(names[0], whole);
    late.Kill();
    ASSERT_EQ(ReadFileBytes(names[0]).size(), 1054u);
  }
  ChildOutcome killed = RunInChild([] {
    LoadHighScoreFile();
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{500, 500};
    setrlimit(RLIMIT_FSIZE, &limit);
    WriteHighScoreFile();
  });
  EXPECT_EQ(killed.exitCode, -1);
  ASSERT_EQ(Leftovers("."), 2);

  StoppedSave running;
  ASSERT_TRUE(running.Stopped());
  ASSERT_EQ(Leftovers("."), 3);

  LoadHighScoreFile();
  Level = Schwer;
  EXPECT_TRUE(WriteHighScoreFile());
  EXPECT_EQ(ReadFileBytes("TARN.HIS")[22], '2');
  EXPECT_EQ(Leftovers("."), 1) << "the killed saves' files are gone, the running one's stays";

  EXPECT_EQ(running.Release(), 0) << "its write failed, and it said so";
  EXPECT_EQ(Leftovers("."), 0);
}

// Only the player's own plain files of the save's name (".TARN.HIS.neu-"
// and six letters or digits), whatever their size; of the name earlier
// versions gave them ("TARN.HIS." and six) only those shorter than a whole
// file: a player's whole copy named TARN.HIS.backup stays.
TEST_F(HighScoreFileTest, WhatIsNoLeftoverOfASaveStays) {
  struct Case { const char* name; size_t size; bool stays; };
  const std::vector<Case> cases = {
      {".TARN.HIS.neu-aB3xY9", 14, false},   {".TARN.HIS.neu-WHOLE1", 1054, false},
      {".TARN.HIS.neu-LARGE1", 1055, false}, {".TARN.HIS.neu-ABC1234", 14, true},
      {".TARN.HIS.neu-AB-123", 14, true},    {"TARN.HIS.neu-ABC123", 14, true},
      {".TARN.HIS.neu-LINK01", 0, true},     {".TARN.HIS.neu-FOLDR1", 0, true},
      {"TARN.HIS.aB3xY9", 14, false},        {"TARN.HIS.000000", 14, false},
      {"TARN.HIS.bak", 14, true},            {"TARN.HIS.ABC1234", 14, true},
      {"TARN.HIS.AB-123", 14, true},         {"TARN.HIS.LARGE1", 1055, true},
      {"TARN.HIS.backup", 1054, true},       {"TARN.HIS.LINK01", 0, true},
      {"TARN.HIS.FOLDER", 0, true},          {"TARN.HIX.ABC123", 14, true},
  };
  for (const auto& c : cases)
    WriteFileBytes(c.name, c.size == 14 ? std::string("part of a save") : std::string(c.size, 'x'));
  for (const char* link : {"TARN.HIS.LINK01", ".TARN.HIS.neu-LINK01"}) {
    std::filesystem::remove(link);
    std::filesystem::create_symlink(".TARN.HIS.neu-ABC1234", link);
  }
  for (const char* folder : {"TARN.HIS.FOLDER", ".TARN.HIS.neu-FOLDR1"}) {
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
  }
  // Another user's (root can make one).
  const passwd* pw = getpwnam("nobody");
  bool others = pw != nullptr && geteuid() == 0;
  if (others) {
    for (const char* name : {"TARN.HIS.OTHERS", ".TARN.HIS.neu-OTHERS"}) {
      WriteFileBytes(name, "part of a save");
      EXPECT_EQ(chown(name, pw->pw_uid, pw->pw_gid), 0);
    }
  }
  SaveHighScoreFile();
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.name)), c.stays) << c.name;
  for (const char* name : {"TARN.HIS.OTHERS", ".TARN.HIS.neu-OTHERS"})
    EXPECT_EQ(std::filesystem::exists(name), others) << name;
}

TEST_F(HighScoreFileTest, ClearingEmptiesOnlyTheCurrentLevelsList) {
  WriteFileBytes("TARN.HIS", FileWith(Record("", "0031", 0, 1)));
  LoadHighScoreFile();
  ClearHighScoreList();
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(HighScoreLists[0][r].Points, 0);
    EXPECT_EQ(HighScoreLists[0][r].Seconds, 0);
    EXPECT_TRUE(HighScoreLists[0][r].Name.empty());
    EXPECT_TRUE(HighScoreLists[0][r].Date.empty());
    EXPECT_EQ(HighScoreLists[1][r].Points, PlacePoints(1, r));
    EXPECT_EQ(HighScoreLists[2][r].Points, PlacePoints(2, r));
  }
}

// The store only reads and writes: what it found comes back as a value, and
// neither a read nor a write draws, sounds or waits.
TEST_F(HighScoreFileTest, TheStoreTellsWhatItReadAndDrawsNothing) {
  struct Case { const char* what; std::function<void()> make; HighScoreRead read; bool written; };
  const std::vector<Case> cases = {
      {"no file", [] {}, HighScoreRead::NotFound, true},
      {"a whole file", [] { WriteFileBytes("TARN.HIS", FileWith(Record("Hans", "2100", 0, 14))); },
       HighScoreRead::Whole, true},
      {"one byte short",
       [] { WriteFileBytes("TARN.HIS", FileWith(Record("Hans", "2100", 0, 14)).substr(0, HighScoreFileBytes - 1)); },
       HighScoreRead::Invalid, true},
      {"an empty file", [] { WriteFileBytes("TARN.HIS", ""); }, HighScoreRead::Invalid, true},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("TARN.HIS", 0600), 0); }, HighScoreRead::NotFound, false},
      {"a directory", [] { std::filesystem::create_directory("TARN.HIS"); }, HighScoreRead::NotFound, false},
  };
  static uint8_t before[ScreenHeight][ScreenWidth];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("TARN.HIS");
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().rfind("TARN.B", 0) == 0) std::filesystem::remove(entry.path());
    c.make();
    StartValues();
    bench::ClearToneLog();
    std::memcpy(before, Raster, sizeof before);
    const uint64_t start = bench::Now();

    EXPECT_EQ(ReadHighScoreFile(), c.read);
    EXPECT_EQ(HighScoreFileWritable(), c.written);
    EXPECT_EQ(WriteHighScoreFile(), c.written);
    EXPECT_EQ(std::memcmp(before, Raster, sizeof before), 0) << "nothing drawn";
    EXPECT_EQ(bench::Now(), start) << "nothing waited";
    EXPECT_TRUE(bench::ToneLog().empty()) << "nothing sounded";
    if (c.written) {
      EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), static_cast<size_t>(HighScoreFileBytes));
    }
  }
}

}  // namespace
