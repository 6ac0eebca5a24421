#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/command_loop.h"
#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/help_pages.h"
#include "screen/main_screen.h"
#include "screen/pause.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

using namespace screen_reading;

// Where each page stands and which lines it shows.
struct Page {
  int number;
  int x1, y1, x2, y2;  // the panel it covers
  int firstY;          // y of its first line
  size_t firstLine, lineCount;
};
constexpr Page Pages[] = {
    {1, 325, 45, 630, 400, 90, 0, 23},
    {2, 10, 155, 315, 400, 195, 23, 14},
    {3, 10, 155, 315, 400, 195, 37, 14},
    {4, 325, 45, 630, 400, 90, 51, 23},
    {5, 325, 45, 630, 400, 90, 74, 23},
};
constexpr int LastPage = 5;
constexpr int SchemeX1 = 325, SchemeY1 = 45, SchemeX2 = 630, SchemeY2 = 400;
constexpr int TaskX1 = 10, TaskY1 = 155, TaskX2 = 315, TaskY2 = 400;

std::string LineOnScreen(size_t i) { return Cp437(HelpLines[i]); }

std::string PageTitle(int page) { return "H I L F E   ( Seite " + std::to_string(page) + " von 5 )"; }

// Where a click lands on a page's buttons.
int NextX(const Page& p) { return p.x1 + 50; }
int CancelX(const Page& p) { return p.x2 - 75; }
int ButtonY(const Page& p) { return p.y2 - 20; }

// --- The text itself ----------------------------------------------------------

TEST(HelpText, EveryLineFitsThePageAndTheCodePage) {
  for (size_t i = 0; i < HelpLines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + ": \"" + std::string(HelpLines[i]) + "\"");
    std::string shown = LineOnScreen(i);
    // 35 characters end 290 pixels into the text area of a 306-pixel page.
    EXPECT_LE(shown.size(), 35u);
    // Back to the same UTF-8: no character the code page lacks turned into '?'.
    EXPECT_EQ(Utf8FromCp437(shown), HelpLines[i]);
    if (!shown.empty()) {
      EXPECT_NE(shown.front(), ' ');
      EXPECT_NE(shown.back(), ' ');
    }
  }
}

TEST(HelpText, PagesAndParagraphsEndOnWholeWords) {
  for (const Page& p : Pages) {
    SCOPED_TRACE(p.number);
    size_t last = p.firstLine + p.lineCount - 1;
    EXPECT_FALSE(HelpLines[p.firstLine].empty());
    EXPECT_FALSE(HelpLines[last].empty());
    for (size_t i = p.firstLine; i <= last; ++i) {
      bool endsParagraph = i == last || HelpLines[i + 1].empty();
      if (endsParagraph && !HelpLines[i].empty()) {
        EXPECT_NE(HelpLines[i].back(), '-') << "a word split over a paragraph or page: " << HelpLines[i];
      }
    }
  }
}

TEST(HelpText, TheFirstAndLastPagesBeginWithTheTitle) {
  EXPECT_TRUE(HelpLines[Pages[0].firstLine].starts_with(Title));
  EXPECT_TRUE(HelpLines[Pages[3].firstLine].starts_with(Title));
}

TEST(HelpText, ThePagesTogetherHoldEveryLine) {
  const Page& last = Pages[LastPage - 1];
  EXPECT_EQ(last.firstLine + last.lineCount, HelpLines.size());
  for (size_t p = 1; p < LastPage; ++p) EXPECT_EQ(Pages[p].firstLine, Pages[p - 1].firstLine + Pages[p - 1].lineCount);
}

// The help as a player reads it: the lines of the pages given run together,
// a word hyphenated at a line's end joined again. On screen bytes.
std::string Reading(std::initializer_list<int> pages) {
  std::string text;
  for (int number : pages) {
    const Page& p = Pages[number - 1];
    for (size_t i = p.firstLine; i < p.firstLine + p.lineCount; ++i) {
      std::string line = LineOnScreen(i);
      if (line.empty()) continue;
      if (!text.empty() && text.back() == '-' && std::islower(static_cast<unsigned char>(line.front()))) {
        text.pop_back();
      } else if (!text.empty()) {
        text += ' ';
      }
      text += line;
    }
  }
  return text;
}

