#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/hint_panel.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// Where the panel's buttons are clicked.
struct Point { int x, y; };
Point Choice(int n) { return {40 + 25 * n, 455}; }  // the choice buttons, x = 30 + 25 n
constexpr Point Cancel{530, 455};
constexpr Point Continue{530, 440};  // "Weiter ..."
constexpr Point NoticeOk{320, 282};

int Price(HintKind kind) { return kind == HintKind::CheckGuess ? 200 : 1000; }

class HintTest : public PlayTest {
 protected:
  // Clicks one after the other, a second apart, from a second on.
  static void ClickSequence(const std::vector<Point>& points) {
    uint64_t t = bench::Now() + 1000;
    for (const auto& p : points) {
      bench::ClickAt(t, p.x, p.y);
      t += 1000;
    }
  }
  // The hint run to its end with the clicks given.
  static void Hint(HintKind kind, std::vector<Point> clicks) {
    ClickSequence(clicks);
    HintDialog(kind);
  }
  // The hint stopped while it waits after the clicks given.
  void HintStopped(HintKind kind, const std::vector<Point>& clicks) {
    ClickSequence(clicks);
    RunUntilStopped([&] { HintDialog(kind); }, 1000 * clicks.size() + 3000);
  }
  // The same on a new task; returns the points the task had before the hint.
  int16_t HintStoppedOnANewTask(HintKind kind, const std::vector<Point>& clicks) {
    Start(TenDigits);
    const int16_t points = Points;
    HintStopped(kind, clicks);
    return points;
  }
  // The main screen's buttons as it draws them, for comparing after a hint.
  static ::testing::AssertionResult MainButtonsBack() {
    struct Want { int id, x1, y1, x2, y2; const char* caption; } wants[] = {
        {MainButton::CheckGuess, 514, 445, 630, 470, "Ja / Nein"},
        {MainButton::TitleBar, 10, 10, 450, 35, "Tarnzahl"},
        {MainButton::LevelBar, 460, 10, 630, 35, "Level: Leicht"},
        {MainButton::NewTask, 10, 410, 126, 435, "Neue Aufgabe"},
        {MainButton::RevealDigit, 514, 410, 630, 435, "Zif. verraten"}};
    for (const auto& w : wants) {
      const ButtonEntry& e = ButtonTable[w.id];
      if (e.X1 != w.x1 || e.Y1 != w.y1 || e.X2 != w.x2 || e.Y2 != w.y2 || e.Caption.view() != w.caption)
        return ::testing::AssertionFailure() << "id " << w.id << " holds " << e.Caption.view();
      if (auto r = RaisedButton(w.x1, w.y1, w.x2, w.y2, 7, w.caption); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult CursorFree() {
    bench::PointerAt(bench::Now(), 0, 0, 0);
    const bool low = MouseGetX() == 0 && MouseGetY() == 0;
    bench::PointerAt(bench::Now(), 639, 479, 0);
    if (low && MouseGetX() == 639 && MouseGetY() == 479) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cursor is held in a rectangle";
  }
};

// --- The choice ---------------------------------------------------------------------

TEST_F(HintTest, ThePanelAsksWithItsPromptAndTenChoices) {
  struct Case {
    HintKind kind;
    std::vector<Point> clicks;
    const char* prompt;
    bool digits;
  } cases[] = {
      {HintKind::RevealDigit, {}, "Eine Ziffer verraten für 1000 Punkte ?", true},
      {HintKind::RevealSymbol, {}, "Ein Symbol verraten für 1000 Punkte ?", false},
      {HintKind::CheckGuess, {}, "Ja / Nein bestätigen für 200 Punkte: Zuerst das Symbol wählen:", false},
      {HintKind::CheckGuess, {Choice(7)}, "...und nun die Ziffer ...", true},
  };
  int shot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    const auto points = HintStoppedOnANewTask(c.kind, c.clicks);
    EXPECT_TRUE(BevelShown(true, 10, 410, 630, 470));
    EXPECT_TRUE(AreaIs(12, 412, 628, 413, 4));  // a red panel
    EXPECT_TRUE(SunkenPanel(30, 415, 610, 435, 15, Cp437(c.prompt)));
    EXPECT_TRUE(RaisedButton(450, 445, 610, 465, 7, "Abbrechen..."));
    for (int n = 0; n <= 9; ++n) {
      const int x = 30 + 25 * n;
      const char digit = static_cast<char>('0' + n);
      if (c.digits) {
        EXPECT_TRUE(RaisedButton(x, 445, x + 20, 465, 7, std::string_view(&digit, 1)));
      } else {
        EXPECT_TRUE(CircleSymbolCell(x, 445, n));
      }
      const ButtonEntry& e = ButtonTable[HintButton::FirstChoice + n];
      EXPECT_TRUE(e.X1 == x && e.Y1 == 445 && e.X2 == x + 20 && e.Y2 == 465) << n;
    }
    if (!c.clicks.empty()) {
      // The symbol chosen first stays in view beside the digits.
      EXPECT_TRUE(CircleSymbolCell(330, 445, 7));
      EXPECT_TRUE(TextAt(325, 455, ":", 15));
    }
    // The cursor is held in the panel.
    bench::PointerAt(bench::Now(), 0, 0, 0);
    EXPECT_EQ(MouseGetX(), 10);
    EXPECT_EQ(MouseGetY(), 410);
    bench::PointerAt(bench::Now(), 639, 479, 0);
    EXPECT_EQ(MouseGetX(), 630);
    EXPECT_EQ(MouseGetY(), 470);
    EXPECT_EQ(SignalSummary(), "hint");
    EXPECT_EQ(Points, points);  // nothing paid yet
    EXPECT_TRUE(SavePicture("hint_choice_" + std::to_string(++shot) + ".png"));
  }
}

TEST_F(HintTest, CancellingBeforeTheChoiceIsCompleteCostsNothing) {
  struct Case { HintKind kind; std::vector<Point> clicks; const char* what; } cases[] = {
      {HintKind::RevealDigit, {Cancel}, "a digit"},
      {HintKind::RevealSymbol, {Cancel}, "a symbol"},
      {HintKind::CheckGuess, {Cancel}, "a guess, before the symbol"},
      {HintKind::CheckGuess, {Choice(2), Cancel}, "a guess, after the symbol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    const auto points = Points;
    const auto row = SchemeRow;
    const auto assignment = Assignment;
    auto before = Snapshot();
    Hint(c.kind, c.clicks);
    EXPECT_EQ(Points, points);
    EXPECT_TRUE(row == SchemeRow);
    EXPECT_TRUE(assignment == Assignment);
    EXPECT_EQ(SignalSummary(), "hint");
    // The main screen is back as it was, its buttons in the table again.
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_TRUE(MainButtonsBack());
    EXPECT_TRUE(CursorFree());
  }
}

// --- The answer ----------------------------------------------------------------------

struct AnswerCase {
  const char* what;
  HintKind kind;
  std::vector<Point> clicks;  // up to the answer
  int symbol, digit;          // the pair shown
  bool right;                 // "=" or "<>"
};
// With the symbols' digits "2106874935": digit 5 is symbol 9, symbol 3 is digit 6.
const AnswerCase AnswerCases[] = {
    {"a digit revealed", HintKind::RevealDigit, {Choice(5)}, 9, 5, true},
    {"a symbol revealed", HintKind::RevealSymbol, {Choice(3)}, 3, 6, true},
    {"a right guess", HintKind::CheckGuess, {Choice(3), Choice(6)}, 3, 6, true},
    {"a wrong guess", HintKind::CheckGuess, {Choice(3), Choice(7)}, 3, 7, false},
};

TEST_F(HintTest, TheAnswerShowsThePairAndNothingIsPaidBeforeWeiter) {
  int shot = 0;
  for (const auto& c : AnswerCases) {
    SCOPED_TRACE(c.what);
    const auto points = HintStoppedOnANewTask(c.kind, c.clicks);
    EXPECT_TRUE(AreaIs(12, 412, 628, 428, 4));  // the panel cleared
    EXPECT_TRUE(RaisedButton(450, 430, 610, 450, 7, "Weiter ..."));
    const char digit = static_cast<char>('0' + c.digit);
    if (c.kind == HintKind::RevealDigit) {
      // digit = symbol
      EXPECT_TRUE(RaisedButton(200, 430, 220, 450, 7, std::string_view(&digit, 1)));
      EXPECT_TRUE(CircleSymbolCell(260, 430, c.symbol));
    } else {
      // symbol = digit, or symbol <> digit
      EXPECT_TRUE(CircleSymbolCell(200, 430, c.symbol));
      EXPECT_TRUE(RaisedButton(260, 430, 280, 450, 7, std::string_view(&digit, 1)));
    }
    EXPECT_TRUE(TextAt(240, 440, c.right ? "=" : "<>", 15));
    EXPECT_EQ(Points, points);
    EXPECT_TRUE(SavePicture("hint_answer_" + std::to_string(++shot) + ".png"));
  }
}

TEST_F(HintTest, AfterWeiterThePriceIsPaidAndARightPairIsSet) {
  for (const auto& c : AnswerCases) {
    SCOPED_TRACE(c.what);
    Start(TenDigits);
    const auto points = Points;
    const auto row = SchemeRow;
    auto clicks = c.clicks;
    clicks.push_back(Continue);
    Hint(c.kind, clicks);
    // The price and one tick's drain of 30 to 32.
    EXPECT_GE(points - Points, Price(c.kind) + 30);
    EXPECT_LE(points - Points, Price(c.kind) + 32);
    if (c.right) {
      EXPECT_EQ(Assignment[static_cast<size_t>(c.symbol)], '0' + c.digit);
      EXPECT_TRUE(SignIs(c.symbol, "="));
      EXPECT_EQ(SignalSummary(), "hint set strike*18 click");
    } else {
      EXPECT_EQ(Assignment.view(), "..........");  // a wrong guess changes nothing else
      EXPECT_TRUE(row == SchemeRow);
      EXPECT_EQ(SignalSummary(), "hint click");
    }
    EXPECT_TRUE(MainButtonsBack());
    EXPECT_TRUE(CursorFree());
  }
}

// In the task of eight digits symbol 6 (digit 4) stands nowhere. A hint may
// give it its digit, but the task is judged only once every symbol in it has
// one, and then right.
TEST_F(HintTest, AHintOnASymbolOutsideTheTaskLeavesTheTaskOpen) {
  struct Case { const char* what; HintKind kind; int choice; } cases[] = {
      {"its symbol revealed", HintKind::RevealSymbol, 6},
      {"its digit revealed", HintKind::RevealDigit, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(EightDigits);
    const auto grid = GridText;
    Hint(c.kind, {Choice(c.choice), Continue});
    EXPECT_EQ(Assignment[6], '4');
    EXPECT_TRUE(grid == GridText);  // nothing to show in the task
    // All the task's symbols but symbol 8 revealed one after the other.
    for (int k : {0, 1, 2, 3, 4, 7, 9}) Hint(HintKind::RevealSymbol, {Choice(k), Continue});
    EXPECT_EQ(GameState, Running);
    EXPECT_EQ(CountHeard("message"), 0) << "no verdict while symbol 8 has no digit";
    EXPECT_EQ(Assignment[8], '.');
    // The last one completes it.
    HintStopped(HintKind::RevealSymbol, {Choice(8), Continue});
    EXPECT_TRUE(SunkenPanel(200, 188, 430, 208, 7, "R I C H T I G !!!"));
  }
}

TEST_F(HintTest, APairTheSchemeForbidsIsPaidForWithANotice) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    HintKind kind;
    std::vector<Point> clicks;
  } cases[] = {
      {"the symbol has its right digit already", [] { SetDigit(3, 6); }, HintKind::RevealSymbol, {Choice(3)}},
      {"the symbol has a wrong digit", [] { SetDigit(3, 5); }, HintKind::RevealSymbol, {Choice(3)}},
      {"the digit is struck in the symbol's row", [] { StrikeDigit(3, 6, true); }, HintKind::RevealDigit, {Choice(6)}},
      {"another symbol holds the digit", [] { SetDigit(0, 6); }, HintKind::CheckGuess, {Choice(3), Choice(6)}},
  };
  int shot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The notice as it waits for "OK": the price is paid already.
    Start(TenDigits);
    c.setup();
    auto points = Points;
    auto clicks = c.clicks;
    clicks.push_back(Continue);
    HintStopped(c.kind, clicks);
    EXPECT_TRUE(SunkenPanel(160, 188, 480, 208, 7, "HINWEIS:"));
    EXPECT_TRUE(SunkenPanel(160, 216, 480, 236, 7, "Eine Zuordnung besteht schon,"));
    EXPECT_TRUE(SunkenPanel(160, 244, 480, 264, 7, Cp437("Einsetzen ist nicht möglich...")));
    EXPECT_TRUE(RaisedButton(297, 272, 343, 292, 7, "OK"));
    EXPECT_EQ(Points, points - Price(c.kind));
    EXPECT_TRUE(SavePicture("hint_notice_" + std::to_string(++shot) + ".png"));

    // Run to the end: nothing is set.
    Start(TenDigits);
    c.setup();
    points = Points;
    const auto row = SchemeRow;
    const auto assignment = Assignment;
    bench::ClearToneLog();
    clicks.push_back(NoticeOk);
    Hint(c.kind, clicks);
    EXPECT_TRUE(row == SchemeRow);
    EXPECT_TRUE(assignment == Assignment);
    EXPECT_GE(points - Points, Price(c.kind) + 30);
    EXPECT_LE(points - Points, Price(c.kind) + 32);
    EXPECT_EQ(SignalSummary(), "hint message click");
    EXPECT_TRUE(MainButtonsBack());
  }
}

TEST_F(HintTest, WithFewerPointsThanThePriceNoneAreLeft) {
  Points = 500;
  Hint(HintKind::RevealSymbol, {Choice(3), Continue});
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(Assignment[3], '6');
}

TEST_F(HintTest, AHintThatCompletesTheTaskIsJudgedBeforeItsPointsShow) {
  // All but symbols 3 and 9 right; revealing symbol 3 leaves one, which the
  // ninth set gives at once.
  for (int k : {0, 1, 2, 4, 5, 6, 7, 8}) SetDigit(static_cast<uint8_t>(k), static_cast<uint8_t>(DigitOf(k)));
  const auto points = Points;
  bench::ClearToneLog();
  // The verdict as it waits: judged with the points after the price.
  HintStopped(HintKind::RevealSymbol, {Choice(3), Continue});
  EXPECT_TRUE(SunkenPanel(200, 188, 430, 208, 7, "R I C H T I G !!!"));
  EXPECT_TRUE(SunkenPanel(200, 216, 430, 236, 7, "Punkte: " + std::to_string(points - 1000)));
  EXPECT_TRUE(SavePicture("hint_verdict.png"));
}

TEST_F(HintTest, AHintThatCompletesTheTaskEndsWithTheVerdictThenThePoints) {
  for (int k : {0, 1, 2, 4, 5, 6, 7, 8}) SetDigit(static_cast<uint8_t>(k), static_cast<uint8_t>(DigitOf(k)));
  bench::ClearToneLog();
  AnswerVerdict(bench::Now() + 3000);
  Hint(HintKind::RevealSymbol, {Choice(3), Continue});
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(Assignment.view(), Digits);
  // The revealed 6 strikes 5 in row 3 and 6 in row 9; the ninth set gives
  // symbol 9 its 5; the verdict; then the hint's points.
  EXPECT_EQ(SignalSummary(), "hint set strike*2 set message click");
  EXPECT_TRUE(MainButtonsBack());
}

TEST_F(HintTest, AfterAHintTheMainScreensButtonsAnswerClicks) {
  // Where the buttons stood before the hint, as the table held them then.
  struct Case { uint8_t id; int x, y; } cases[] = {{MainButton::CheckGuess, 0, 0}, {MainButton::TitleBar, 0, 0}, {MainButton::LevelBar, 0, 0}};
  for (auto& c : cases) {
    c.x = ButtonX(c.id);
    c.y = ButtonY(c.id);
  }
  Hint(HintKind::CheckGuess, {Choice(1), Choice(1), Continue});
  ASSERT_EQ(Assignment[1], '1');
  for (const auto& c : cases) {
    const uint64_t t = bench::Now() + 10;
    bench::ClickAt(t, c.x, c.y);
    bool clicked = false;
    while (!clicked && bench::Now() < t + 300) clicked = ButtonClicked(c.id);
    EXPECT_TRUE(clicked) << int(c.id);
  }
}

TEST_F(HintTest, AClosedWindowEndsTheHintUnpaid) {
  const auto points = Points;
  bench::RequestQuit();
  HintDialog(HintKind::CheckGuess);  // while choosing
  EXPECT_TRUE(MainButtonsBack());
  EXPECT_TRUE(CursorFree());
  ShowHintResult(HintKind::RevealSymbol, 3, 99);  // while the answer waits
  EXPECT_EQ(Points, points);
  EXPECT_EQ(Assignment.view(), "..........");
}

}  // namespace
