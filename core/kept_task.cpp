#include "core/kept_task.h"

#include <array>
#include <string_view>

#include "platform/device.h"
#include "rules/game_state.h"
#include "rules/hints.h"
#include "rules/points.h"
#include "rules/task_code.h"
#include "screen/gauges.h"
#include "screen/main_screen.h"
#include "screen/pause.h"
#include "util/format.h"
#include "util/short_string.h"

namespace {

constexpr std::string_view Magic = "TARN";
constexpr uint8_t Version = 1;

constexpr std::size_t GridAt = 5, GridTextAt = 23, SymbolDigitsAt = 59, AssignmentAt = 69, SchemeAt = 79,
                      PointsAt = 179, SecondsAt = 181, TickCostAt = 183, ScoringAt = 184, PercentAt = 185,
                      CheckAt = 186;
static_assert(CheckAt + 4 == TaskRecordBytes);

uint32_t Crc32(const uint8_t* bytes, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutWord(std::vector<uint8_t>& r, std::size_t at, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  r[at] = static_cast<uint8_t>(u & 0xFF);
  r[at + 1] = static_cast<uint8_t>(u >> 8);
}

int16_t Word(const std::vector<uint8_t>& r, std::size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(r[at] | r[at + 1] << 8));
}

template <std::size_t N>
void PutText(std::vector<uint8_t>& r, std::size_t at, const ShortString<N>& text) {
  for (std::size_t i = 0; i < N; ++i) r[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

template <std::size_t N>
ShortString<N> Text(const std::vector<uint8_t>& r, std::size_t at) {
  return ShortString<N>(std::string_view(reinterpret_cast<const char*>(r.data() + at), N));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A task as the record gives it, checked whole before any of it reaches the Game state.
struct Task {
  std::array<int16_t, 10> grid{};
  std::array<ShortString<4>, 10> gridText;
  ShortString<10> symbolDigits, assignment, unusedDigits;
  std::array<ShortString<10>, 10> schemeRow;
  int16_t points = 0, seconds = 0;
  uint8_t tickCost = 0, lastPercent = 0;
  bool scoringActive = false;
};

// The numbers of a generated task: at most four digits, never below 0, and
// every row an addition and every column a subtraction.
bool SumsHold(const Task& t) {
  const auto& g = t.grid;
  for (int i = 1; i <= 9; ++i)
    if (g[i] < 0 || g[i] > 9999) return false;
  for (int row = 0; row < 3; ++row)
    if (g[3 * row + 1] + g[3 * row + 2] != g[3 * row + 3]) return false;
  for (int column = 1; column <= 3; ++column)
    if (g[column] - g[column + 3] != g[column + 6]) return false;
  return true;
}

// Each digit once.
bool IsPermutation(std::string_view digits) {
  bool seen[10] = {};
  if (digits.size() != 10) return false;
  for (char c : digits) {
    if (!IsDigit(c) || seen[c - '0']) return false;
    seen[c - '0'] = true;
  }
  return true;
}

// The digits given: each symbol at most one, each digit to at most one
// symbol, and a symbol with a digit has only that digit left in its row and
// the digit is struck in every other row.
bool SchemeAgrees(const Task& t) {
  bool given[10] = {};
  for (std::size_t k = 0; k < 10; ++k) {
    for (std::size_t d = 0; d < 10; ++d) {
      const char c = t.schemeRow[k][d];
      if (c != '.' && c != DigitChar(static_cast<uint8_t>(d))) return false;
    }
    const char a = t.assignment[k];
    if (a == '.') continue;
    if (!IsDigit(a) || given[a - '0']) return false;
    given[a - '0'] = true;
    const auto d = static_cast<std::size_t>(a - '0');
    for (std::size_t i = 0; i < 10; ++i) {
      if (i != d && t.schemeRow[k][i] != '.') return false;
      if (i != k && t.schemeRow[i][d] != '.') return false;
    }
    if (t.schemeRow[k][d] == '.') return false;
  }
  return true;
}

// What the task shows follows from the numbers and the digits given: a
// symbol's cells show the digit given to it, or the symbol while it has none.
bool GridTextAgrees(const Task& t) {
  for (int i = 1; i <= 9; ++i) {
    ShortString<4> want = FormatNumber(t.grid[i], 4, 1, false);
    for (std::size_t j = 0; j < want.size(); ++j) {
      if (!IsDigit(want[j])) continue;
      const auto k = t.symbolDigits.view().find(want[j]);
      if (t.assignment[k] != '.') want[j] = static_cast<char>('A' + (t.assignment[k] - '0'));
    }
    if (want.size() != 4 || !(t.gridText[i] == want.view())) return false;
  }
  return true;
}

// The digits that stand in none of the numbers, ascending.
ShortString<10> UnusedDigitsOf(const Task& t) {
  bool occurs[10] = {};
  for (int i = 1; i <= 9; ++i) {
    const Text255 text = FormatNumber(t.grid[i], 4, 1, false);
    for (char c : text.view())
      if (IsDigit(c)) occurs[c - '0'] = true;
  }
  ShortString<10> unused;
  for (int d = 0; d < 10; ++d)
    if (!occurs[d]) unused += static_cast<char>('0' + d);
  return unused;
}

// A task whose symbols all have a digit, or with nine digits given, would
// have been judged at once: it is no longer running.
bool StillOpen(const Task& t) {
  int given = 0;
  bool taskSymbolOpen = false;
  for (std::size_t k = 0; k < 10; ++k) {
    if (t.assignment[k] != '.') {
      ++given;
    } else if (t.unusedDigits.view().find(t.symbolDigits[k]) == std::string_view::npos) {
      taskSymbolOpen = true;
    }
  }
  return given < 9 && taskSymbolOpen;
}

bool Plausible(const Task& t) {
  if (!SumsHold(t) || !IsPermutation(t.symbolDigits.view()) || !SchemeAgrees(t) || !GridTextAgrees(t) ||
      !StillOpen(t))
    return false;
  if (t.points < 0 || t.points > 9999 || (!t.scoringActive && t.points != 0)) return false;
  if (t.seconds < 0 || t.seconds > MaxSeconds || t.seconds % 2 != 0) return false;
  return (t.tickCost == 10 || t.tickCost == 20 || t.tickCost == 30) && t.lastPercent <= 100;
}

}  // namespace

std::vector<uint8_t> PackTaskRecord() {
  std::vector<uint8_t> r(TaskRecordBytes, 0);
  for (std::size_t i = 0; i < Magic.size(); ++i) r[i] = static_cast<uint8_t>(Magic[i]);
  r[4] = Version;
  for (std::size_t i = 1; i <= 9; ++i) {
    PutWord(r, GridAt + 2 * (i - 1), Grid[i]);
    PutText(r, GridTextAt + 4 * (i - 1), GridText[i]);
  }
  PutText(r, SymbolDigitsAt, SymbolDigits);
  PutText(r, AssignmentAt, Assignment);
  for (std::size_t k = 0; k < 10; ++k) PutText(r, SchemeAt + 10 * k, SchemeRow[k]);
  // A hint whose answer stands has been paid for. Its price is taken before
  // its digit is set, and the drain after that puts what fell below 0 back to 0.
  const int points = Points - HintPriceShown;
  PutWord(r, PointsAt, static_cast<int16_t>(points < 0 ? 0 : points));
  PutWord(r, SecondsAt, Seconds);
  r[TickCostAt] = TickCost;
  r[ScoringAt] = ScoringActive ? 1 : 0;
  r[PercentAt] = LastPercent;
  const uint32_t check = Crc32(r.data(), CheckAt);
  for (std::size_t i = 0; i < 4; ++i) r[CheckAt + i] = static_cast<uint8_t>(check >> (8 * i));
  return r;
}

bool UnpackTaskRecord(const std::vector<uint8_t>& r) {
  if (r.size() != TaskRecordBytes) return false;
  if (std::string_view(reinterpret_cast<const char*>(r.data()), Magic.size()) != Magic || r[4] != Version)
    return false;
  uint32_t check = 0;
  for (std::size_t i = 0; i < 4; ++i) check |= uint32_t{r[CheckAt + i]} << (8 * i);
  if (check != Crc32(r.data(), CheckAt)) return false;

  Task t;
  for (std::size_t i = 1; i <= 9; ++i) {
    t.grid[i] = Word(r, GridAt + 2 * (i - 1));
    t.gridText[i] = Text<4>(r, GridTextAt + 4 * (i - 1));
  }
  t.symbolDigits = Text<10>(r, SymbolDigitsAt);
  t.assignment = Text<10>(r, AssignmentAt);
  for (std::size_t k = 0; k < 10; ++k) t.schemeRow[k] = Text<10>(r, SchemeAt + 10 * k);
  t.points = Word(r, PointsAt);
  t.seconds = Word(r, SecondsAt);
  t.tickCost = r[TickCostAt];
  if (r[ScoringAt] > 1) return false;
  t.scoringActive = r[ScoringAt] == 1;
  t.lastPercent = r[PercentAt];
  if (!SumsHold(t)) return false;
  t.unusedDigits = UnusedDigitsOf(t);
  if (!Plausible(t)) return false;

  Grid = t.grid;
  GridText = t.gridText;
  GridText[0] = "    ";
  SymbolDigits = t.symbolDigits;
  UnusedDigits = t.unusedDigits;
  SymbolCount = static_cast<uint8_t>(10 - UnusedDigits.size());
  GameState = Running;
  SchemeRow = t.schemeRow;
  Assignment = t.assignment;
  LastPercent = t.lastPercent;
  Points = t.points;
  Seconds = t.seconds;
  TickCost = t.tickCost;
  ScoringActive = t.scoringActive;
  return true;
}

void KeepTaskForNextStart() {
  // A task given up with "Ende" is over, even while its end still saves.
  DeviceKeepTask(GameState == Running && !QuitRequested ? PackTaskRecord() : std::vector<uint8_t>{});
}

bool ResumeKeptTask() {
  const std::vector<uint8_t> record = DeviceKeptTask();
  if (record.empty()) return false;
  if (!UnpackTaskRecord(record)) {
    DeviceKeepTask({});  // damaged or not ours: never trusted, and not offered again
    return false;
  }
  DeviceShowTaskCode(CodeOfTakenBackTask().view());
  // The task goes on where it stood: the redraw costs it no points.
  const int16_t points = Points;
  DrawMainScreen();
  Points = points;
  DrawGaugeBars();
  NextTick = (TimeOfDaySeconds() + 1) % 86400;
  PauseScreen();
  return true;
}
