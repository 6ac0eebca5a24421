#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/bench.h"
#include "rules/game_state.h"
#include "ui/tones.h"

namespace bench {
// Found by the test framework next to the type it prints.
void PrintTo(const SpeakerEvent& e, std::ostream* os) {
  if (e.frequency == 0) *os << "{stop at " << e.at << "}";
  else *os << "{" << e.frequency << " Hz at " << e.at << "}";
}
}  // namespace bench

namespace {

struct Heard {
  int frequency;
  uint64_t start, length;
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> Log() {
  std::vector<Heard> out;
  for (const auto& t : bench::ToneLog()) out.push_back({t.frequency, t.start, t.length});
  return out;
}

void PrintTo(const Heard& h, std::ostream* os) {
  *os << "{" << h.frequency << " Hz at " << h.start << " for " << h.length << "}";
}

class ToneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    SoundOn = true;
  }
};

// Each signal as it sounds: every repetition is one tone, back to back.
TEST_F(ToneTest, EachSignalSoundsItsTableToneByTone) {
  struct Case {
    const char* name;
    ToneTable table;
    std::vector<int> frequencies;
    uint64_t toneLength;
  };
  auto range = [](int from, int step, int count) {
    std::vector<int> f;
    for (int i = 0; i < count; ++i) f.push_back(from + i * step);
    return f;
  };
  const Case cases[] = {
      {"message", MessageSignal, {3500, 3000, 4000}, 50},
      {"refusal", RefusalSignal, range(37, 1, 64), 3},
      {"set", SetSignal, range(300, 150, 10), 6},
      {"strike", StrikeSignal, range(5700, 1500, 7), 1},
      {"hint", HintSignal, {247, 185}, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bench::Reset();
    PlaySignal(c.table);
    std::vector<Heard> want;
    for (size_t i = 0; i < c.frequencies.size(); ++i)
      want.push_back({c.frequencies[i], i * c.toneLength, c.toneLength});
    EXPECT_EQ(Log(), want);
    EXPECT_EQ(bench::Now(), c.frequencies.size() * c.toneLength);
    EXPECT_FALSE(bench::SpeakerSounding());
  }
  // The ends the player hears.
  EXPECT_EQ(range(37, 1, 64).back(), 100);
  EXPECT_EQ(range(300, 150, 10).back(), 1650);
  EXPECT_EQ(range(5700, 1500, 7).back(), 14700);
}

TEST_F(ToneTest, TablesAreFourWordsAnEntryEndedByZero) {
  EXPECT_EQ(sizeof(MessageSignal), 13 * sizeof(int16_t));
  EXPECT_EQ(MessageSignal[12], 0);
  for (ToneTable t : {RefusalSignal, SetSignal, StrikeSignal, HintSignal}) EXPECT_EQ(t[4], 0);
  EXPECT_EQ(HintSignal[1], -62);
}

TEST_F(ToneTest, PlayTonesHandlesSilenceAndSkippedEntries) {
  struct Case {
    const char* what;
    std::vector<int16_t> table;
    std::vector<Heard> heard;
    uint64_t time;
  };
  const Case cases[] = {
      {"a silent entry stops the tone for its time",
       {440, 0, 10, 1, -1, 0, 20, 1, 880, 0, 10, 1, 0},
       {{440, 0, 10}, {880, 30, 10}},
       40},
      {"a count of 0 is skipped without a pause or a stop",
       {440, 0, 10, 1, 999, 0, 10, 0, 880, 0, 10, 1, 0},
       {{440, 0, 10}, {880, 10, 10}},
       20},
      {"a negative count is skipped too",
       {440, 0, 10, 2, 999, 0, 10, -3, 0},
       {{440, 0, 10}, {440, 10, 10}},
       20},
      {"a table of one skipped entry is silent", {1000, 0, 10, 0, 0}, {}, 0},
      {"a silent tail ends in silence", {500, 0, 5, 1, -7, 0, 5, 2, 0}, {{500, 0, 5}}, 15},
      {"a step can lead out of silence", {-10, 15, 5, 3, 0}, {{5, 5, 5}, {20, 10, 5}}, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    PlayTones(c.table.data());
    EXPECT_EQ(Log(), c.heard);
    EXPECT_EQ(bench::Now(), c.time);
    EXPECT_FALSE(bench::SpeakerSounding());
  }
}

// The speaker's own calls: a table goes from one frequency straight to the
// next and is stopped once, at its end; only a silence entry stops it before.
TEST_F(ToneTest, TheToneIsStoppedOnlyBySilenceAndAtTheEnd) {
  using Event = bench::SpeakerEvent;
  struct Case {
    const char* what;
    std::vector<int16_t> table;
    std::vector<Event> calls;
  };
  auto chirp = [](const int16_t* table) {
    std::vector<int16_t> t(table, table + 5);
    return t;
  };
  auto starts = [](int from, int step, uint64_t length, int count) {
    std::vector<Event> e;
    for (int i = 0; i < count; ++i) e.push_back({static_cast<uint64_t>(i) * length, from + i * step});
    e.push_back({static_cast<uint64_t>(count) * length, 0});
    return e;
  };
  const Case cases[] = {
      {"message", std::vector<int16_t>(MessageSignal, MessageSignal + 13),
       {{0, 3500}, {50, 3000}, {100, 4000}, {150, 0}}},
      {"refusal", chirp(RefusalSignal), starts(37, 1, 3, 64)},
      {"set", chirp(SetSignal), starts(300, 150, 6, 10)},
      {"strike", chirp(StrikeSignal), starts(5700, 1500, 1, 7)},
      {"hint", chirp(HintSignal), starts(247, -62, 150, 2)},
      {"a skipped entry between two", {440, 0, 10, 1, 999, 0, 10, 0, 880, 0, 10, 1, 0}, {{0, 440}, {10, 880}, {20, 0}}},
      {"a silence entry", {440, 0, 10, 1, -1, 0, 20, 1, 880, 0, 10, 1, 0}, {{0, 440}, {10, 0}, {30, 880}, {40, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench::Reset();
    PlaySignal(c.table.data());
    EXPECT_EQ(bench::SpeakerLog(), c.calls);
  }
  bench::Reset();
  PlayClick();
  EXPECT_EQ(bench::SpeakerLog(), (std::vector<Event>{{0, 6000}, {2, 0}}));
  bench::ClearToneLog();
  EXPECT_TRUE(bench::SpeakerLog().empty());
}

TEST_F(ToneTest, SoundOffPlaysNothingAndTakesNoTime) {
  SoundOn = false;
  for (ToneTable t : {MessageSignal, RefusalSignal, SetSignal, StrikeSignal, HintSignal}) PlaySignal(t);
  PlayClick();
  EXPECT_TRUE(bench::ToneLog().empty());
  EXPECT_EQ(bench::Now(), 0u);
  // PlayTones itself does not ask the switch.
  PlayTones(HintSignal);
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(ToneTest, ClickIsTwoMillisecondsAt6000Hz) {
  PlayClick();
  EXPECT_EQ(Log(), (std::vector<Heard>{{6000, 0, 2}}));
  EXPECT_FALSE(bench::SpeakerSounding());
}

}  // namespace