// The help names what the screen shows in the screen's own words: each
// button's caption and each gauge's, in quotes.
TEST(HelpText, TheHelpNamesTheButtonsAndGaugesAsTheScreenShowsThem) {
  AsAfterStartUp();
  StartValues();
  DrawMainScreen();
  const std::string all = Reading({1, 2, 3, 4});
  for (int id : {MainButton::NewTask, MainButton::Restart, MainButton::RevealSymbol, MainButton::RevealDigit,
                 MainButton::Pause, MainButton::Options, MainButton::Solution, MainButton::CheckGuess}) {
    const std::string caption = "\"" + ButtonTable[id].Caption.str() + "\"";
    EXPECT_NE(all.find(caption), std::string::npos) << Utf8FromCp437(caption);
  }
  for (std::string_view level : LevelName) {
    const std::string name = "\"" + std::string(level) + "\"";
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
  // The gauges on page 1, as they stand from the top.
  const std::string page1 = Reading({1});
  size_t at = 0;
  for (std::string_view gauge : {"Prozent gelöst", "Punkte", "Sekunden"}) {
    const size_t found = page1.find("\"" + Cp437(gauge) + "\"", at);
    EXPECT_NE(found, std::string::npos) << gauge << " after what comes before it";
    if (found != std::string::npos) at = found;
  }
}

// The keyboard page's table, from its second line to the first empty one:
// two entries a line, the second from column 19 (a line with no blank before
// that column is one entry), each its key, two blanks and what the key
// stands for.
std::vector<std::pair<std::string, std::string>> KeyTable() {
  std::vector<std::pair<std::string, std::string>> entries;
  const Page& p = Pages[LastPage - 1];
  for (size_t i = p.firstLine + 1; i < p.firstLine + p.lineCount && !HelpLines[i].empty(); ++i) {
    const std::string line = LineOnScreen(i);
    const bool two = line.size() > 19 && line[18] == ' ';
    for (std::string entry : {two ? line.substr(0, 19) : line, two ? line.substr(19) : ""}) {
      while (!entry.empty() && entry.back() == ' ') entry.pop_back();
      if (entry.empty()) continue;
      const size_t gap = entry.find("  ");
      EXPECT_NE(gap, std::string::npos) << "no key in \"" << entry << "\"";
      if (gap == std::string::npos) continue;
      entries.emplace_back(entry.substr(0, gap), entry.substr(entry.find_first_not_of(' ', gap)));
    }
  }
  return entries;
}

// Every command button stands in the keyboard page's table as its caption
// reads on the screen, and no key stands there twice.
TEST(HelpText, TheKeyboardPageNamesEveryCommandAsItsButtonShowsIt) {
  AsAfterStartUp();
  StartValues();
  DrawMainScreen();
  const auto table = KeyTable();
  for (int id = MainButton::NewTask; id <= MainButton::CheckGuess; ++id) {
    const std::string caption = ButtonTable[id].Caption.str();
    const bool named = std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.second == caption; });
    EXPECT_TRUE(named) << Utf8FromCp437(caption) << " is not in the table";
  }
  // The level bar reads "Level: ..." after its name.
  const std::string level = ButtonTable[MainButton::LevelBar].Caption.str();
  EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& e) { return level.starts_with(e.second + ": "); }));
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].first, table[j].first);
}

// What page 1 says each level drains is what a task of that level drains.
TEST(HelpText, TheDrainOfEachLevelIsTheGamesOwn) {
  const std::string page1 = Reading({1});
  for (Difficulty level : {Normal, Leicht, Schwer}) {
    SCOPED_TRACE(std::string(LevelName[level]));
    AsAfterStartUp();
    StartValues();
    Level = level;
    StartTask(false);
    const std::string said = "\"" + std::string(LevelName[level]) + "\" " + std::to_string(TickCost) + " bis " +
                             std::to_string(TickCost + 2);
    EXPECT_NE(page1.find(said), std::string::npos) << said;
  }
}

