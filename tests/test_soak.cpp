// A long evening at the game: a thousand tasks in one run of the program,
// each played through the pointer to its end, solved, failed or given up with
// "Auflösung", with strikes, renewals, hints, pauses and restarts on the way.
// Every task is checked as it starts (its six sums, its one solution, its
// picture) and as it ends (its phase, the freed save-under buffer, the cursor
// shown, no key left over). Built with the address sanitizer, the run is also
// searched for leaked memory at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/command_loop.h"
#include "core/game_files.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "rules/game_state.h"
#include "rules/solver.h"
#include "store/high_scores.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/temp_dir.h"
#include "tests/whole_game.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "util/format.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARN_LEAK_CHECK 1
#endif
#ifdef TARN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace scheme_driving;

constexpr int Tasks = 1000;

// One spot answers every box that waits at the end of a task or a hint: the
// verdict's "Fein..." and "Schade...", the notice's "OK" and the "OK" of the
// name entry all cover it; on the main screen it lies between the panels.
constexpr int AnswerX = 320, AnswerY = 286;
// The hint panel's choices, "Abbrechen..." and "Weiter ...".
int ChoiceX(int n) { return 40 + 25 * n; }
constexpr int ChoiceY = 455;
constexpr int CancelX = 530, CancelY = 455, ContinueX = 530, ContinueY = 440;
// "Weiter ..." of the pause screen.
constexpr int PauseOnX = 470, PauseOnY = 360;

// The rows add, the columns subtract: N c = N a + N b, or N a - N b.
struct Sum { int a, b, c; bool add; };
constexpr Sum Sums[6] = {{1, 2, 3, true},  {4, 5, 6, true},  {7, 8, 9, true},
                         {1, 4, 7, false}, {2, 5, 8, false}, {3, 6, 9, false}};

bool Same(const HighScoreList& a, const HighScoreList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const ScoreRecord& x, const ScoreRecord& y) {
    return x.Name == y.Name && x.Date == y.Date && x.Points == y.Points && x.Seconds == y.Seconds;
  });
}

enum Ending { Solved_, Failed_, Shown_ };

// What the run went through, so that it is seen to have played every way.
struct Tally {
  int solved = 0, failed = 0, shown = 0, namesTyped = 0, nameTakenByOk = 0, restarts = 0, renewals = 0,
      renewalsRefused = 0, hints = 0, hintsCancelled = 0, notices = 0, strikes = 0, lastDigitByStrike = 0,
      pauses = 0;
};

class SoakTest : public WholeGameTest {
 protected:

  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Clicks at the answer spot for a while from `from` on, and lets the loop run over them.
  static void AnswerBoxes(uint64_t from) {
    for (uint64_t t = from; t < from + 6000; t += 400) bench::ClickAt(t, AnswerX, AnswerY);
    RunUntil(from + 6500);
  }

  static int DigitsSetIn(std::string_view assignment) {
    int n = 0;
    for (char c = '0'; c <= '9'; ++c) n += assignment.find(c) != std::string_view::npos;
    return n;
  }
  static int DigitsSet() { return DigitsSetIn(Assignment.view()); }
  // Whether a digit given to symbol k ends the task: k is the last symbol of
  // the task without one, or it is the ninth digit, which gives the tenth.
  static bool OneMoreEnds(int k) {
    const std::vector<int> open = OpenSymbols();
    return (open.size() == 1 && open[0] == k) || DigitsSet() + 1 == 9;
  }
  static bool InTask(int k) {
    return UnusedDigits.view().find(SymbolDigits[static_cast<size_t>(k)]) == std::string_view::npos;
  }
  static std::vector<int> OpenDigits(int k) {
    std::vector<int> open;
    for (int d = 0; d <= 9; ++d)
      if (SchemeRow[static_cast<size_t>(k)][static_cast<size_t>(d)] != '.') open.push_back(d);
    return open;
  }
  // The task's symbols still without a digit.
  static std::vector<int> OpenSymbols() {
    std::vector<int> open;
    for (int k = 0; k <= 9; ++k)
      if (InTask(k) && Assignment[static_cast<size_t>(k)] == '.') open.push_back(k);
    return open;
  }

