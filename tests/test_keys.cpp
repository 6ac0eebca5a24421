// Playing with the keyboard alone: the main screen's commands, every dialog
// and screen, and the solution scheme's keyboard cursor, on the bench.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/command_loop.h"
#include "core/game_files.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/help_pages.h"
#include "screen/hint_panel.h"
#include "screen/main_screen.h"
#include "screen/options_menu.h"
#include "screen/pause.h"
#include "screen/scheme_view.h"
#include "screen/symbol_set_choice.h"
#include "store/high_scores.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/temp_dir.h"
#include "tests/whole_game.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// Keys typed one a millisecond from `at` on; returns the time after the last.
uint64_t Type(uint64_t at, std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) {
    if (key >= Key::ExtendedKey) {
      bench::ExtendedKeyAt(at, static_cast<uint8_t>(key - Key::ExtendedKey));
    } else {
      bench::KeysAt(at, std::string(1, static_cast<char>(key)));
    }
    ++at;
  }
  return at;
}

// A key cursor's frame, two pixels wide round the rectangle, in colour.
::testing::AssertionResult FrameRound(int x1, int y1, int x2, int y2, int colour) {
  for (int d = 1; d <= 2; ++d) {
    for (int px = x1 - d; px <= x2 + d; ++px)
      for (int py : {y1 - d, y2 + d})
        if (GetPixel(px, py) != colour)
          return ::testing::AssertionFailure() << "frame pixel " << Where(px, py) << " is " << GetPixel(px, py);
    for (int py = y1 - d; py <= y2 + d; ++py)
      for (int px : {x1 - d, x2 + d})
        if (GetPixel(px, py) != colour)
          return ::testing::AssertionFailure() << "frame pixel " << Where(px, py) << " is " << GetPixel(px, py);
  }
  return ::testing::AssertionSuccess();
}
// ... round the 21 x 21 cell at (x, y).
::testing::AssertionResult FrameIs(int x, int y, int colour) { return FrameRound(x, y, x + 20, y + 20, colour); }
::testing::AssertionResult CursorOn(int row, int digit) {
  return FrameIs(SchemeColX[static_cast<size_t>(digit)], SchemeRowY[static_cast<size_t>(row)], KeyFrameColor(7));
}
::testing::AssertionResult NoCursorOn(int row, int digit) {
  return FrameIs(SchemeColX[static_cast<size_t>(digit)], SchemeRowY[static_cast<size_t>(row)], 7);
}
// The cells of the scheme with the cursor's frame round them.
int FramedCells() {
  int n = 0;
  for (int row = 0; row <= 9; ++row)
    for (int digit = 0; digit <= 9; ++digit) n += CursorOn(row, digit) ? 1 : 0;
  return n;
}
// The signals heard, as SignalSummary names them, without the clock's clicks.
std::string Heard() {
  std::string out;
  std::string last;
  int run = 0;
  auto flush = [&] {
    if (run == 0) return;
    if (!out.empty()) out += ' ';
    out += last;
    if (run > 1) out += "*" + std::to_string(run);
  };
  for (const auto& s : SignalsHeard()) {
    if (s == "click") continue;
    if (s != last) {
      flush();
      last = s;
      run = 0;
    }
    ++run;
  }
  flush();
  return out;
}
// The gauges, which the clock's ticks redraw.
constexpr Rect Gauges{10, 45, 315, 145};

void ForgetKeyboardPlay() {
  QuitRequested = false;
  WipeSchemeCursor();
  CursorRow = 0;
  CursorDigit = 0;
  SchemeCursorShown = false;
  KeysInUse = false;
  PassKey = Key::None;
  KeyboardClear();
}

// --- The whole program -----------------------------------------------------------

class KeysOnlyGame : public WholeGameTest {
 protected:
  void SetUp() override {
    WholeGameTest::SetUp();
    ForgetKeyboardPlay();
  }
  void TearDown() override {
    WholeGameTest::TearDown();
    ForgetKeyboardPlay();
  }
};