TEST(HelpText, TheUmlautsReachTheScreenAsCodePageCharacters) {
  std::string all;
  for (size_t i = 0; i < HelpLines.size(); ++i) all += LineOnScreen(i);
  for (char c : {'\x84', '\x94', '\x81', '\xE1'})  // ä ö ü ß
    EXPECT_NE(all.find(c), std::string::npos) << "code-page byte " << (static_cast<int>(c) & 0xFF);
}

// --- The pages on the screen ---------------------------------------------------

class HelpTest : public ScreenTest {
 protected:
  // Over a busy picture, after a task (the panels then show the grid and
  // the scheme; before the first task see BeforeTheFirstTask...).
  void SetUp() override {
    ScreenTest::SetUp();
    GameState = Solved;
    PaintTestPattern();
    before_ = Snapshot();
  }
  // Clicks "Weiter ..." on the pages before the given one, runs the help and
  // stops it while that page waits.
  void ShowUpTo(int page) {
    // Half a second apart: pages 2 and 3 have "Weiter ..." at the same place,
    // and a quicker click there would be the rest of a double click.
    for (int p = 1; p < page; ++p) bench::ClickAt(static_cast<uint64_t>(500 * p), NextX(Pages[p - 1]), 380);
    bench::SetTimeLimit(static_cast<uint64_t>(500 * page + 400));
    EXPECT_THROW(ShowHelp(), bench::TimeLimit);
    bench::SetTimeLimit(600000);
  }
  // Outside the two big panels the help leaves the screen as it found it.
  ::testing::AssertionResult OutsideThePanelsUnchanged() const {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        bool inScheme = SchemeX1 <= x && x <= SchemeX2 && SchemeY1 <= y && y <= SchemeY2;
        bool inTask = TaskX1 <= x && x <= TaskX2 && TaskY1 <= y && y <= TaskY2;
        if (inScheme || inTask) continue;
        if (GetPixel(x, y) != Was(x, y))
          return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " changed";
      }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult AreaAsBefore(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (GetPixel(x, y) != Was(x, y))
          return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " changed";
    return ::testing::AssertionSuccess();
  }
  int Was(int x, int y) const { return before_[static_cast<size_t>(y * ScreenWidth + x)]; }
  std::vector<uint8_t> before_;
};

// Drawing a panel again over itself changes nothing when the help has already
// drawn it there (and the main screen draws it the same way every time).
::testing::AssertionResult RepairedAlready(void (*draw)(), int x1, int y1, int x2, int y2) {
  auto shown = Snapshot();
  draw();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) != shown[static_cast<size_t>(y * ScreenWidth + x)])
        return ::testing::AssertionFailure() << "the panel was not drawn again: pixel " << Where(x, y);
  return ::testing::AssertionSuccess();
}

// The face of a waiting page, pixel for pixel: light grey with its lines in
// black, left-aligned at x1 + 10 and centred on their y, nothing on the empty
// lines, and no text elsewhere.
::testing::AssertionResult PageFaceShows(const Page& p) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < p.lineCount; ++i) lines.push_back(LineOnScreen(p.firstLine + i));
  auto inside = [](int x, int y, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; };
  for (int y = p.y1 + 2; y <= p.y2 - 2; ++y)
    for (int x = p.x1 + 2; x <= p.x2 - 2; ++x) {
      if (inside(x, y, p.x1 + 10, p.y1 + 10, p.x2 - 10, p.y1 + 30)) continue;  // the title
      if (inside(x, y, p.x1 + 10, p.y2 - 30, p.x2 - 10, p.y2 - 10)) continue;  // the buttons
      int want = 7;
      for (size_t k = 0; k < lines.size(); ++k)
        if (TextLights(p.x1 + 10, p.firstY + 12 * static_cast<int>(k), lines[k], true, x, y)) want = 0;
      if (GetPixel(x, y) != want)
        return ::testing::AssertionFailure() << "page " << p.number << ": pixel " << Where(x, y) << " is "
                                             << GetPixel(x, y) << ", not " << want;
    }
  return ::testing::AssertionSuccess();
}

