// The button ids of the main screen and of the hint panel that lies over
// its command buttons, in one place: the panel's ids must not meet those of
// the main screen's buttons it leaves standing.
#pragma once
#include <cstdint>

// The ids of the main screen's buttons: the ten commands in two rows of five,
// the title and level bars, and the three gauges' frames (never polled).
namespace MainButton {
enum Id : uint8_t {
  NewTask = 1, Restart = 2, Help = 3, RevealSymbol = 4, RevealDigit = 5,  // the upper row
  End = 6, Pause = 7, Options = 8, Solution = 9, CheckGuess = 10,         // the lower row
  TitleBar = 11,
  LevelBar = 12,
  Gauges = 13,
};
}  // namespace MainButton

// Button ids of the hint panel: the ten choices from FirstChoice on, and
// "Abbrechen..." or "Weiter ...".
namespace HintButton {
enum Id : uint8_t {
  FirstChoice = 10,
  Cancel = 20,
};
}  // namespace HintButton
