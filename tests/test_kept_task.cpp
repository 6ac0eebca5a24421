// The record of a running task that a face keeps when the program may be
// ended without notice (core/kept_task.h): the same task back from its
// bytes, damaged and foreign records refused, and the whole program opening
// on the pause screen of a kept task.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_loop.h"
#include "core/kept_task.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/gauges.h"
#include "screen/scheme_view.h"
#include "screen/title_picture.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/start_state.h"
#include "tests/test_pictures.h"
#include "tests/whole_game.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// Where the record's fields lie (core/kept_task.h).
constexpr std::size_t GridAt = 5, GridTextAt = 23, SymbolDigitsAt = 59, AssignmentAt = 69, SchemeAt = 79,
                      PointsAt = 179, SecondsAt = 181, TickCostAt = 183, ScoringAt = 184, PercentAt = 185,
                      CheckAt = 186;

// zlib's CRC-32, by its table.
uint32_t Crc32(const uint8_t* bytes, std::size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// A forged record: its check sum made right again.
void Reseal(std::vector<uint8_t>& r) {
  const uint32_t c = Crc32(r.data(), CheckAt);
  for (int i = 0; i < 4; ++i) r[CheckAt + static_cast<std::size_t>(i)] = static_cast<uint8_t>(c >> (8 * i));
}

int Word(const std::vector<uint8_t>& r, std::size_t at) { return static_cast<int16_t>(r[at] | r[at + 1] << 8); }

void PutWord(std::vector<uint8_t>& r, std::size_t at, int value) {
  r[at] = static_cast<uint8_t>(value & 0xFF);
  r[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Everything of the Game state that a task is made of.
struct TaskFields {
  std::array<int16_t, 10> grid;
  std::array<std::string, 10> gridText, schemeRow;
  std::string symbolDigits, unusedDigits, assignment;
  uint8_t symbolCount, lastPercent, tickCost;
  TaskPhase phase;
  int16_t points, seconds;
  bool scoringActive;
  bool operator==(const TaskFields&) const = default;
};

TaskFields Capture() {
  TaskFields f{Grid, {}, {}, SymbolDigits.str(), UnusedDigits.str(), Assignment.str(), SymbolCount, LastPercent,
               TickCost, GameState, Points, Seconds, ScoringActive};
  for (std::size_t i = 0; i < 10; ++i) {
    f.gridText[i] = GridText[i].str();
    f.schemeRow[i] = SchemeRow[i].str();
  }
  return f;
}

// The screen's pixels inside r equal those of the snapshot.
::testing::AssertionResult AreaAsIn(const std::vector<uint8_t>& snapshot, const Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (Raster[y][x] != snapshot[static_cast<std::size_t>(y * ScreenWidth + x)])
        return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " changed";
  return ::testing::AssertionSuccess();
}

// The points bar in its top row: red up to the points, grey after them;
// the seconds bar red up to the seconds.
::testing::AssertionResult GaugesShow(int16_t points, int16_t seconds) {
  const int p = (28 * points + 499) / 1000, s = seconds >= 300 ? 280 : 28 * seconds / 30;
  if (RunLength(20, 88, 4) != p) return ::testing::AssertionFailure() << "the points bar is " << RunLength(20, 88, 4);
  if (RunLength(20, 118, 4) != s + 1)
    return ::testing::AssertionFailure() << "the seconds bar is " << RunLength(20, 118, 4) - 1;
  return ::testing::AssertionSuccess();
}

const Rect TaskArea{10, 155, 315, 400}, SchemeArea{325, 45, 630, 400};

class KeptTask : public WholeGameTest {
 protected:
  // The program started, a task begun, a digit set and one struck, a few ticks.
  static void TaskUnderWay() {
    Start();
    Click(bench::Now() + 10, NeueAufgabe);
    RunFor(400);
    const int k = SymbolOf(Grid[1] / 1000);  // the symbol of N1's first digit stands in the task
    SetAt(bench::Now() + 10, k, DigitOf(k));
    RunFor(1500);
    const int other = k == 0 ? 1 : 0;
    StrikeAt(bench::Now() + 10, other, DigitOf(other) == 0 ? 1 : 0);
    RunFor(5000);
    ASSERT_EQ(GameState, Running);
  }
};

TEST_F(KeptTask, ItsRecordGivesBackTheSameTaskWithAndWithoutScoring) {
  TaskUnderWay();
  for (const bool again : {false, true}) {
    if (again) {
      Click(bench::Now() + 10, NochEinmal);
      Yes(bench::Now() + 400);
      RunFor(3000);
      ASSERT_FALSE(ScoringActive);
    }
    const TaskFields task = Capture();
    const std::vector<uint8_t> record = PackTaskRecord();
    ASSERT_EQ(record.size(), TaskRecordBytes);
    StartValues();
    Grid = {};
    SymbolDigits = "0123456789";
    UnusedDigits = "";
    TickCost = 0;
    ASSERT_TRUE(UnpackTaskRecord(record)) << (again ? "after Noch einmal" : "a new task");
    EXPECT_EQ(Capture(), task);
    EXPECT_EQ(PackTaskRecord(), record);
  }
}

TEST_F(KeptTask, DamagedOrForeignRecordsAreRefusedAndChangeNothing) {
  TaskUnderWay();
  const std::vector<uint8_t> good = PackTaskRecord();
  // A task whose symbols all have their digits would have been judged.
  ShowSolution();
  const std::vector<uint8_t> complete = PackTaskRecord();

  using Forge = std::function<void(std::vector<uint8_t>&)>;
  const std::vector<std::pair<std::string, Forge>> forged = {
      {"another version", [](auto& r) { r[4] = 2; }},
      {"not ours", [](auto& r) { r[0] = 'X'; }},
      {"a row that does not add up", [](auto& r) { PutWord(r, GridAt + 4, Word(r, GridAt + 4) + 1); }},
      {"a cell showing a digit nobody gave", [](auto& r) {
         for (std::size_t at = GridTextAt; at < GridTextAt + 36; ++at) {
           const char c = static_cast<char>(r[at]);
           const auto k = std::string_view(reinterpret_cast<const char*>(&r[SymbolDigitsAt]), 10).find(c);
           if (c >= '0' && c <= '9' && r[AssignmentAt + k] == '.') {
             r[at] = static_cast<uint8_t>('A' + (c - '0'));
             return;
           }
         }
       }},
      {"two symbols for one digit", [](auto& r) { r[SymbolDigitsAt] = r[SymbolDigitsAt + 1]; }},
      {"a scheme cell of another digit", [](auto& r) { r[SchemeAt] = '7'; }},
      {"a digit given whose row is not struck", [](auto& r) {
         for (std::size_t k = 0; k < 10; ++k)
           if (r[AssignmentAt + k] != '.') r[SchemeAt + 10 * k + (r[AssignmentAt + k] == '0' ? 1 : 0)] =
                                               r[AssignmentAt + k] == '0' ? '1' : '0';
       }},
      {"points above 9999", [](auto& r) { PutWord(r, PointsAt, 10000); }},
      {"points below 0", [](auto& r) { PutWord(r, PointsAt, -5); }},
      {"odd seconds", [](auto& r) { PutWord(r, SecondsAt, 7); }},
      {"seconds below 0", [](auto& r) { PutWord(r, SecondsAt, -2); }},
      {"a tick cost of no level", [](auto& r) { r[TickCostAt] = 15; }},
      {"points without scoring", [](auto& r) { r[ScoringAt] = 0; }},
      {"scoring neither on nor off", [](auto& r) { r[ScoringAt] = 2; }},
      {"more than 100 per cent", [](auto& r) { r[PercentAt] = 101; }},
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"one byte more", [&] { auto r = good; r.push_back(0); return r; }()},
      {"a whole TARN.HIS", std::vector<uint8_t>(1054, 0)},
      {"every symbol given its digit", complete},
  };
  for (const auto& [name, forge] : forged) {
    auto r = good;
    forge(r);
    Reseal(r);
    cases.emplace_back(name, r);
  }
  // Any one bit changed, without the check sum made right.
  for (std::size_t at = 0; at < good.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      auto r = good;
      r[at] = static_cast<uint8_t>(r[at] ^ (1 << bit));
      cases.emplace_back("bit " + std::to_string(bit) + " of byte " + std::to_string(at), r);
    }

  StartValues();
  const TaskFields before = Capture();
  for (const auto& [name, record] : cases) {
    EXPECT_FALSE(UnpackTaskRecord(record)) << name;
    EXPECT_EQ(Capture(), before) << name;
  }
  // The forgeries differ from the good record in what they say alone.
  EXPECT_TRUE(UnpackTaskRecord(good));
}

// The tab went away in the middle of a task; the next start opens on the
// pause screen, the gauges as they stood, and the task goes on from there.
TEST_F(KeptTask, TheNextStartOpensOnThePauseOfTheKeptTaskAndGoesOnWithItsPointsAndSeconds) {
  TaskUnderWay();
  KeepTaskForNextStart();
  const std::vector<uint8_t> record = bench::KeptTask();
  ASSERT_EQ(record, PackTaskRecord());
  const TaskFields task = Capture();
  const auto screen = Snapshot();

  // A new program: the Game state as a start leaves it, the record given back.
  bench::Reset();
  StartValues();
  Grid = {};
  SymbolDigits = "0123456789";
  bench::SetKeptTask(record);
  const uint64_t weiter = 6000;
  bool paused = false, resumed = false;
  bench::OnPoll([&] {
    if (bench::Now() == weiter - 100) {
      paused = true;
      EXPECT_TRUE(RaisedButton(375, 350, 580, 380, 7, "Weiter ..."));
      EXPECT_TRUE(ImageShownAt(347, 65, PausePicture));
      EXPECT_TRUE(GaugesShow(task.points, task.seconds));
      EXPECT_TRUE(SavePicture("kept_task_pause.png"));
    }
    if (bench::Now() == weiter + 200) {
      resumed = true;
      EXPECT_TRUE(AreaAsIn(screen, TaskArea));
      EXPECT_TRUE(AreaAsIn(screen, SchemeArea));
      // The pause costs one tick, as any pause does.
      EXPECT_EQ(Seconds, task.seconds + 2);
      EXPECT_LE(Points, task.points - TickCost);
      EXPECT_GE(Points, task.points - TickCost - 2);
    }
  });
  bench::ClickAt(weiter, 470, 365);
  Click(weiter + 1000, Ende);
  Yes(weiter + 1500);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_TRUE(paused && resumed);
  // Abandoned with "Ende": nothing is kept for another start.
  EXPECT_TRUE(bench::KeptTask().empty());
}

// The price of a hint is due once its answer stands: a task kept then has paid it.
TEST_F(KeptTask, ATaskKeptWhileAHintsAnswerStandsHasPaidForIt) {
  TaskUnderWay();
  const int k = SymbolOf(Grid[1] / 1000) == 0 ? 1 : 0;
  Click(bench::Now() + 10, SymVerraten);
  bench::ClickAt(bench::Now() + 400, 40 + 25 * k, 455);  // the symbol
  const uint64_t shown = bench::Now() + 1200;
  std::vector<uint8_t> record;
  int16_t points = 0;
  bench::OnPoll([&] {
    if (bench::Now() != shown) return;
    points = Points;
    KeepTaskForNextStart();
    record = bench::KeptTask();
  });
  bench::ClickAt(shown + 300, 530, 440);  // Weiter ...
  RunFor(3000);
  ASSERT_EQ(record.size(), TaskRecordBytes) << "the answer did not stand";
  EXPECT_EQ(Word(record, PointsAt), points - 1000);
  EXPECT_EQ(Assignment[static_cast<size_t>(k)], SymbolDigits[static_cast<size_t>(k)]) << "the hint was not given";
}

TEST_F(KeptTask, ADamagedRecordIsDroppedAndTheGameStartsAsWithoutOne) {
  bench::SetKeptTask(std::vector<uint8_t>(TaskRecordBytes, 'x'));
  DetectMouse();
  InitGame();
  EXPECT_FALSE(ResumeKeptTask());
  EXPECT_EQ(GameState, NoTask);
  EXPECT_TRUE(bench::KeptTask().empty());
  // Without a running task nothing is kept, nor with one given up by "Ende"
  // while its end still saves.
  bench::SetKeptTask({1, 2, 3});
  KeepTaskForNextStart();
  EXPECT_TRUE(bench::KeptTask().empty());
  StartTask(false);
  QuitRequested = true;
  KeepTaskForNextStart();
  EXPECT_TRUE(bench::KeptTask().empty());
  QuitRequested = false;
  KeepTaskForNextStart();
  EXPECT_EQ(bench::KeptTask(), PackTaskRecord());
}

}  // namespace