TEST_F(KeysOnlyGame, AWholeTaskFromTheFirstStartToTheTopTenAndEnde) {
  Start();  // the notice of the missing TARN.HIS stands for its time
  const auto start = Snapshot();

  // The help, paged with Enter and left with Esc on its second page.
  Type(bench::Now() + 10, {Key::F1});
  Type(bench::Now() + 100, {Key::Enter});
  Type(bench::Now() + 200, {Key::Esc});
  RunFor(400);
  EXPECT_TRUE(ScreenIs(start));

  Type(bench::Now() + 10, {'n'});
  RunFor(200);
  ASSERT_EQ(GameState, Running);
  EXPECT_EQ(FramedCells(), 0) << "no frame before a key of the scheme";

  // Each symbol of the task gets its digit: the cursor to its row, then the digit.
  for (int k = 0; k <= 9 && GameState == Running; ++k) {
    if (UnusedDigits.view().find(SymbolDigits[static_cast<size_t>(k)]) != std::string_view::npos) continue;
    if (Assignment[static_cast<size_t>(k)] != '.') continue;
    const uint64_t at = Type(bench::Now() + 10, {Key::PageUp});
    for (int i = 0; i < k; ++i) Type(at + static_cast<uint64_t>(i), {Key::Down});
    Type(at + static_cast<uint64_t>(k), {static_cast<KeyCode>('0' + DigitOf(k))});
    if (k == 0) {
      // The verdict and the name entry wait for keys typed after they opened.
      const uint64_t verdictAt = bench::Now() + 60000;
      Type(verdictAt, {Key::Enter});
      Type(verdictAt + 500, {static_cast<KeyCode>(Key::ExtendedKey + 117)});  // Ctrl+End
      bench::KeysAt(verdictAt + 510, "Anna\r");
    }
    RunFor(2000);
  }
  RunFor(61000);
  ASSERT_EQ(GameState, Solved);
  EXPECT_EQ(LastName.str(), "Anna");
  EXPECT_EQ(HighScoreLists[Level][1].Name.str(), "Anna");
  EXPECT_EQ(FramedCells(), 0) << "a task that ended has no cursor";

  Type(bench::Now() + 10, {Key::Esc});  // nothing at stake: no question
  RunFor(200);
  ASSERT_TRUE(QuitRequested);
  Finish();
  EXPECT_EQ(ReadFileBytes("TARN.HIS").substr(0, 5), "\x04" "Anna");
  EXPECT_EQ(ReadFileBytes("TARN.HIS").substr(11 * 34, 5), "\x04" "Anna");
}

// --- The main screen's commands ----------------------------------------------------

// A task running, and no key pressed before: the keyboard cursor unseen.
class KeyPlayTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ForgetKeyboardPlay();
    GameState = Running;
  }
  void TearDown() override {
    PlayTest::TearDown();
    ForgetKeyboardPlay();
  }
};

class KeyCommandTest : public KeyPlayTest {
 protected:
  static void Loop(uint64_t until) { RunUntil(until); }
};

TEST_F(KeyCommandTest, EachCommandHasItsKey) {
  // Keys that only a running task allows are refused in the others, as
  // their buttons are; each key does what a click on its button does.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // typed 300 ms apart
    std::string heard;
  };
  const std::vector<Case> cases = {
      {"L steps the level", {'L'}, ""},
      {"Esc asks before the end, N says no", {Key::Esc, 'N'}, "message"},
      {"N asks for a new task, Esc says no", {'n', Key::Esc}, "message"},
      {"W asks to start again, N says no", {'W', 'N'}, "message"},
      {"A asks for the solution, N says no", {'A', 'N'}, "message"},
      {"S opens the hint, Esc cancels", {'S', Key::Esc}, "hint"},
      {"Z opens the hint, Esc cancels", {'Z', Key::Esc}, "hint"},
      {"J opens the hint, Esc cancels", {'J', Key::Esc}, "hint"},
      {"P pauses, any key goes on", {'P', 'x'}, ""},
      {"T pauses, any key goes on", {'T', Key::Space}, ""},
      {"O opens the options, Esc goes back", {'O', Key::Esc}, ""},
      {"F1 opens the help, Esc leaves it", {Key::F1, Key::Esc}, ""},
      {"H opens the help, Esc leaves it", {'h', Key::Esc}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    ForgetKeyboardPlay();
    GameState = Running;
    const Difficulty level = Level;
    const auto digits = SymbolDigits;
    uint64_t t = bench::Now() + 10;
    for (KeyCode k : c.keys) {
      Type(t, {k});
      t += 300;
    }
    Loop(t + 300);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(GameState, Running);
    EXPECT_EQ(SymbolDigits.str(), digits.str()) << "the same task";
    EXPECT_EQ(Level, c.keys[0] == 'L' ? Schwer : level);
    // Back on the main screen: its buttons answer again.
    EXPECT_TRUE(RaisedButton(10, 410, 126, 435, 7, "Neue Aufgabe"));
  }
}

