#include "ui/tones.h"

#include "platform/device.h"
#include "rules/game_state.h"

// clang-format off
const int16_t MessageSignal[13] = {3500, 0, 50, 1,
                                   3000, 0, 50, 1,
                                   4000, 0, 50, 1,
                                   0};
const int16_t RefusalSignal[5] = {37, 1, 3, 64, 0};
const int16_t SetSignal[5] = {300, 150, 6, 10, 0};
const int16_t StrikeSignal[5] = {5700, 1500, 1, 7, 0};
const int16_t HintSignal[5] = {247, -62, 150, 2, 0};
// clang-format on

void PlayTones(ToneTable table) {
  const int16_t* word = table;
  // The end test comes after an entry has played: a table has at least one.
  do {
    ToneEntry e{word[0], word[1], static_cast<uint16_t>(word[2]), word[3]};
    int16_t f = e.Frequency;
    // No stop between repetitions or entries: the speaker goes straight from
    // one frequency to the next, and only silence entries stop it.
    for (int16_t i = 0; i < e.Count; ++i) {
      if (f < 0) {
        SpeakerNoSound();
      } else {
        SpeakerSound(f);
      }
      Delay(e.Duration);
      f = static_cast<int16_t>(f + e.Step);
    }
    word += 4;
  } while (word[0] != 0);
  SpeakerNoSound();
}

void PlaySignal(ToneTable table) {
  if (SoundOn) PlayTones(table);
}

void PlayClick() {
  if (!SoundOn) return;
  SpeakerSound(6000);
  Delay(2);
  SpeakerNoSound();
}