  // The task as the generator left it: six sums, no negative number, the
  // texts, the unused digits, one solution (its digits as written), and the
  // symbols in the task's cells.
  void CheckNewTask(int task) {
    SCOPED_TRACE("task " + std::to_string(task));
    ASSERT_EQ(GameState, Running);
    for (const auto& s : Sums) {
      const int want = s.add ? Grid[s.a] + Grid[s.b] : Grid[s.a] - Grid[s.b];
      EXPECT_EQ(Grid[s.c], want) << "N" << s.c << " of N" << s.a << (s.add ? " + N" : " - N") << s.b;
    }
    std::string digitsUsed;
    for (int i = 1; i <= 9; ++i) {
      EXPECT_GE(Grid[i], 0);
      EXPECT_LE(Grid[i], 9999);
      EXPECT_EQ(GridText[i].str(), FormatNumber(Grid[i], 4, 1, false).str());
      for (char c : GridText[i].view())
        if (c != ' ' && digitsUsed.find(c) == std::string::npos) digitsUsed += c;
    }
    std::string unused;
    for (char c = '0'; c <= '9'; ++c)
      if (digitsUsed.find(c) == std::string::npos) unused += c;
    EXPECT_EQ(UnusedDigits.str(), unused);
    EXPECT_EQ(SymbolCount, 10 - unused.size());
    std::string sorted = SymbolDigits.str();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789");

    SymbolAssignment found;
    EXPECT_EQ(CountSolutions(GridText, 2, &found), 1u) << GridText[1].view() << " " << GridText[4].view();
    EXPECT_EQ(found.digits, found.symbols) << "the one solution is the digits as written";

    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 4; ++j) {
        const char c = GridText[i][static_cast<size_t>(j - 1)];
        if (c != ' ') {
          EXPECT_TRUE(TaskSymbol(i, j, SymbolOf(c - '0')));
        }
      }
  }

  // --- The player's moves on a running task --------------------------------------

  // Gives symbol k digit d in the scheme; the boxes at a task's end are answered,
  // a name typed when the result surely enters the Top Ten.
  void Set(int k, int d) {
    const bool ends = OneMoreEnds(k);
    const uint64_t at = bench::Now() + 10;
    SetAt(at, k, d);
    if (!ends) {
      RunFor(300);
      return;
    }
    EndWith(at, k, d);
  }

  // Whether the task is judged right once symbol k has digit d, by the rules
  // of the count: nine digits give the tenth, and symbols outside the task
  // get their own digits.
  static bool RightWith(int k, int d) {
    std::string a = Assignment.str();
    a[static_cast<size_t>(k)] = static_cast<char>('0' + d);
    if (DigitsSetIn(a) == 9) {
      for (char c = '0'; c <= '9'; ++c)
        if (a.find(c) == std::string::npos) a[a.find('.')] = c;
    }
    for (char c : UnusedDigits.view()) a[SymbolDigits.view().find(c)] = c;
    return a == SymbolDigits.str();
  }

  // The click at `at` gives symbol k digit d and ends the task: the verdict
  // box, perhaps the name entry. A hint's price is paid on the way.
  void EndWith(uint64_t at, int k, int d, int price = 0) {
    const bool right = RightWith(k, d);
    // Points only fall; a margin covers the ticks until the verdict.
    const int points = Points - (ScoringActive ? price : 0);
    const bool entersSurely = right && ScoringActive && points - 300 > HighScoreLists[Level][10].Points;
    const bool entersNot = !right || !ScoringActive || points <= HighScoreLists[Level][10].Points;
    std::string typed;
    if (entersSurely && Chance(70)) {
      static const char* const names[] = {"Jürgen", "Eva", "Ötzi", "Anna-Lena", "Bjørn", "Hans Müller", "Zoë"};
      typed = Cp437(names[Pick(7)]);
      // Keys typed before a box opens do not count for it: the name is typed
      // once the verdict, standing by then, has been answered. Ctrl+End
      // clears the default.
      bench::ClickAt(at + 3000, AnswerX, AnswerY);
      bench::ExtendedKeyAt(at + 3100, 117);
      bench::KeysAt(at + 3110, typed + "\r");
    }
    const auto before = HighScoreLists[Level];
    const uint8_t level = Level;
    AnswerBoxes(typed.empty() ? at + 400 : at + 3600);
    ASSERT_TRUE(GameState == Solved || GameState == Failed) << int{GameState};
    EXPECT_EQ(GameState == Solved, right);
    const bool entered = !Same(HighScoreLists[level], before);
    if (entersSurely) {
      EXPECT_TRUE(entered);
    }
    if (entersNot) {
      EXPECT_FALSE(entered);
    }
    if (!typed.empty()) {
      EXPECT_EQ(LastName.str(), typed.substr(0, 10)) << "the last name holds ten";
      // A hint that ends the task drains one more tick after the entry.
      EXPECT_TRUE(std::any_of(HighScoreLists[level].begin() + 1, HighScoreLists[level].end(),
                              [&](const ScoreRecord& r) { return r.Name.str() == typed && r.Points >= Points; }));
      ++tally_.namesTyped;
    } else if (entered) {
      ++tally_.nameTakenByOk;
    }
  }

  // Strikes a digit that is not the symbol's; the ninth strike of a row sets the tenth.
  void Strike() {
    std::vector<int> rows = OpenSymbols();
    if (rows.empty()) return;
    const int k = rows[static_cast<size_t>(Pick(static_cast<int>(rows.size())))];
    std::vector<int> wrong;
    for (int d : OpenDigits(k))
      if (d != DigitOf(k)) wrong.push_back(d);
    if (wrong.empty()) return;
    const int d = wrong[static_cast<size_t>(Pick(static_cast<int>(wrong.size())))];
    const bool setsLast = OpenDigits(k).size() == 2;  // the strike leaves one
    ++tally_.strikes;
    const uint64_t at = bench::Now() + 10;
    StrikeAt(at, k, d);
    const std::vector<int> open = OpenDigits(k);
    const int last = setsLast ? (open[0] == d ? open[1] : open[0]) : -1;
    if (setsLast && OneMoreEnds(k)) {
      ++tally_.lastDigitByStrike;
      EndWith(at, k, last);
      return;
    }
    RunFor(setsLast ? 800 : 300);
    if (setsLast) {
      ++tally_.lastDigitByStrike;
      EXPECT_EQ(Assignment[static_cast<size_t>(k)], static_cast<char>('0' + last));
    }
  }

  void Renew() {
    const int k = Pick(10);
    const bool yes = Chance(75);
    const int16_t points = Points;
    const uint64_t at = bench::Now() + 10;
    RenewAt(at, k, yes);
    RunUntil(at + 900);
    if (yes) {
      ++tally_.renewals;
      EXPECT_EQ(Assignment[static_cast<size_t>(k)], '.');
      // Every digit no symbol holds is open again in the renewed row.
      for (int d = 0; d <= 9; ++d) {
        const bool held = Assignment.view().find(static_cast<char>('0' + d)) != std::string_view::npos;
        EXPECT_EQ(SchemeRow[static_cast<size_t>(k)][static_cast<size_t>(d)] == '.', held) << "row " << k;
      }
      if (ScoringActive) {
        EXPECT_LE(Points, std::max(points - 500, 0));
      }
    } else {
      ++tally_.renewalsRefused;
    }
  }

  void Hint() {
    const int kinds[] = {SymVerraten, ZifVerraten, JaNein};
    const int button = kinds[Pick(3)];
    uint64_t t = bench::Now() + 10;
    Click(t, button);
    ++tally_.hints;
    if (Chance(15)) {
      bench::ClickAt(t + 400, CancelX, CancelY);
      ++tally_.hintsCancelled;
      RunUntil(t + 800);
      return;
    }
    // What the answer gives: the pair of a symbol and its digit, when it is one.
    int symbol = 0, digit = 0;
    bool pair = true;
    if (button == SymVerraten) {
      symbol = Pick(10);
      digit = DigitOf(symbol);
      bench::ClickAt(t + 400, ChoiceX(symbol), ChoiceY);
    } else if (button == ZifVerraten) {
      digit = Pick(10);
      symbol = SymbolOf(digit);
      bench::ClickAt(t + 400, ChoiceX(digit), ChoiceY);
    } else {
      symbol = Pick(10);
      digit = Chance(50) ? DigitOf(symbol) : Pick(10);
      pair = digit == DigitOf(symbol);
      bench::ClickAt(t + 400, ChoiceX(symbol), ChoiceY);
      t += 400;
      bench::ClickAt(t + 400, ChoiceX(digit), ChoiceY);
    }
    bench::ClickAt(t + 800, ContinueX, ContinueY);
    const bool notice = pair && (Assignment[static_cast<size_t>(symbol)] != '.' ||
                                 SchemeRow[static_cast<size_t>(symbol)][static_cast<size_t>(digit)] == '.');
    if (pair && !notice && OneMoreEnds(symbol)) {
      EndWith(t + 800, symbol, digit, button == JaNein ? 200 : 1000);
      return;
    }
    if (notice) {
      ++tally_.notices;
      AnswerBoxes(t + 1200);
    } else {
      RunUntil(t + 1300);
    }
    if (pair && !notice) {
      EXPECT_EQ(Assignment[static_cast<size_t>(symbol)], SymbolDigits[static_cast<size_t>(symbol)]);
    }
  }

  void Pause() {
    const uint64_t t = bench::Now() + 10;
    Click(t, PauseButton);
    bench::ClickAt(t + 400, PauseOnX, PauseOnY);
    RunUntil(t + 800);
    ++tally_.pauses;
  }

  // "Noch einmal": asked while the task runs, not after a failure.
  void Restart() {
    const bool ask = GameState == Running;
    const uint64_t t = bench::Now() + 10;
    Click(t, NochEinmal);
    if (ask) Yes(t + 400);
    RunUntil(t + 800);
    ASSERT_EQ(GameState, Running);
    EXPECT_FALSE(ScoringActive);
    EXPECT_EQ(Assignment.str(), "..........");
    ++tally_.restarts;
  }

  // A detour on the way: a strike, a renewal, a hint, a pause, now and then a restart.
  void Detour() {
    const int r = Pick(100);
    if (r < 35) Strike();
    else if (r < 55) Renew();
    else if (r < 85) Hint();
    else if (r < 95) Pause();
    else Restart();
  }

  // Plays the running task to the ending planned, detours on the way; a detour
  // may end it first.
  void Play(Ending plan) {
    bool wrongGiven = false;
    while (GameState == Running) {
      if (Chance(30)) {
        Detour();
        continue;
      }
      if (plan == Shown_) {
        const uint64_t t = bench::Now() + 10;
        Click(t, Aufloesung);
        Yes(t + 400);
        RunUntil(t + 800);
        continue;
      }
      std::vector<int> open = OpenSymbols();
      if (open.empty()) {
        // Every symbol of the task has a digit, yet the task goes on.
        ADD_FAILURE() << "a task with all its symbols set still runs";
        return;
      }
      const int k = open[static_cast<size_t>(Pick(static_cast<int>(open.size())))];
      std::vector<int> digits = OpenDigits(k);
      int d = DigitOf(k);
      if (plan == Failed_ && !wrongGiven) {
        std::vector<int> wrong;
        for (int x : digits)
          if (x != DigitOf(k)) wrong.push_back(x);
        if (!wrong.empty()) {
          d = wrong[static_cast<size_t>(Pick(static_cast<int>(wrong.size())))];
          wrongGiven = true;
        }
      }
      if (std::find(digits.begin(), digits.end(), d) == digits.end()) {
        // The digit is struck in this row (a wrong digit elsewhere holds it):
        // another open one, or the row renewed.
        if (digits.empty()) {
          RenewAt(bench::Now() + 10, k, true);
          RunFor(900);
          continue;
        }
        d = digits[static_cast<size_t>(Pick(static_cast<int>(digits.size())))];
      }
      Set(k, d);
    }
  }

  void CheckEnded(int task) {
    SCOPED_TRACE("task " + std::to_string(task));
    switch (GameState) {
      case Solved:
        ++tally_.solved;
        EXPECT_EQ(Assignment, SymbolDigits);
        EXPECT_GE(Points, 0);
        break;
      case Failed:
        ++tally_.failed;
        EXPECT_EQ(Points, 0);
        break;
      case SolutionShown:
        ++tally_.shown;
        EXPECT_EQ(Assignment, SymbolDigits);
        EXPECT_EQ(Points, 0);
        EXPECT_EQ(LastPercent, 100);
        break;
      default:
        ADD_FAILURE() << "the task ended in phase " << int{GameState};
    }
    if (GameState != Failed) {
      for (int i = 1; i <= 9; ++i)
        for (char c : GridText[i].view()) EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'J')) << "every digit shown";
    }
    EXPECT_EQ(SaveBuffer, nullptr) << "a box left its buffer";
    EXPECT_EQ(MouseShowCounter(), 0) << "the cursor is hidden";
    EXPECT_FALSE(KeyWaiting()) << "a key was left over";
    for (const auto& list : HighScoreLists)
      for (int r = 1; r < 10; ++r) EXPECT_GE(list[static_cast<size_t>(r)].Points, list[static_cast<size_t>(r + 1)].Points);
  }

  std::mt19937 rng_{20261222};
  Tally tally_;
};