TEST_F(HelpTest, EachPageShowsItsLinesTitleAndButtonsOverItsPanel) {
  for (const Page& p : Pages) {
    SCOPED_TRACE(p.number);
    SetUp();
    ShowUpTo(p.number);

    EXPECT_TRUE(BevelShown(true, p.x1, p.y1, p.x2, p.y2));
    EXPECT_TRUE(SunkenPanel(p.x1 + 10, p.y1 + 10, p.x2 - 10, p.y1 + 30, 15, PageTitle(p.number)));
    for (size_t k = 0; k < p.lineCount; ++k) {
      std::string line = LineOnScreen(p.firstLine + k);
      if (!line.empty()) {
        EXPECT_TRUE(TextAt(p.x1 + 10, p.firstY + 12 * static_cast<int>(k), line, 0, true));
      }
    }
    EXPECT_TRUE(PageFaceShows(p));
    if (p.number < LastPage) {
      EXPECT_TRUE(RaisedButton(p.x1 + 10, p.y2 - 30, p.x1 + 140, p.y2 - 10, 7, "Weiter ..."));
      EXPECT_TRUE(RaisedButton(p.x2 - 140, p.y2 - 30, p.x2 - 10, p.y2 - 10, 7, "Abbrechen..."));
      EXPECT_TRUE(AreaIs(p.x1 + 141, p.y2 - 30, p.x2 - 141, p.y2 - 10, 7));
    } else {
      // No way out but "OK", as wide as the page.
      EXPECT_TRUE(RaisedButton(p.x1 + 10, p.y2 - 30, p.x2 - 10, p.y2 - 10, 7, "OK"));
    }
    EXPECT_TRUE(OutsideThePanelsUnchanged());
    if (p.number == 1) {
      EXPECT_TRUE(AreaAsBefore(TaskX1, TaskY1, TaskX2, TaskY2));
    }

    // The cursor waits on the first button and cannot leave the page.
    EXPECT_EQ(MouseGetX(), p.x1 + 50);
    EXPECT_EQ(MouseGetY(), p.y2 - 20);
    ExpectCursorHeldIn(p.x1, p.y1, p.x2, p.y2);
    EXPECT_TRUE(SavePicture("help_page_" + std::to_string(p.number) + ".png"));
  }
}

