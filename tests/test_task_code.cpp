// The code of a task: every task the generator makes reads back as itself,
// a code is read in any case with or without its dashes, and every code that
// is no task of the game gets its own message. Then the game: a code typed in
// with C, or given at the start, sets the task, its level and the code shown
// beside the picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_loop.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "core/kept_task.h"
#include "rules/solver.h"
#include "rules/task_code.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "store/high_scores.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/test_pictures.h"
#include "tests/whole_game.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// 4321 + 2345 = 6666, 3890 + 1702 = 5592, 431 + 643 = 1074: a Leicht task.
const CodedTask TenDigitsLeicht{Leicht, 4321, 2345, 3890, 1702, "2106874935"};
constexpr std::string_view TenDigitsCode = "5YVK-P38B-5PHV-S5JK";

std::string WithoutDashes(std::string_view code) {
  std::string plain;
  for (char c : code)
    if (c != '-') plain += c;
  return plain;
}

std::string LowerCase(std::string_view code) {
  std::string lower(code);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

class TaskCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { bench::Reset(); }
};

TEST_F(TaskCodeTest, EveryGeneratedTaskOfEachLevelReadsBackAsItself) {
  for (Difficulty level : {Normal, Leicht, Schwer}) {
    SCOPED_TRACE(LevelName[level]);
    Level = level;
    for (int i = 0; i < 10000; ++i) {
      GenerateTask();
      TaskLevel = level;
      const CodedTask task = CurrentTask();
      const TaskCodeText code = TaskCode(task);
      ASSERT_EQ(code.size(), 19u);
      const TaskCodeReading reading = ReadTaskCode(code.view());
      ASSERT_EQ(reading.fault, TaskCodeFault::None) << code.view();
      ASSERT_EQ(reading.task, task) << code.view();
    }
  }
}

TEST_F(TaskCodeTest, ACodeHasFourGroupsOfTheAlphabetAndReadsInAnyCaseWithOrWithoutDashes) {
  EXPECT_EQ(TaskCode(TenDigitsLeicht).view(), TenDigitsCode);
  for (const std::string& typed : {std::string(TenDigitsCode), WithoutDashes(TenDigitsCode), LowerCase(TenDigitsCode),
                                   std::string(" 5yvk p38b 5phv s5jk "), std::string("5YVK-p38b5PHV--S5jk")}) {
    const TaskCodeReading reading = ReadTaskCode(typed);
    EXPECT_EQ(reading.fault, TaskCodeFault::None) << typed;
    EXPECT_EQ(reading.task, TenDigitsLeicht) << typed;
  }
  for (char c : {'0', 'O', '1', 'I', 'L'}) EXPECT_EQ(TaskCodeAlphabet.find(c), std::string_view::npos) << c;
}

// Any one character typed wrong, and any two swapped, is caught by the check
// character before the code is read as a task.
TEST_F(TaskCodeTest, EveryTypoOfOneCharacterAndEverySwapIsCaught) {
  const std::string code = WithoutDashes(TenDigitsCode);
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (char c : TaskCodeAlphabet) {
      if (c == code[i]) continue;
      std::string typo = code;
      typo[i] = c;
      EXPECT_EQ(ReadTaskCode(typo).fault, TaskCodeFault::CheckFails) << typo;
    }
    for (std::size_t j = i + 1; j < code.size(); ++j) {
      if (code[i] == code[j]) continue;
      std::string swapped = code;
      std::swap(swapped[i], swapped[j]);
      EXPECT_EQ(ReadTaskCode(swapped).fault, TaskCodeFault::CheckFails) << swapped;
    }
  }
}