TEST_F(SoakTest, AThousandTasksPlayedToTheirEnd) {
  Start();
  for (int task = 0; task < Tasks && !HasFatalFailure(); ++task) {
    // A guard against a wait that nothing in the script answers.
    bench::SetTimeLimit(bench::Now() + 600000);
    if (task % 7 == 6) {
      Click(bench::Now() + 10, LevelButton);
      RunFor(300);
    }
    const bool ask = GameState == Running;
    const uint64_t t = bench::Now() + 10;
    Click(t, NeueAufgabe);
    if (ask) Yes(t + 400);
    RunUntil(t + 800);
    CheckNewTask(task);
    if (HasFailure()) return;

    const Ending plan = static_cast<Ending>(Pick(3));
    Play(plan);
    // After a failure, now and then the same task again, or its solution, without a question.
    if (GameState == Failed && Chance(50)) {
      if (Chance(50)) {
        Restart();
        Play(Solved_);
      } else {
        const uint64_t s = bench::Now() + 10;
        Click(s, Aufloesung);
        RunUntil(s + 400);
        EXPECT_EQ(GameState, SolutionShown);
      }
    }
    CheckEnded(task);
    if (HasFailure()) return;
  }

  const auto lists = HighScoreLists;
  const auto name = LastName;
  Click(bench::Now() + 10, Ende);
  RunFor(400);
  ASSERT_TRUE(QuitRequested) << "no task runs: no question";
  Finish();
  EXPECT_EQ(ReadFileBytes("TARN.HIS").size(), static_cast<size_t>(HighScoreFileBytes));
  for (auto& list : HighScoreLists) list.fill(ScoreRecord{});
  LastName = "";
  LoadHighScoreFile();
  for (int level = 0; level < 3; ++level) EXPECT_TRUE(Same(HighScoreLists[level], lists[level])) << "the lists read back";
  EXPECT_EQ(LastName, name);

  // Every way through a task was taken many times.
  const Tally& n = tally_;
  std::printf("solved %d, failed %d, shown %d; names typed %d, taken by OK %d; restarts %d, renewals %d (%d refused), "
              "hints %d (%d cancelled, %d notices), strikes %d (%d setting the last digit), pauses %d\n",
              n.solved, n.failed, n.shown, n.namesTyped, n.nameTakenByOk, n.restarts, n.renewals, n.renewalsRefused,
              n.hints, n.hintsCancelled, n.notices, n.strikes, n.lastDigitByStrike, n.pauses);
  EXPECT_EQ(n.solved + n.failed + n.shown, Tasks);
  for (int count : {n.solved, n.failed, n.shown, n.restarts, n.renewals, n.hints, n.strikes})
    EXPECT_GE(count, 50);
  for (int count : {n.namesTyped, n.nameTakenByOk, n.renewalsRefused, n.hintsCancelled, n.notices,
                    n.lastDigitByStrike, n.pauses})
    EXPECT_GE(count, 5);
#ifdef TARN_LEAK_CHECK
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory leaked (the report is above)";
#endif
}

}  // namespace
