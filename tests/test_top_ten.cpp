#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/top_ten.h"
#include "store/high_scores.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "tests/start_state.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

class TopTenTest : public ScreenTest {
 protected:
  static void Result(int16_t points, int16_t seconds) {
    Points = points;
    Seconds = seconds;
  }
  // Fills the current level's list with the given points, rank 1 first, each
  // place named after its rank.
  static void ListOf(const std::vector<int16_t>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
      ScoreRecord& place = HighScoreLists[Level][i + 1];
      place.Points = points[i];
      place.Seconds = static_cast<int16_t>(10 * (i + 1));
      place.Name = "Platz " + std::to_string(i + 1);
      place.Date = "01.01.26";
    }
  }
  static std::vector<int16_t> PointsOfList() {
    std::vector<int16_t> p;
    for (int r = 1; r <= 10; ++r) p.push_back(HighScoreLists[Level][r].Points);
    return p;
  }
  static void EnterName(uint64_t at, const std::string& keys) {
    bench::KeysAt(at, keys);
    EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2);
  }
};

TEST_F(TopTenTest, AResultTakesThePlaceOfTheFirstEntryWithFewerPoints) {
  struct Case {
    const char* what;
    std::vector<int16_t> before;
    int16_t points;
    int rank;
    std::vector<int16_t> after;
  };
  const std::vector<int16_t> full = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  const std::vector<Case> cases = {
      {"the first result in an empty list", {}, 10, 1, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"fewer points go below", {500}, 300, 2, {500, 300, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"more points go above and move the others down", {500, 300}, 700, 1, {700, 500, 300, 0, 0, 0, 0, 0, 0, 0}},
      {"equal to rank 3: the older entry stays above", full, 700, 4,
       {900, 800, 700, 700, 600, 500, 400, 300, 200, 100}},
      {"beating only rank 10 replaces it", full, 60, 10, {900, 800, 700, 600, 500, 400, 300, 200, 100, 60}},
      {"equal to rank 10 is not enough", full, 50, 0, full},
      {"below every place of a full list", full, 20, 0, full},
      {"0 points never enter", {}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"nor do negative points", {}, -5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HighScoreLists[Level].fill(ScoreRecord{});
    ListOf(c.before);
    Result(c.points, 42);
    EXPECT_EQ(InsertScore(), c.rank);
    EXPECT_EQ(PointsOfList(), c.after);
    if (c.rank > 0) {
      EXPECT_EQ(HighScoreLists[Level][c.rank].Seconds, 42);
      EXPECT_EQ(HighScoreLists[Level][c.rank].Date.str(), "22.12.26");
    }
  }
  // Only the current level's list is touched.
  EXPECT_EQ(HighScoreLists[0][1].Points, 0);
  EXPECT_EQ(HighScoreLists[2][1].Points, 0);
}

TEST_F(TopTenTest, TheNameEntryShowsItsPanelsAndOffersTheLastName) {
  LastName = "Hans";
  Result(5000, 120);
  StoppedAfter([] { EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2); }, 1000);
  EXPECT_TRUE(BevelShown(true, 150, 180, 490, 320));
  EXPECT_EQ(GetPixel(152, 250), 4) << "the frame is red";
  EXPECT_TRUE(SunkenPanel(160, 190, 480, 210, 15, "HighScore - Eingabe"));
  EXPECT_TRUE(SunkenPanel(160, 220, 480, 240, 7, "Bitte geben Sie Ihren Namen ein:"));
  // The input panel's outline around the field, which covers its inside.
  EXPECT_TRUE(AreaIs(160, 250, 160, 270, 8));
  EXPECT_TRUE(AreaIs(480, 250, 480, 270, 8));
  EXPECT_TRUE(AreaIs(161, 269, 479, 269, 15));
  EXPECT_TRUE(RaisedButton(270, 280, 370, 300, 7, "OK"));
  // The field from (162, 248) to (478, 268), laid out for 20 characters.
  EXPECT_TRUE(TextAt(162 + 78, 259, "Hans", 15, true));
  EXPECT_TRUE(SavePicture("name_entry.png"));
}

TEST_F(TopTenTest, TheNameEntryEndsAsThePlayerEndsIt) {
  struct Case {
    const char* what;
    std::string lastName;
    std::string keys;
    bool closeWindow;
    std::string name;      // stored at the new place
    std::string lastAfter;
  };
  const std::string ctrlEnd = std::string(1, '\0') + '\x75';
  const std::vector<Case> cases = {
      {"Enter keeps the offered name", "Hans", "\r", false, "Hans", "Hans"},
      {"a new name", "Hans", ctrlEnd + "Maximilian Huber\r", false, "Maximilian Huber", "Maximilian"},
      {"at most 20 characters are typed", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r", false, "ABCDEFGHIJKLMNOPQRST",
       "ABCDEFGHIJ"},
      {"an empty name confirmed", "Hans", ctrlEnd + "\r", false, "", ""},
      {"cancelled: no name, the last name kept", "Hans", "Otto\x1b", false, "", "Hans"},
      {"the window closed: what was typed counts", "Hans", ctrlEnd + "Eva", true, "Eva", "Eva"},
      {"umlauts", "", Cp437("Jürgen Größ\r"), false, Cp437("Jürgen Größ"), Cp437("Jürgen Grö")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The new result lands at rank 2 of a full list, where "Platz 2" stood.
    ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    LastName = c.lastName;
    Result(850, 64);
    PaintTestPattern();
    auto before = Snapshot();
    // Typed while the entry waits: keys typed before it do not count.
    bench::KeysAt(bench::Now() + 10, c.keys);
    if (c.closeWindow) bench::RequestQuitAt(bench::Now() + 200);
    EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2);
    EXPECT_EQ(HighScoreLists[Level][2].Name.str(), c.name);
    EXPECT_EQ(HighScoreLists[Level][2].Points, 850);
    EXPECT_EQ(HighScoreLists[Level][3].Name.str(), "Platz 2");
    EXPECT_EQ(LastName.str(), c.lastAfter);
    EXPECT_TRUE(ScreenIs(before));
  }
}

TEST_F(TopTenTest, AResultWithoutAPlaceShowsNothing) {
  ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  for (int16_t points : {int16_t{0}, int16_t{50}, int16_t{-1}}) {
    PaintTestPattern();
    auto before = Snapshot();
    bench::ClearToneLog();
    Result(points, 10);
    uint64_t start = bench::Now();
    EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2);
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_TRUE(bench::ToneLog().empty());
    EXPECT_EQ(bench::Now(), start);
  }
  EXPECT_EQ(PointsOfList(), (std::vector<int16_t>{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}));
}