// The text keeps clear of its page: 10 pixels or more from the page's left and
// right edges and from the buttons below it, 5 or more from the title above.
TEST_F(HelpTest, EveryPagesTextKeepsClearOfItsEdgesTitleAndButtons) {
  for (const Page& p : Pages) {
    SCOPED_TRACE(p.number);
    SetUp();
    ShowUpTo(p.number);
    int left = ScreenWidth, right = -1, top = ScreenHeight, bottom = -1;
    // Between the title's panel and the buttons only the text is black.
    for (int y = p.y1 + 31; y < p.y2 - 30; ++y)
      for (int x = p.x1 + 2; x <= p.x2 - 2; ++x)
        if (GetPixel(x, y) == 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no text";
    EXPECT_GE(left - p.x1, 10);
    EXPECT_GE(p.x2 - right, 10);
    EXPECT_GE(top - (p.y1 + 30), 5);
    EXPECT_GE((p.y2 - 30) - bottom, 10) << "the last line stands too close to the buttons";
  }
}

TEST_F(HelpTest, WeiterLeadsThroughAllPagesAndOkEndsTheHelp) {
  for (int p = 1; p <= LastPage; ++p) bench::ClickAt(static_cast<uint64_t>(1000 * p), NextX(Pages[p - 1]), 380);
  ShowHelp();
  // Only the last click ended it.
  EXPECT_GE(bench::Now(), 1000u * LastPage + 50);
  EXPECT_LT(bench::Now(), 1000u * LastPage + 100);

  // Both panels were drawn again after the last page that covered them.
  EXPECT_TRUE(RepairedAlready(DrawScheme, SchemeX1, SchemeY1, SchemeX2, SchemeY2));
  EXPECT_TRUE(RepairedAlready(DrawTask, TaskX1, TaskY1, TaskX2, TaskY2));
  EXPECT_TRUE(OutsideThePanelsUnchanged());
  ExpectCursorHeldIn(0, 0, 639, 479);

  // Text is centred again.
  FillBar(200, 430, 440, 460, SolidFill, 0);
  SetColor(14);
  OutTextXY(320, 445, "Mitte");
  EXPECT_TRUE(TextAt(320, 445, "Mitte", 14));
}

TEST_F(HelpTest, EachPageRepairsItsPanelWhenLeftForTheNext) {
  // While page 2 waits the scheme is back; while page 4 waits the task is.
  ShowUpTo(2);
  EXPECT_TRUE(RepairedAlready(DrawScheme, SchemeX1, SchemeY1, SchemeX2, SchemeY2));
  SetUp();
  ShowUpTo(4);
  EXPECT_TRUE(RepairedAlready(DrawTask, TaskX1, TaskY1, TaskX2, TaskY2));
}

TEST_F(HelpTest, AbbrechenOnAnyPageEndsTheHelpAndRepairsWhatWasCovered) {
  for (const Page& p : Pages) {
    if (p.number == LastPage) continue;  // the last page has no "Abbrechen..."
    SCOPED_TRACE(p.number);
    SetUp();
    for (int q = 1; q < p.number; ++q) bench::ClickAt(static_cast<uint64_t>(1000 * q), NextX(Pages[q - 1]), 380);
    uint64_t cancelAt = static_cast<uint64_t>(1000 * p.number);
    bench::ClickAt(cancelAt, CancelX(p), ButtonY(p));
    ShowHelp();
    // It returns with no further click: no later page waits.
    EXPECT_GE(bench::Now(), cancelAt + 50);
    EXPECT_LT(bench::Now(), cancelAt + 100);

    EXPECT_TRUE(RepairedAlready(DrawScheme, SchemeX1, SchemeY1, SchemeX2, SchemeY2));
    if (p.number == 1) {
      // The task panel was never covered and is not touched.
      EXPECT_TRUE(AreaAsBefore(TaskX1, TaskY1, TaskX2, TaskY2));
    } else {
      EXPECT_TRUE(RepairedAlready(DrawTask, TaskX1, TaskY1, TaskX2, TaskY2));
    }
    EXPECT_TRUE(OutsideThePanelsUnchanged());
    ExpectCursorHeldIn(0, 0, 639, 479);
  }
}

TEST_F(HelpTest, OnlyALeftClickOnAButtonTurnsThePage) {
  const Page& first = Pages[0];
  bench::ClickAt(100, NextX(first), ButtonY(first), 2);     // the right button
  bench::ClickAt(200, 480, 300);                            // the page, not a button
  bench::ClickAt(300, NextX(first), ButtonY(first) - 25);   // just above "Weiter ..."
  bench::SetTimeLimit(1000);
  EXPECT_THROW(ShowHelp(), bench::TimeLimit);
  bench::SetTimeLimit(600000);
  EXPECT_TRUE(SunkenPanel(first.x1 + 10, first.y1 + 10, first.x2 - 10, first.y1 + 30, 15, PageTitle(1)));
  EXPECT_TRUE(AreaAsBefore(TaskX1, TaskY1, TaskX2, TaskY2));
}

// Before the first task the scheme panel holds the title picture, and that
// is what comes back.
TEST_F(HelpTest, BeforeTheFirstTaskTheTitlePictureComesBack) {
  GameState = NoTask;
  bench::ClickAt(1000, CancelX(Pages[0]), ButtonY(Pages[0]));
  ShowHelp();
  EXPECT_TRUE(RepairedAlready([] {
    DrawTitlePicture();
    DrawTask();
  }, SchemeX1, SchemeY1, SchemeX2, SchemeY2));
}

TEST_F(HelpTest, AClosedWindowEndsTheHelp) {
  bench::RequestQuit();
  ShowHelp();
  EXPECT_LT(bench::Now(), 1000u);
  EXPECT_TRUE(AreaAsBefore(TaskX1, TaskY1, TaskX2, TaskY2));  // no second page
  ExpectCursorHeldIn(0, 0, 639, 479);
}

}  // namespace
