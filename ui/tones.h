// Tone signals on the speaker: small constant tables of tone entries, one
// player for any table, and one gate that plays only while sound is on.
#pragma once
#include <cstdint>

// One entry as it is stored: four 16-bit words.
struct ToneEntry {
  int16_t Frequency;  // start frequency in Hz; negative: silence
  int16_t Step;       // added to the frequency after each repetition
  uint16_t Duration;  // milliseconds per repetition
  int16_t Count;      // repetitions; 0 or less skips the entry
};

// A tone table: one or more entries, four words each, then a single word 0.
// The word after an entry is the next entry's frequency, so 0 ends the table
// and a silent entry needs a negative frequency.
using ToneTable = const int16_t*;

// Three beeps of 50 ms: a dialog opens.
extern const int16_t MessageSignal[13];
// A low rising buzz, 37..100 Hz: a command or click that does not fit.
extern const int16_t RefusalSignal[5];
// A rising chirp, 300..1650 Hz: a digit set in the scheme.
extern const int16_t SetSignal[5];
// A very short high chirp, 5700..14700 Hz: a digit struck in the scheme.
extern const int16_t StrikeSignal[5];
// Two low tones of 150 ms: the hint panel opens.
extern const int16_t HintSignal[5];

// Plays the table whatever SoundOn (rules/game_state.h) says; the speaker is silent afterwards.
void PlayTones(ToneTable table);
// Plays the table only while SoundOn is true; otherwise returns at once.
void PlaySignal(ToneTable table);
// The points display's click: 6000 Hz for 2 ms, only while SoundOn is true.
void PlayClick();

// The pauses that follow the set and the strike signal in the scheme, in ms.
// They are waited whether sound is on or off, so the game keeps its pace.
constexpr unsigned SetSignalWait = 150;
constexpr unsigned StrikeSignalWait = 50;