TEST_F(TopTenTest, TheNameIsOfferedAgainCutToTen) {
  Result(100, 10);
  EnterName(10, Cp437("Ännchen Müllerin\r"));
  EXPECT_EQ(LastName.str(), Cp437("Ännchen Mü"));
  Result(200, 10);
  StoppedAfter([] { EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2); }, 500);
  EXPECT_TRUE(TextAt(240, 259, Cp437("Ännchen Mü"), 15, true));
}

// --- The table -----------------------------------------------------------

std::string Line(int rank, const std::string& name, const std::string& date, const std::string& points,
                 const std::string& seconds) {
  std::string rankText = rank < 10 ? " " + std::to_string(rank) : std::to_string(rank);
  return rankText + "   " + name + std::string(22 - name.size(), ' ') + date +
         std::string(12 - date.size(), ' ') + points + "     " + seconds;
}

TEST_F(TopTenTest, TheTableShowsEachPlaceInItsLine) {
  HighScoreLists[Level][1] = {"Hans", "22.12.26", 9876, 44};
  HighScoreLists[Level][2] = {"ABCDEFGHIJKLMNOPQRST", "01.01.26", 32767, 12345};
  HighScoreLists[Level][3] = {ShortString<20>(Cp437("Jürgen")), "02.01.26", 5, 2};
  HighScoreLists[Level][4] = {"", "03.01.26", -123, -45};
  DrawTopTenTable();
  EXPECT_TRUE(BevelShown(false, 60, 120, 580, 360));
  EXPECT_TRUE(TextAt(320, 140, "Rang      Name               Datum    Punkte Sekunden", 4));
  const std::vector<std::string> lines = {
      Line(1, "Hans", "22.12.26", "9876", "  44"),
      // Numbers wider than their four places widen the line and are not cut.
      Line(2, "ABCDEFGHIJKLMNOPQRST", "01.01.26", "32767", "12345"),
      Line(3, Cp437("Jürgen"), "02.01.26", "   5", "   2"),
      Line(4, "", "03.01.26", "-123", " -45"),
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(TextAt(320, static_cast<int>(165 + 15 * i), lines[i], 15));
  }
  EXPECT_EQ(lines[0].size(), 52u);
  EXPECT_EQ(lines[1].size(), 54u);
  for (int r = 5; r <= 10; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(TextAt(320, 150 + 15 * r, Line(r, "", "", "   0", "   0"), 15));
  }
  EXPECT_TRUE(SavePicture("top_ten_table.png"));
}