TEST_F(KeyCommandTest, TheQuestionsOfTheCommandsAnswerJaByKey) {
  Type(bench::Now() + 10, {Key::Esc});
  Type(bench::Now() + 400, {'j'});
  Loop(bench::Now() + 800);
  EXPECT_TRUE(QuitRequested);

  Start(TenDigits);
  QuitRequested = false;
  GameState = Running;
  Type(bench::Now() + 10, {'N'});
  Type(bench::Now() + 400, {Key::Enter});
  const auto grid = Grid;
  bench::QueueDraws({1000, 1000, 1000, 1000});
  Loop(bench::Now() + 800);
  EXPECT_EQ(GameState, Running);
  EXPECT_NE(Grid, grid) << "a new task";
}

TEST_F(KeyCommandTest, KeysOfTheCommandsRefusedOutsideARunningTask) {
  GameState = Solved;
  for (KeyCode k : std::initializer_list<KeyCode>{'P', 'S', 'Z', 'J', 'W', 'A', 'E', '5', Key::Up, Key::Space}) {
    bench::ClearToneLog();
    Type(bench::Now() + 10, {k});
    Loop(bench::Now() + 400);
    EXPECT_EQ(Heard(), "refusal") << "key " << k;
  }
  EXPECT_EQ(FramedCells(), 0);
}

// --- The scheme's cursor --------------------------------------------------------------

TEST_F(KeyCommandTest, TheCursorShowsOnlyOnceAKeyHasMovedItAndWrapsRound) {
  const auto before = Snapshot();
  Loop(bench::Now() + 100);
  EXPECT_TRUE(ScreenIsExcept(before, {Gauges})) << "nothing changes until a key";

  struct Step {
    KeyCode key;
    int row, digit;
  };
  const std::vector<Step> steps = {
      {Key::Up, 9, 0},      {Key::Down, 0, 0},     {Key::Left, 0, 9},    {Key::Right, 0, 0},
      {Key::End, 0, 9},     {Key::Right, 0, 0},    {Key::PageDown, 9, 0}, {Key::Down, 0, 0},
      {Key::Down, 1, 0},    {Key::Home, 1, 0},     {Key::Right, 1, 1},   {Key::PageUp, 0, 1},
  };
  int lastRow = 0, lastDigit = 0;
  for (const Step& s : steps) {
    Type(bench::Now() + 5, {s.key});
    Loop(bench::Now() + 20);
    EXPECT_EQ(CursorRow, s.row);
    EXPECT_EQ(CursorDigit, s.digit);
    EXPECT_TRUE(CursorOn(s.row, s.digit)) << "key " << s.key;
    if (lastRow != s.row || lastDigit != s.digit) {
      EXPECT_TRUE(NoCursorOn(lastRow, lastDigit)) << "the old frame is wiped";
    }
    lastRow = s.row;
    lastDigit = s.digit;
  }
  EXPECT_EQ(FramedCells(), 1) << "one frame only";
  EXPECT_TRUE(ScreenIsExcept(before, {Gauges, {325, 45, 630, 400}}));
  EXPECT_EQ(Heard(), "") << "moving costs nothing";
  EXPECT_TRUE(SavePicture("keyboard_cursor.png"));
}

