#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/bench.h"
#include "platform/keyboard.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { bench::Reset(); }
  // Every byte the queue gives until it is empty.
  static std::vector<int> ReadAll() {
    std::vector<int> bytes;
    while (KeyWaiting()) bytes.push_back(ReadKey());
    return bytes;
  }
};

// Keys fed in one go; 'E' followed by a code stands for an extended key.
std::vector<int> Feed(const std::string& keys) {
  std::vector<int> fed;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 'E') {
      const auto code = static_cast<uint8_t>(keys[++i]);
      KeyboardFeedExtended(code, bench::Now());
      fed.insert(fed.end(), {0, code});
    } else {
      KeyboardFeed(static_cast<uint8_t>(keys[i]), bench::Now());
      fed.push_back(static_cast<uint8_t>(keys[i]));
    }
  }
  return fed;
}

std::vector<int> Bytes(const std::string& keys) {
  std::vector<int> bytes;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 'E') bytes.push_back(0);
    else bytes.push_back(static_cast<uint8_t>(keys[i]));
  }
  return bytes;
}

TEST_F(KeyboardTest, TheQueueKeepsTheFirstFifteenKeysAndAnExtendedKeyIsOneOfThemWhole) {
  // Extended keys: EG Home (71), EK Left (75), ES Del (83).
  struct Case { const char* what; std::string fed, kept; } cases[] = {
      {"fifteen keys are all kept", "abcdefghijklmno", "abcdefghijklmno"},
      {"the sixteenth and later go", "abcdefghijklmnopqrst", "abcdefghijklmno"},
      {"fifteen extended keys are thirty bytes", "EGEKESEGEKESEGEKESEGEKESEGEKES", "EGEKESEGEKESEGEKESEGEKESEGEKES"},
      {"an extended sixteenth key goes whole", "abcdefghijklmnoEG", "abcdefghijklmno"},
      {"an extended fifteenth key stays whole", "abcdefghijklmnEGxEK", "abcdefghijklmnEG"},
      {"extended keys count one each", "EGabcEKdefESghijklmnop", "EGabcEKdefESghijkl"},
  };
  for (const auto& c : cases) {
    KeyboardClear();
    Feed(c.fed);
    EXPECT_EQ(ReadAll(), Bytes(c.kept)) << c.what;
  }
}

TEST_F(KeyboardTest, AKeyReadMakesRoomAndAHalfReadExtendedKeyKeepsItsCode) {
  Feed("EGabcdefghijklmn");  // fifteen keys: the queue is full
  Feed("x");
  ASSERT_EQ(ReadKey(), 0);  // the 0 of Home: the key has left the queue
  Feed("yz");               // room for one; its code still waits
  EXPECT_EQ(ReadAll(), Bytes("Gabcdefghijklmny"));
}

TEST_F(KeyboardTest, KeysTypedWhileNothingReadsAreCutAtFifteen) {
  // Typed on a screen that polls but reads no keys; the next entry gets only the first 15.
  bench::ExtendedKeyAt(5, 71);
  bench::KeysAt(6, "Hallo Welt, wie geht es?");
  bench::ExtendedKeyAt(40, 79);
  for (int poll = 0; poll < 100; ++poll) bench::Advance(1);
  EXPECT_EQ(ReadAll(), Bytes("EGHallo Welt, wi"));
}

// A screen that closes takes the keys waiting along, and a press of a key
// sooner than 400 ms after its press before counts for the screen that one
// was typed on: gone with it when that screen has closed meanwhile.
TEST_F(KeyboardTest, AClosedScreenTakesItsKeysAndTheRestOfADoublePress) {
  struct Press { uint64_t at; uint8_t key; bool extended = false; };
  struct Case {
    const char* what;
    std::vector<Press> before;  // typed on the screen that closes at 1000
    std::vector<Press> after;
    std::string kept;
  } cases[] = {
      {"the keys waiting go", {{900, 'a'}, {950, 'b'}}, {}, ""},
      {"the same key 399 ms after goes", {{800, '\r'}}, {{1199, '\r'}}, ""},
      {"the same key 400 ms after stays", {{800, '\r'}}, {{1200, '\r'}}, "\r"},
      {"another key stays", {{800, '\r'}}, {{1100, 'x'}}, "x"},
      {"an extended key likewise", {{800, 80, true}}, {{1100, 80, true}, {1700, 80, true}}, "EP"},
      {"a run of quick presses goes on going", {{800, 27}}, {{1100, 27}, {1450, 27}, {1800, 27}, {2300, 27}}, "\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyboardReset();
    for (const Press& p : c.before) p.extended ? KeyboardFeedExtended(p.key, p.at) : KeyboardFeed(p.key, p.at);
    KeyboardScreenClosed();
    for (const Press& p : c.after) p.extended ? KeyboardFeedExtended(p.key, p.at) : KeyboardFeed(p.key, p.at);
    EXPECT_EQ(ReadAll(), Bytes(c.kept));
  }
  // Without a screen closed between, a quick second press is a key like any.
  KeyboardReset();
  KeyboardFeed('n', 100);
  KeyboardFeed('n', 150);
  EXPECT_EQ(ReadAll(), Bytes("nn"));
}

}  // namespace
