// Clicks and keys made while the game is busy (setting a digit strikes cell
// after cell, each with its signal; a box plays its signal before it stands),
// played through the command loop: acted on afterwards where nothing opened
// or closed meanwhile, dropped where a dialog or a screen came over them, and
// never carried into a dialog drawn after them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/command_loop.h"
#include "tests/scheme_driving.h"

namespace {

using namespace screen_reading;
using namespace scheme_driving;

// Where "Fein..." of the verdict box (190, 180)-(440, 305) and "OK" of the
// name entry that follows it overlap.
constexpr int FeinX = 315, FeinY = 285;

void ClickVerdict(uint64_t at) { bench::ClickAt(at, FeinX, FeinY); }

class BusyInput : public PlayTest {
 protected:
  // Everything set through the pointer but symbols 8 and 9; returns when the
  // last click is done with.
  static void AllButTwoSet() {
    RunUntil(SetTrue(10, {0, 1, 2, 3, 4, 5, 6, 7}));
    bench::ClearToneLog();
  }
  // The time the verdict box stands after symbol 8 is set at `at` (the ninth
  // digit sets the tenth by itself): once its message signal has sounded.
  static uint64_t VerdictStands() {
    for (const bench::Tone& tone : bench::ToneLog())
      if (tone.frequency == 3500) return tone.start + 150;
    ADD_FAILURE() << "no verdict";
    return 0;
  }
  // The ninth digit set at `at` (symbol 8's own, or symbol 9's, which fails
  // the task), the game run until `until`; the bench stops a box that still
  // waits then.
  static void LastSetAndRun(uint64_t at, uint64_t until, bool wrong = false) {
    SetAt(at, 8, DigitOf(wrong ? 9 : 8));
    bench::SetTimeLimit(until);
    try {
      RunUntil(until);
    } catch (const bench::TimeLimit&) {
    }
    bench::SetTimeLimit(600000);
  }
  // How long after the ninth digit's click the verdict box of the scenario
  // stands, found by playing it once; the scenario then starts again.
  uint64_t RehearseVerdict(bool nameAsked, bool wrong = false) {
    Fresh(nameAsked);
    AllButTwoSet();
    const uint64_t at = bench::Now() + 10;
    LastSetAndRun(at, at + 3000, wrong);
    const uint64_t stands = VerdictStands() - at;
    Fresh(nameAsked);
    AllButTwoSet();
    return stands;
  }
  void Fresh(bool nameAsked) {
    Start(TenDigits);
    if (nameAsked)
      for (auto& list : HighScoreLists) list.fill(ScoreRecord{});
    LastName = "Hans";
  }
};

TEST_F(BusyInput, ClicksMadeWhileADigitIsSetAreActedOnAfterwardsInOrder) {
  // The first set strikes 18 cells, each with its signal: about a second.
  // Meanwhile a set in row 5, a strike in the same row (refused once the row
  // has its digit, so only in this order) and a click on the level button.
  const uint64_t t = 10;
  const int e = DigitOf(5), f = DigitOf(6);  // both still open in row 5 after the first set
  SetAt(t, 0, DigitOf(0));
  SetAt(t + 300, 5, e);
  StrikeAt(t + 400, 5, f);
  Click(t + 500, LevelButton);
  RunUntil(t + 4000);
  std::vector<uint64_t> sets;
  for (const bench::Tone& tone : bench::ToneLog())
    if (tone.frequency == 300) sets.push_back(tone.start);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_GT(sets[1], t + 550) << "the first set was over before the last click";
  EXPECT_EQ(Assignment[0], '0' + DigitOf(0));
  EXPECT_EQ(Assignment[5], '0' + e);
  EXPECT_TRUE(RowShows(5, SchemeRow[5].view()));
  EXPECT_EQ(SignalsHeard().back(), "refusal") << SignalSummary();
  EXPECT_EQ(Level, Schwer);  // Leicht -> Schwer
}

TEST_F(BusyInput, AClickMadeBeforeTheVerdictStoodDoesNotAnswerIt) {
  const uint64_t stands = RehearseVerdict(false);
  const uint64_t at = bench::Now() + 10;
  // While the verdict's signal sounds, a click where "Fein..." then stands:
  // a second after, the box still waits.
  bench::ClickAt(at + stands - 100, FeinX, FeinY);
  LastSetAndRun(at, at + stands + 1000);
  EXPECT_EQ(GameState, Solved);
  EXPECT_TRUE(RaisedButton(272, 272, 358, 292, 7, "Fein..."));
  EXPECT_NE(SaveBuffer, nullptr);
}

TEST_F(BusyInput, ADoubleClickOnFeinDoesNotPressTheNameEntrysOk) {
  const uint64_t stands = RehearseVerdict(true);
  const uint64_t at = bench::Now() + 10;
  const uint64_t v = at + stands + 300;
  bench::ClickAt(v, FeinX, FeinY);
  bench::ClickAt(v + 120, FeinX + 2, FeinY + 1);  // the second half lands on "OK"
  bench::KeysAt(v + 1500, std::string(1, '\0') + "\x75" "Ada\r");
  SetAt(at, 8, DigitOf(8));
  RunUntil(v + 2500);
  EXPECT_EQ(HighScoreLists[Level][1].Name.str(), "Ada");
  EXPECT_EQ(LastName.str(), "Ada");
}

// Keys typed before the name entry stood, while a box waited or while the
// digits were struck, never end it.
TEST_F(BusyInput, TheNameEntryStartsWithoutTheKeysTypedBeforeIt) {
  struct Case {
    const char* what;
    int64_t keyAt;  // from the verdict standing
    const char* keys;
    bool clickFein;  // else the keys answer the verdict
  } cases[] = {
      {"Enter twice at the verdict", 200, "\r\r", false},
      {"Esc during the strikes", -300, "\x1b", true},
      {"a name and Enter during the strikes", -300, "Xaver\r", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t stands = RehearseVerdict(true);
    const uint64_t at = bench::Now() + 10;
    const uint64_t v = at + stands;
    bench::KeysAt(static_cast<uint64_t>(static_cast<int64_t>(v) + c.keyAt), c.keys);
    if (c.clickFein) ClickVerdict(v + 500);
    bench::KeysAt(v + 2000, "Bo\r");  // overwrites the offered name from its start
    SetAt(at, 8, DigitOf(8));
    bench::SetTimeLimit(v + 20000);  // a box still waiting fails the case
    try {
      RunUntil(v + 3000);
    } catch (const bench::TimeLimit&) {
      ADD_FAILURE() << "still waiting";
    }
    bench::SetTimeLimit(600000);
    EXPECT_EQ(HighScoreLists[Level][1].Name.str(), "Bons");
  }
}

// Keys typed before the verdict box stood, while the last digit was set or
// while the game was stopped (SIGSTOP) as the box came, so that the window
// system holds them unread when it is drawn, never answer it: the box and
// the name entry after it wait for keys typed once they stand.
TEST_F(BusyInput, KeysTypedBeforeTheVerdictStoodNeverAnswerIt) {
  struct Case {
    const char* what;
    bool wrong;      // the last digit fails the task: "Leider FALSCH !", no name asked
    const char* keys;
    bool stopped;    // typed while the game was stopped as the box came; else 60 ms after the set's click
  } cases[] = {
      {"Return Return Space within 50 ms of the last set", false, "\r\r ", false},
      {"Return Return Space while the game was stopped", false, "\r\r ", true},
      {"5 Return while the game was stopped", false, "5\r", true},
      {"Esc during the strikes of a wrong last digit", true, "\x1b", false},
      {"Esc while the game was stopped, before Leider FALSCH", true, "\x1b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t stands = RehearseVerdict(true, c.wrong);
    const uint64_t at = bench::Now() + 10;
    const uint64_t v = at + stands;
    if (c.stopped) {
      // Stopped in the last tone of the box's signal, for 300 ms: the keys
      // reach the window system before the box is drawn, the game reads
      // them after.
      bench::StopAt(v - 10, 300);
      bench::KeysAt(v + 50, c.keys);
    } else {
      bench::KeysAt(at + 60, c.keys);
    }
    // A second after it came the box still waits; answered then, it gives
    // way to the name entry, which waits for its own keys.
    bool looked = false, stood = false;
    bench::OnPoll([&] {
      if (looked || bench::Now() < v + 1000) return;
      looked = true;
      stood = SaveBuffer != nullptr && (c.wrong ? RaisedButton(264, 272, 366, 292, 7, "Schade...")
                                                : RaisedButton(272, 272, 358, 292, 7, "Fein..."));
    });
    ClickVerdict(v + 1010);
    if (!c.wrong) bench::KeysAt(v + 2000, "Bo\r");
    LastSetAndRun(at, v + 3000, c.wrong);
    EXPECT_TRUE(stood) << "the verdict box was gone";
    EXPECT_EQ(GameState, c.wrong ? Failed : Solved);
    EXPECT_EQ(HighScoreLists[Level][1].Name.str(), c.wrong ? "" : "Bons");
    EXPECT_EQ(SaveBuffer, nullptr) << "a box still stands";
  }
}

// The second half of a quick double press of the key that closed a box
// counts for the box, not for what comes after it: Return twice on
// "Fein..." does not confirm the name entry, Esc twice in the name entry
// does not end the game. A press 400 ms or more after is a key of its own.
TEST_F(BusyInput, TheRestOfADoublePressOfTheKeyThatClosedABoxGoesWithIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint64_t, const char*>> keys;  // from the verdict standing
    const char* name;  // in the Top Ten afterwards
    bool ended;
  } cases[] = {
      {"Return twice 150 ms apart on Fein...", {{300, "\r"}, {450, "\r"}, {2000, "Bo\r"}}, "Bons", false},
      {"Esc twice 250 ms apart in the name entry", {{300, "\r"}, {1500, "\x1b"}, {1750, "\x1b"}}, "", false},
      {"Esc twice 500 ms apart in the name entry", {{300, "\r"}, {1500, "\x1b"}, {2000, "\x1b"}}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuitRequested = false;
    const uint64_t stands = RehearseVerdict(true);
    const uint64_t at = bench::Now() + 10;
    const uint64_t v = at + stands;
    for (const auto& [from, keys] : c.keys) bench::KeysAt(v + from, keys);
    LastSetAndRun(at, v + 3000);
    EXPECT_EQ(QuitRequested, c.ended);
    EXPECT_EQ(HighScoreLists[Level][1].Name.str(), c.name);
    EXPECT_EQ(SaveBuffer, nullptr) << "a box still stands";
  }
  QuitRequested = false;
}

// "Weiter ..." of the pause lies over the scheme's last row: the rest of a
// double click on it does not strike the digit under it when the pause ends.
TEST_F(BusyInput, ADoubleClickThatEndsThePauseStrikesNothing) {
  const int x = CellMidX(4), y = CellMidY(9);
  ASSERT_TRUE(375 <= x && x <= 580 && SchemeTop + 305 <= y && y <= SchemeTop + 335);
  Click(10, TitleButton);
  bench::ClickAt(600, x, y);
  bench::ClickAt(700, x + 1, y);
  RunUntil(1500);
  EXPECT_EQ(SchemeRow[9].str(), "0123456789");
  EXPECT_EQ(CountHeard("strike"), 0);
  // A click a moment later is the player's own: it strikes.
  bench::ClickAt(1600, x, y);
  RunUntil(2500);
  EXPECT_EQ(SchemeRow[9][4], '.');
}

}  // namespace