TEST_F(KeyCommandTest, TheSchemeKeysActAsTheButtonsOnTheCursorsCell) {
  // Delete strikes, Backspace too, Space sets, a digit sets in the row, E renews.
  Type(bench::Now() + 10, {Key::Down, Key::Del});  // row 1, digit 0 struck
  Loop(bench::Now() + 300);
  EXPECT_EQ(SchemeRow[1].str(), ".123456789");
  EXPECT_TRUE(StruckCell(1, 0));
  Type(bench::Now() + 10, {Key::Right, Key::Backspace});
  Loop(bench::Now() + 300);
  EXPECT_EQ(SchemeRow[1].str(), "..23456789");

  Type(bench::Now() + 10, {Key::Right, Key::Space});  // digit 2 for symbol 1
  Loop(bench::Now() + 2000);
  EXPECT_EQ(Assignment[1], '2');
  EXPECT_TRUE(CursorOn(1, 2));
  EXPECT_TRUE(SignIs(1, "="));

  Type(bench::Now() + 10, {Key::Down, '6'});  // digit 6 for symbol 2
  Loop(bench::Now() + 2000);
  EXPECT_EQ(Assignment[2], '6');
  EXPECT_EQ(CursorDigit, 6);
  EXPECT_TRUE(CursorOn(2, 6));

  // The cursor beside the sign: a set in its row leaves its frame whole.
  Type(bench::Now() + 10, {Key::Down, Key::Home, Key::Enter});  // digit 0 for symbol 3
  Loop(bench::Now() + 2000);
  EXPECT_EQ(Assignment[3], '0');
  EXPECT_TRUE(CursorOn(3, 0));

  bench::ClearToneLog();
  Type(bench::Now() + 10, {'e'});
  Type(bench::Now() + 500, {'j'});
  const int16_t points = Points;
  Loop(bench::Now() + 1000);
  EXPECT_EQ(Assignment[3], '.') << "row 3 renewed after its question";
  EXPECT_LT(Points, points - 499);
  EXPECT_TRUE(CursorOn(3, 0));
  EXPECT_EQ(Heard(), "message");

  bench::ClearToneLog();
  Type(bench::Now() + 10, {Key::Up, Key::Right, Key::Right, Key::Space});  // digit 2 is taken
  Loop(bench::Now() + 500);
  EXPECT_EQ(Heard(), "refusal");
}

TEST_F(KeyCommandTest, KeysTypedWhileASetStrikesActAfterwardsInOrder) {
  Type(bench::Now() + 10, {'5'});                  // row 0: a set with its strikes, over a second
  Type(bench::Now() + 30, {Key::Down, '7', Key::Down, Key::Home, Key::Del});  // typed meanwhile
  Loop(bench::Now() + 6000);
  EXPECT_EQ(Assignment[0], '5');
  EXPECT_EQ(Assignment[1], '7');
  EXPECT_EQ(SchemeRow[2][0], '.');
  EXPECT_TRUE(CursorOn(2, 0));
  EXPECT_EQ(Heard(), "set strike*18 set strike*17");
}

TEST_F(KeyCommandTest, AQuestionDropsTheKeysTypedBeforeIt) {
  // "J" typed with Esc before the question stands is no answer: the game runs on after "N".
  Type(bench::Now() + 10, {Key::Esc, 'J'});
  Type(bench::Now() + 1000, {'N'});
  Loop(bench::Now() + 1500);
  EXPECT_FALSE(QuitRequested);
  EXPECT_EQ(GameState, Running);
}