TEST_F(TaskCodeTest, ACodeThatIsNoTaskOfTheGameGetsItsOwnMessage) {
  // Well written, with a right check character, but no task: N5 = N2 lies
  // outside the game's shape; 1234 + 1500 = 2734 with 0 + 0 = 0 has many
  // solutions; the Leicht task claims to be Schwer.
  const std::string outside(TaskCode({Normal, 5000, 3000, 100, 3000, "0123456789"}).view());
  const std::string twoSolutions(TaskCode({Normal, 1234, 1500, 0, 0, "0123456789"}).view());
  CodedTask schwer = TenDigitsLeicht;
  schwer.level = Schwer;
  const std::string otherLevel(TaskCode(schwer).view());
  // The highest number 15 characters hold, with the one check character that fits.
  std::string highest;
  for (char check : TaskCodeAlphabet)
    if (ReadTaskCode("ZZZZZZZZZZZZZZZ" + std::string(1, check)).fault != TaskCodeFault::CheckFails)
      highest = "ZZZZZZZZZZZZZZZ" + std::string(1, check);

  struct Case {
    std::string typed;
    TaskCodeFault fault;
    std::string line1, line2;
  };
  const Case cases[] = {
      {"", TaskCodeFault::Empty, "Es wurde kein Code eingegeben.", ""},
      {" - -", TaskCodeFault::Empty, "Es wurde kein Code eingegeben.", ""},
      {"5YVK-P38B-5PHV-S5J0", TaskCodeFault::BadCharacter, "Zeichen \"0\" kommt in keinem Code vor.",
       "(Codes haben kein 0, O, 1, I und L.)"},
      {"5yvk-p38b-5phv-s5jl", TaskCodeFault::BadCharacter, "Zeichen \"l\" kommt in keinem Code vor.",
       "(Codes haben kein 0, O, 1, I und L.)"},
      {Cp437("5YVK-P38B-5PHV-S5Jä"), TaskCodeFault::BadCharacter, "Ein Zeichen kommt in keinem Code vor.",
       "Nur Buchstaben und Ziffern zählen."},
      {"5YVK-P38B-5PHV-S5J\n", TaskCodeFault::BadCharacter, "Ein Zeichen kommt in keinem Code vor.",
       "Nur Buchstaben und Ziffern zählen."},
      {"5YVK-P38B-5PHV-S5J", TaskCodeFault::WrongLength, "Ein Code hat 16 Zeichen ohne Striche,", "dieser hat 15."},
      {"5YVK-P38B-5PHV-S5JKK", TaskCodeFault::WrongLength, "Ein Code hat 16 Zeichen ohne Striche,",
       "dieser hat 17."},
      {std::string(200, 'A'), TaskCodeFault::WrongLength, "Ein Code hat 16 Zeichen ohne Striche,",
       "dieser hat mehr als 99."},
      {"5YVK-P38B-5PHV-S5JM", TaskCodeFault::CheckFails, "Der Code ist falsch geschrieben:",
       "das Prüfzeichen stimmt nicht."},
      {"YV5K-P38B-5PHV-S5JK", TaskCodeFault::CheckFails, "Der Code ist falsch geschrieben:",
       "das Prüfzeichen stimmt nicht."},
      {outside, TaskCodeFault::NoTask, "Zu diesem Code gibt es keine Aufgabe.", ""},
      {highest, TaskCodeFault::NoTask, "Zu diesem Code gibt es keine Aufgabe.", ""},
      {twoSolutions, TaskCodeFault::NotUnique, "Die Aufgabe des Codes hat mehr", "als eine Lösung."},
      {otherLevel, TaskCodeFault::OtherLevel, "Die Aufgabe des Codes passt nicht", "zum Level Schwer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const TaskCodeReading reading = ReadTaskCode(c.typed);
    EXPECT_EQ(reading.fault, c.fault);
    const auto lines = TaskCodeFaultText(reading);
    EXPECT_EQ(lines[0], c.line1);
    EXPECT_EQ(lines[1], c.line2);
    // Every line fits a strip of the message box.
    EXPECT_LE(Cp437(lines[0]).size(), 38u);
    EXPECT_LE(Cp437(lines[1]).size(), 38u);
  }
  // The Leicht task at Normal is a task: Normal takes every class.
  CodedTask normal = TenDigitsLeicht;
  normal.level = Normal;
  EXPECT_EQ(ReadTaskCode(TaskCode(normal).view()).fault, TaskCodeFault::None);
}

// A kept task comes back with its tick's cost but not its level: the level
// of that cost when the task suits it, else Normal; no code for a task the
// generator would not make.
TEST_F(TaskCodeTest, ATaskTakenBackGetsTheLevelOfItsTicksCostOrNormal) {
  struct Case {
    const char* what;
    int16_t n1, n2, n4, n5;
    uint8_t tickCost;
    Difficulty level;
    bool coded;
  };
  const Case cases[] = {
      {"a Leicht task at Leicht's cost", 4321, 2345, 3890, 1702, 30, Leicht, true},
      {"a Leicht task at Schwer's cost", 4321, 2345, 3890, 1702, 10, Normal, true},
      {"a Leicht task at Normal's cost", 4321, 2345, 3890, 1702, 20, Normal, true},
      {"N1 below 999", 500, 2345, 100, 100, 30, Normal, false},
      {"many solutions", 1234, 1500, 0, 0, 30, Normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    SetCodedTask({Normal, c.n1, c.n2, c.n4, c.n5, "2106874935"});
    TaskLevel = Schwer;
    TickCost = c.tickCost;
    const TaskCodeText code = CodeOfTakenBackTask();
    if (!c.coded) {
      EXPECT_EQ(code.view(), "");
      continue;
    }
    EXPECT_EQ(TaskLevel, c.level);
    EXPECT_EQ(code.view(), TaskCode({c.level, c.n1, c.n2, c.n4, c.n5, "2106874935"}).view());
  }
}

// --- In the game ----------------------------------------------------------------

class CodedGameTest : public WholeGameTest {
 protected:
  void TearDown() override {
    bench::OnPoll(nullptr);
    WholeGameTest::TearDown();
  }
  static void Press(int id, uint64_t runMs = 400) {
    Click(bench::Now() + 10, id);
    RunFor(runMs);
  }
  // A look at the screen once virtual time reaches at, taken from inside
  // whatever loop of the game runs then (a box waits in a loop of its own).
  void LookAt(uint64_t at, std::function<::testing::AssertionResult()> look) {
    looks_.push_back({at, std::move(look), false, ::testing::AssertionFailure() << "never looked at " << at});
    bench::OnPoll([this] {
      for (Look& l : looks_)
        if (!l.done && bench::Now() >= l.at) {
          l.done = true;
          l.result = l.look();
        }
    });
  }
  void ExpectLooksHeld() {
    for (const Look& l : looks_) EXPECT_TRUE(l.result) << "at " << l.at;
    looks_.clear();
  }
  // C, then the keys once the entry stands.
  static void TypeCode(std::string_view keys) {
    bench::KeysAt(bench::Now() + 10, "c");
    bench::KeysAt(bench::Now() + 200, keys);
  }

 private:
  struct Look {
    uint64_t at;
    std::function<::testing::AssertionResult()> look;
    bool done;
    ::testing::AssertionResult result;
  };
  std::vector<Look> looks_;
};

TEST_F(CodedGameTest, ACodeTypedInStartsItsTaskAtItsLevelAndScoresIntoThatLevelsTopTen) {
  Start();
  ASSERT_EQ(Level, Leicht);
  EXPECT_EQ(bench::ShownTaskCode(), "");
  CodedTask normal = TenDigitsLeicht;
  normal.level = Normal;
  const std::string code(TaskCode(normal).view());

  TypeCode(LowerCase(code) + "\r");
  LookAt(bench::Now() + 150, [] {
    SavePicture("task_code_entry.png");
    if (auto r = SunkenPanel(160, 190, 480, 210, 15, "Aufgabencode - Eingabe"); !r) return r;
    return SunkenPanel(160, 220, 480, 240, 7, "Bitte geben Sie den Code ein:");
  });
  RunFor(600);
  ExpectLooksHeld();

  ASSERT_EQ(GameState, Running);
  EXPECT_EQ(CurrentTask(), normal);
  EXPECT_EQ(Level, Normal);
  EXPECT_EQ(TickCost, 20);
  EXPECT_TRUE(RaisedButton(460, 10, 630, 35, 7, "Level: Normal"));
  EXPECT_EQ(bench::ShownTaskCode(), code);

  // Solved through the scheme, with a name typed: into the Normal list.
  const uint64_t solvedBy = bench::Now() + 30000;
  bench::ClickAt(solvedBy, 315, 282);  // "Fein..."
  bench::KeysAt(solvedBy + 500, "Ada\r");
  for (int k = 0; k <= 9 && GameState == Running; ++k) {
    if (Assignment[static_cast<size_t>(k)] != '.') continue;
    SetAt(bench::Now() + 10, k, DigitOf(k));
    RunFor(60);
  }
  RunUntil(solvedBy + 1000);
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(HighScoreLists[Normal][1].Name.view(), "Ada");
  EXPECT_GT(HighScoreLists[Normal][1].Points, 9000);
  EXPECT_EQ(HighScoreLists[Leicht][1].Points, 0);
  // The code stays shown until the next task.
  EXPECT_EQ(bench::ShownTaskCode(), code);
  Press(NeueAufgabe);
  EXPECT_NE(bench::ShownTaskCode(), code);
  EXPECT_EQ(bench::ShownTaskCode(), TaskCode(CurrentTask()).view());
}

// A code with a fault gets its message in a box with "OK"; the task that
// stood, its clock and the code shown stay as they were.
TEST_F(CodedGameTest, AFaultyCodeIsToldAndChangesNothing) {
  Start();
  Press(NeueAufgabe);
  const CodedTask before = CurrentTask();
  const std::string shown = bench::ShownTaskCode();
  const auto grid = GridText;

  TypeCode("5YVK-P38B-5PHV-S5JM\r");
  LookAt(bench::Now() + 600, [] {
    SavePicture("task_code_fault.png");
    if (auto r = SunkenPanel(160, 216, 480, 236, 7, "Der Code ist falsch geschrieben:"); !r) return r;
    if (auto r = SunkenPanel(160, 244, 480, 264, 7, Cp437("das Prüfzeichen stimmt nicht.")); !r) return r;
    return RaisedButton(297, 272, 343, 292, 7, "OK");
  });
  bench::KeysAt(bench::Now() + 800, "\r");
  RunFor(1200);
  ExpectLooksHeld();
  EXPECT_EQ(GameState, Running);
  EXPECT_EQ(CurrentTask(), before);
  EXPECT_EQ(GridText, grid);
  EXPECT_EQ(bench::ShownTaskCode(), shown);

  // Esc, or an empty field confirmed, is a change of mind: no box at all.
  for (std::string_view keys : {"\x1b", "\r", " - \r"}) {
    const auto screen = Snapshot();
    TypeCode(keys);
    RunFor(500);
    EXPECT_EQ(CurrentTask(), before);
    EXPECT_TRUE(ScreenIsExcept(screen, {{10, 45, 315, 145}})) << "only the gauges changed";
  }
}

// The window closed while a good code stands in the field: the game ends
// without starting it.
TEST_F(CodedGameTest, AWindowClosedDuringTheEntryStartsNothing) {
  Start();
  TypeCode(TenDigitsCode);
  bench::RequestQuitAt(bench::Now() + 500);
  RunFor(1000);
  EXPECT_TRUE(QuitRequested);
  EXPECT_EQ(GameState, NoTask);
  EXPECT_EQ(bench::ShownTaskCode(), "");
}

// The tab closed in the middle of a coded task: the next start takes it back
// with its code.
TEST_F(CodedGameTest, ATaskKeptForTheNextStartComesBackWithItsCode) {
  Start();
  TypeCode(std::string(TenDigitsCode) + "\r");
  RunFor(600);
  ASSERT_EQ(CurrentTask(), TenDigitsLeicht);
  KeepTaskForNextStart();
  const std::vector<uint8_t> record = bench::KeptTask();
  ASSERT_FALSE(record.empty());

  bench::Reset();
  TaskLevel = Normal;
  bench::SetKeptTask(record);
  bench::ClickAt(6000, 470, 365);  // "Weiter ..." of the pause
  bench::RequestQuitAt(7000);
  EXPECT_EQ(RunGame(), 0);
  EXPECT_EQ(bench::ShownTaskCode(), TenDigitsCode);
  EXPECT_EQ(TaskLevel, Leicht);
}

// While a task runs, a good code asks first, as "Neue Aufgabe" does.
TEST_F(CodedGameTest, AGoodCodeWhileATaskRunsAsksFirst) {
  Start();
  Press(NeueAufgabe);
  const CodedTask before = CurrentTask();
  TypeCode(std::string(TenDigitsCode) + "\r");
  LookAt(bench::Now() + 500, [] { return SunkenPanel(160, 220, 480, 240, 7, "Wollen Sie eine neue Aufgabe beginnen?"); });
  No(bench::Now() + 700);
  RunFor(1000);
  ExpectLooksHeld();
  EXPECT_EQ(CurrentTask(), before);
  TypeCode(std::string(TenDigitsCode) + "\r");
  Yes(bench::Now() + 700);
  RunFor(1000);
  EXPECT_EQ(CurrentTask(), TenDigitsLeicht);
  EXPECT_EQ(bench::ShownTaskCode(), TenDigitsCode);
  // "Noch einmal" keeps the task and its code.
  Click(bench::Now() + 10, NochEinmal);
  Yes(bench::Now() + 500);
  RunFor(800);
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(CurrentTask(), TenDigitsLeicht);
  EXPECT_EQ(bench::ShownTaskCode(), TenDigitsCode);
}

// The program started with a code: its task at once; with a faulty one, the
// message over the main screen and no task.
TEST_F(CodedGameTest, TheProgramStartedWithACodeShowsItsTaskOrSaysWhyNot) {
  bench::RequestQuitAt(9000);
  EXPECT_EQ(RunGame("5yvkp38b5phvs5jk"), 0);
  EXPECT_EQ(CurrentTask(), TenDigitsLeicht);
  EXPECT_EQ(bench::ShownTaskCode(), TenDigitsCode);

  bench::Reset();
  GameState = NoTask;
  bench::SetTimeLimit(6000);
  EXPECT_THROW(RunGame("5YVK-P38B-5PHV-S5J"), bench::TimeLimit);  // stopped while the box stands
  EXPECT_EQ(GameState, NoTask);
  EXPECT_TRUE(SunkenPanel(160, 216, 480, 236, 7, "Ein Code hat 16 Zeichen ohne Striche,"));
  EXPECT_TRUE(SunkenPanel(160, 244, 480, 264, 7, "dieser hat 15."));
  EXPECT_EQ(bench::ShownTaskCode(), "");
}

}  // namespace