// --- The Top Ten screen --------------------------------------------------------

class TopTenScreenTest : public TopTenTest {
 protected:
  // Where the screen's buttons and the question's answers are clicked.
  static void ClickClear(uint64_t at) { bench::ClickAt(at, 150, 435); }
  static void ClickYes(uint64_t at) { bench::ClickAt(at, 250, 265); }
  static void ClickNo(uint64_t at) { bench::ClickAt(at, 390, 265); }
  static void ClickBack(uint64_t at) { bench::ClickAt(at, 490, 435); }
};

TEST_F(TopTenScreenTest, ShowsTheCurrentLevelsList) {
  Level = Normal;
  HighScoreLists[0][1] = {"Hans", "22.12.26", 9876, 44};
  StoppedAfter([] { ShowTopTen(); }, 500);
  EXPECT_TRUE(BevelShown(true, 10, 10, 630, 470));
  EXPECT_EQ(GetPixel(12, 240), 4) << "a red frame over the whole screen";
  EXPECT_TRUE(SunkenPanel(60, 30, 580, 60, 15, "Tarnzahl -  TOP TEN"));
  EXPECT_TRUE(SunkenPanel(160, 80, 480, 100, 15, "Level: Normal"));
  EXPECT_TRUE(TextAt(320, 165, Line(1, "Hans", "22.12.26", "9876", "  44"), 15));
  EXPECT_TRUE(RaisedButton(400, 420, 580, 450, 7, Cp437("Zurück...")));
  EXPECT_TRUE(RaisedButton(60, 420, 250, 450, 7, Cp437("HighScore löschen")));
  EXPECT_TRUE(SavePicture("top_ten.png"));
}

TEST_F(TopTenScreenTest, ClearingAsksAndEmptiesOnlyThisList) {
  for (auto& list : HighScoreLists) list[1] = {"Hans", "22.12.26", 9876, 44};
  Level = Normal;
  ClickClear(100);
  ClickNo(500);    // kept
  ClickClear(900);
  ClickYes(1300);  // cleared
  ClickClear(1700);  // the button still answers
  ClickNo(2100);
  ClickBack(2500);
  bench::SetTimeLimit(10000);
  ShowTopTen();
  EXPECT_GE(bench::Now(), 2500u);
  EXPECT_EQ(HighScoreLists[0][1].Points, 0);
  EXPECT_TRUE(HighScoreLists[0][1].Name.empty());
  EXPECT_EQ(HighScoreLists[1][1].Points, 9876);
  EXPECT_EQ(HighScoreLists[2][1].Points, 9876);
  EXPECT_TRUE(TextAt(320, 165, Line(1, "", "", "   0", "   0"), 15));
}

TEST_F(TopTenScreenTest, NeinKeepsTheListAndTheScreen) {
  HighScoreLists[Level][1] = {"Hans", "22.12.26", 9876, 44};
  ClickClear(100);
  ClickNo(500);
  StoppedAfter([] { ShowTopTen(); }, 900);
  EXPECT_EQ(HighScoreLists[Level][1].Points, 9876);
  EXPECT_TRUE(TextAt(320, 165, Line(1, "Hans", "22.12.26", "9876", "  44"), 15));
  EXPECT_TRUE(SunkenPanel(160, 80, 480, 100, 15, "Level: Leicht"));
}

TEST_F(TopTenScreenTest, AClosedWindowEndsTheScreen) {
  bench::RequestQuit();
  bench::SetTimeLimit(1000);
  ShowTopTen();
  SUCCEED();
}

}  // namespace
