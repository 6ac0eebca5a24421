// The three hints, bought with points: a symbol's digit, a digit's symbol, a guess checked.
#pragma once
#include <cstdint>

// Kinds of hint.
enum class HintKind : uint8_t {
  RevealDigit = 1,
  RevealSymbol = 2,
  CheckGuess = 3,
};

// The prompts of ShowHintChoices: the two reveals ask with their kind's
// number; a guess asks for the symbol first, then for the digit.
enum class HintPrompt : uint8_t {
  RevealDigit = 1,
  RevealSymbol = 2,
  GuessSymbol = 31,
  GuessDigit = 32,
};

// Button ids of the panel: the ten choices from FirstChoice on, and
// "Abbrechen..." or "Weiter ...".
namespace HintButton {
enum Id : uint8_t {
  FirstChoice = 10,
  Cancel = 20,
};
}  // namespace HintButton

// One hint from the choice to the answer, in a panel over the command buttons;
// the main screen's buttons are drawn again when it closes.
void HintDialog(HintKind kind);
// The prompt line, "Abbrechen..." and the ten choices (digits or symbols).
void ShowHintChoices(HintPrompt prompt);
// The answer; after "Weiter ..." the price, then the pair set if the scheme allows.
void ShowHintResult(HintKind kind, uint8_t choice, uint8_t digit);
// The price of the hint whose answer stands on the screen, charged once the
// player goes on; 0 while no answer stands. A task kept meanwhile has paid it.
extern int16_t HintPriceShown;