// Keys typed on the help, the options or the pause before it has closed go
// with it, and so does a quick second press of the key that closed it: none
// of them acts on the main screen that is back. A key typed once the screen
// has gone is the main screen's.
TEST_F(KeyCommandTest, KeysTypedBeforeAScreenClosedStayWithIt) {
  struct Case {
    const char* what;
    KeyCode opens;
    KeyCode second;      // after the Esc that closes the screen
    uint64_t gap;        // ms between the two
    const char* heard;   // "message": a question opened on the main screen
  } cases[] = {
      {"Esc Esc on the help", Key::F1, Key::Esc, 1, ""},
      {"Esc a on the help", Key::F1, 'a', 1, ""},
      {"Esc, Esc 250 ms later, on the help", Key::F1, Key::Esc, 250, ""},
      {"Esc Esc on the options", 'O', Key::Esc, 1, ""},
      {"Esc a on the options", 'O', 'a', 1, ""},
      {"Esc Esc on the pause", 'P', Key::Esc, 1, ""},
      {"Esc a on the pause", 'P', 'a', 1, ""},
      {"Esc, a 100 ms later, on the help", Key::F1, 'a', 100, "message"},
      {"Esc, Esc 500 ms later, on the pause", 'P', Key::Esc, 500, "message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    ForgetKeyboardPlay();
    GameState = Running;
    const uint64_t t = bench::Now() + 10;
    Type(t, {c.opens});
    Type(t + 300, {Key::Esc});
    Type(t + 300 + c.gap, {c.second});
    // A question that opened waits: the bench stops it.
    bench::SetTimeLimit(t + 1500);
    try {
      Loop(t + 1400);
    } catch (const bench::TimeLimit&) {
    }
    bench::SetTimeLimit(600000);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(GameState, Running);
    if (*c.heard == '\0') {
      EXPECT_EQ(SaveBuffer, nullptr) << "a box stands";
      EXPECT_TRUE(RaisedButton(10, 410, 126, 435, 7, "Neue Aufgabe"));
    }
  }
}

// "Weiter ..." of a hint hands over to the main screen: a second Enter at
// once is the rest of the one that closed it, keys typed during the strikes
// of the set that the hint brings act afterwards, in order.
TEST_F(KeyCommandTest, KeysTypedWhileAHintsSetStrikesActAfterwards) {
  const uint64_t t = bench::Now() + 10;
  Type(t, {'Z'});                          // Zif. verraten
  Type(t + 400, {'7'});                    // the symbol of 7 is shown
  Type(t + 800, {Key::Enter});             // "Weiter ...": it is set, with its strikes
  Type(t + 950, {Key::Enter});             // the rest of a double press
  Type(t + 1100, {Key::Down, '4'});        // during the strikes: row 1 gets the 4
  Loop(t + 5000);
  EXPECT_EQ(Assignment[SymbolOf(7)], '7');
  EXPECT_EQ(Assignment[1], '4');
  EXPECT_EQ(Assignment[0], '.') << "the second Enter set the framed digit";
  EXPECT_TRUE(CursorOn(1, 4));
}

TEST_F(KeyCommandTest, TheCursorGoesWhenTheTaskEnds) {
  Start(NineDigits);
  ForgetKeyboardPlay();
  GameState = Running;
  AnswerVerdict(bench::Now() + 8000);
  // Every symbol but the last by key: the ninth set gives the tenth and the verdict.
  uint64_t t = bench::Now() + 10;
  for (int k = 0; k <= 9; ++k) {
    if (k == SymbolOf(9)) continue;
    Type(t, {Key::PageUp});
    for (int i = 0; i < k; ++i) Type(t + 1 + static_cast<uint64_t>(i), {Key::Down});
    Type(t + 12, {static_cast<KeyCode>('0' + DigitOf(k))});
    t += 3000;
    Loop(t);
    if (GameState != Running) break;
  }
  Loop(bench::Now() + 9000);
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(FramedCells(), 0);
}

TEST_F(KeyCommandTest, AClickInTheSchemeStillCountsWhereItWasMade) {
  Type(bench::Now() + 10, {Key::Down, Key::Down});  // the cursor on row 2
  Loop(bench::Now() + 100);
  StrikeAt(bench::Now() + 10, 5, 3);
  Loop(bench::Now() + 500);
  EXPECT_EQ(SchemeRow[5][3], '.');
  EXPECT_EQ(SchemeRow[2].str(), "0123456789");
  EXPECT_EQ(CursorRow, 2);
}

// --- The dialogs and screens ---------------------------------------------------------

using KeyDialogTest = KeyPlayTest;

TEST_F(KeyDialogTest, AQuestionAnswersJaAndNeinByKey) {
  struct Case {
    std::vector<KeyCode> keys;
    bool answer;
  };
  const std::vector<Case> cases = {
      {{'J'}, true},  {{'j'}, true},  {{Key::Enter}, true},  {{'N'}, false},
      {{'n'}, false}, {{Key::Esc}, false}, {{'x', Key::Space, Key::F1, 'J'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    const auto before = Snapshot();
    uint64_t t = bench::Now() + 300;
    for (KeyCode k : c.keys) {
      Type(t, {k});
      t += 50;
    }
    EXPECT_EQ(Confirm(DialogBox, "Frage?"), c.answer);
    EXPECT_GE(bench::Now(), t - 50) << "only the answer's key ends it";
    EXPECT_TRUE(ScreenIs(before));
  }
  // Typed before the box stands, a key does not answer it.
  Type(bench::Now(), {'J'});
  RunUntilStopped([] { Confirm(DialogBox, "Frage?"); }, 1000);
}

TEST_F(KeyDialogTest, AOneButtonBoxEndsWithEnterSpaceOrEsc) {
  for (KeyCode k : {Key::Enter, Key::Space, Key::Esc}) {
    SCOPED_TRACE(k);
    const auto before = Snapshot();
    Type(bench::Now() + 300, {'x', 'J'});
    Type(bench::Now() + 400, {k});
    MessageBox(DialogBox, "HINWEIS:", "a", "b", true, 0, "OK");
    EXPECT_GE(bench::Now(), 400u);
    EXPECT_TRUE(ScreenIs(before));
  }
}

TEST_F(KeyDialogTest, TheHelpPagesTurnByKeysAndEscLeavesThem) {
  // Enter, Space, Right and Page Down each turn a page; Esc leaves the last.
  uint64_t t = bench::Now() + 100;
  for (KeyCode k : {Key::Enter, Key::Space, Key::Right, Key::PageDown, Key::Esc}) {
    Type(t, {k});
    t += 100;
  }
  ShowHelp();
  EXPECT_GE(bench::Now(), t - 100);
  // Esc on a page before the last cancels the help there.
  Type(bench::Now() + 100, {Key::Enter});
  Type(bench::Now() + 200, {Key::Esc});
  const uint64_t cancelled = bench::Now() + 200;
  ShowHelp();
  EXPECT_LT(bench::Now(), cancelled + 50);
  EXPECT_TRUE(RaisedButton(10, 410, 126, 435, 7, "Neue Aufgabe"));
}

TEST_F(KeyDialogTest, ThePauseGoesOnWithAnyKey) {
  for (KeyCode k : {KeyCode{'q'}, Key::Esc, Key::F1, Key::Down}) {
    Type(bench::Now() + 200, {k});
    const uint64_t at = bench::Now() + 200;
    PauseScreen();
    EXPECT_GE(bench::Now(), at);
    EXPECT_LT(bench::Now(), at + 20);
    EXPECT_EQ(PassKey, Key::None) << "the key that ended the pause does nothing more";
  }
}

TEST_F(KeyDialogTest, TheHintsChooseWithTheCursorOrADigit) {
  // Sym. verraten: the cursor from the scheme's row, moved right twice: symbol 2.
  CursorRow = 0;
  int16_t points = Points;
  Type(bench::Now() + 400, {Key::Right, Key::Right, Key::Enter});
  Type(bench::Now() + 800, {Key::Enter});  // "Weiter ..."
  HintDialog(HintKind::RevealSymbol);
  EXPECT_EQ(Assignment[2], SymbolDigits[2]);
  EXPECT_LT(Points, points - 999);

  // Zif. verraten: the digit 7 by its key.
  points = Points;
  Type(bench::Now() + 400, {'7'});
  Type(bench::Now() + 800, {Key::Space});
  HintDialog(HintKind::RevealDigit);
  EXPECT_EQ(Assignment[SymbolOf(7)], '7');

  // Ja / Nein: the symbol by the cursor (Left from 0 wraps to 9), the digit by its key.
  points = Points;
  Type(bench::Now() + 400, {Key::Left, Key::Enter});
  Type(bench::Now() + 600, {static_cast<KeyCode>('0' + DigitOf(9))});
  Type(bench::Now() + 1000, {Key::Esc});  // "Weiter ..."
  HintDialog(HintKind::CheckGuess);
  EXPECT_EQ(Assignment[9], SymbolDigits[9]);
  EXPECT_LT(Points, points - 199);
  EXPECT_GT(Points, points - 1000);

  // Esc cancels before the choice: nothing paid.
  points = Points;
  Type(bench::Now() + 400, {Key::Right, Key::Esc});
  HintDialog(HintKind::RevealSymbol);
  EXPECT_EQ(Points, points);
  EXPECT_TRUE(RaisedButton(514, 445, 630, 470, 7, "Ja / Nein")) << "the main screen's buttons are back";
}

TEST_F(KeyDialogTest, AHintOpenedByAKeyShowsItsCursorAtOnce) {
  KeysInUse = true;
  CursorRow = 3;
  bench::Advance(10);
  RunUntilStopped([] { HintDialog(HintKind::RevealSymbol); }, 500);
  EXPECT_TRUE(FrameIs(30 + 25 * 3, 445, KeyFrameColor(4)));
  EXPECT_TRUE(SavePicture("keyboard_hint_cursor.png"));
  // Opened by a click, the first Enter only shows the cursor: nothing is chosen blind.
  KeysInUse = false;
  DrawMainScreen();
  Type(bench::Now() + 400, {Key::Enter});
  RunUntilStopped([] { HintDialog(HintKind::RevealSymbol); }, 1000);
  EXPECT_TRUE(FrameIs(30 + 25 * 3, 445, KeyFrameColor(4)));
  EXPECT_TRUE(SunkenPanel(30, 415, 610, 435, 15, "Ein Symbol verraten f\x81r 1000 Punkte ?"));
}

TEST_F(KeyDialogTest, TheOptionsAndTheirScreensByKeys) {
  const bool sound = SoundOn;
  uint64_t t = bench::Now() + 100;
  auto at = [&t](std::initializer_list<KeyCode> keys) {
    Type(t, keys);
    t += 300;
  };
  at({'S'});                                  // sound off
  at({Key::Down, Key::Enter});                // the cursor to "Setzen = ..." and taken
  at({'F'});                                  // the colours
  at({Key::Right, Key::Right, Key::Enter});   // from colour 1 to 3
  at({'W'});                                  // the symbol sets
  at({'1'});                                  // set 1
  at({Key::Down, Key::Down, Key::Enter});     // the cursor in the menu to "Hintergrundfarbe"
  at({Key::Esc});                             // "Abbrechen...": the colour stays
  at({'H'});                                  // the Top Ten
  at({'L'});                                  // "HighScore löschen" asks
  at({'J'});
  at({Key::Esc});                             // "Zurück..."
  t += 200;  // an Esc sooner would be the rest of a double press of the one that closed the Top Ten
  at({Key::Esc});                             // "Zurück..."
  for (auto& place : HighScoreLists[Level]) place.Points = 500;
  OptionsMenu();
  EXPECT_GE(bench::Now(), t - 300);
  EXPECT_NE(SoundOn, sound);
  EXPECT_TRUE(SetSide);
  EXPECT_EQ(BackgroundColor, 3);
  EXPECT_EQ(SymbolSet, 0);
  EXPECT_EQ(HighScoreLists[Level][1].Points, 0) << "the list cleared";
  EXPECT_EQ(HighScoreLists[(Level + 1) % 3][1].Points, 9999);
  EXPECT_TRUE(RaisedButton(10, 410, 126, 435, 7, "Neue Aufgabe")) << "the main screen again";
}

TEST_F(KeyDialogTest, TheMenusCursorStandsOnItsItemWhenOpenedByAKey) {
  KeysInUse = true;
  RunUntilStopped([] { OptionsMenu(); }, 300);
  EXPECT_TRUE(FrameRound(100, 100, 300, 130, KeyFrameColor(4)));
  EXPECT_EQ(CountColour(10, 10, 630, 470, KeyFrameColor(4)), (2 * 205 + 2 * 35 - 4) + (2 * 203 + 2 * 33 - 4));
  EXPECT_TRUE(SavePicture("keyboard_options_cursor.png"));
}

}  // namespace

namespace {

TEST_F(KeyDialogTest, TheChoicesOfColourAndSetStartOnTheOneInUse) {
  KeysInUse = true;
  BackgroundColor = 5;
  RunUntilStopped([] { ChooseBackgroundColor(); }, 300);
  EXPECT_TRUE(FrameRound(85 + 30 * 5, 225, 105 + 30 * 5, 245, KeyFrameColor(7)));
  EXPECT_TRUE(SavePicture("keyboard_colour_cursor.png"));
  SymbolSet = 2;
  RunUntilStopped([] { ChooseSymbolSet(); }, 300);
  EXPECT_TRUE(FrameRound(100, 265, 300, 295, KeyFrameColor(7)));
  EXPECT_TRUE(SavePicture("keyboard_set_cursor.png"));
  // A set beyond the four (from a damaged file) starts the cursor on the first.
  SymbolSet = 7;
  RunUntilStopped([] { ChooseSymbolSet(); }, 300);
  EXPECT_TRUE(FrameRound(100, 165, 300, 195, KeyFrameColor(7)));
}

}  // namespace
