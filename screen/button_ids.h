// The button ids of every screen, in one place. Id 0 is the scratch id
// (ui/buttons.h); a screen's ids must not meet those of the buttons it
// leaves standing and still polls: the hint panel's lie over the main
// screen's command buttons, and a question (ConfirmButton, ui/dialogs.h:
// 22 and 23) may stand over any screen.
#pragma once
#include <cstdint>

// The ids of the main screen's buttons: the ten commands in two rows of five,
// the title and level bars, and the three gauges' frames (never polled).
namespace MainButton {
constexpr uint8_t NewTask = 1, Restart = 2, Help = 3, RevealSymbol = 4, RevealDigit = 5;  // the upper row
constexpr uint8_t End = 6, Pause = 7, Options = 8, Solution = 9, CheckGuess = 10;         // the lower row
constexpr uint8_t TitleBar = 11, LevelBar = 12, Gauges = 13;
}  // namespace MainButton

// Button ids of the hint panel: the ten choices from FirstChoice on, and
// "Abbrechen..." or "Weiter ...".
namespace HintButton {
constexpr uint8_t FirstChoice = 10, Cancel = 20;
}  // namespace HintButton

// The options menu's buttons: its five items in the order they stand, "Zurück..." (and
// "Abbrechen..." of the colour choice), and the colour choice's sixteen colours.
// The title panels are stored under Back's id until the button is drawn.
namespace OptionsButton {
constexpr uint8_t Sound = 15, Sides = 16, Symbols = 17, Colour = 18, TopTen = 19;  // the items, top down
constexpr uint8_t Back = 21, FirstColour = 22;
}  // namespace OptionsButton

// The symbol-set choice's buttons: "Abbrechen..." (its title panel stored under the same
// id until the button is drawn), and the four sets.
namespace SymbolSetButton {
constexpr uint8_t Cancel = 21, FirstSet = 22;
}  // namespace SymbolSetButton

// The Top Ten's buttons: "Zurück..." (its title panels stored under the same id
// until the button is drawn), "HighScore löschen", and the table's panel.
namespace TopTenButton {
constexpr uint8_t Back = 21, Clear = 22, Table = 23;
}  // namespace TopTenButton

// The buttons of a help page: "Weiter ..." or the last page's "OK", and "Abbrechen...".
namespace HelpButton {
constexpr uint8_t Next = 20, Cancel = 21;
}  // namespace HelpButton
