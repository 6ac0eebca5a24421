// The hint panel: one hint from the choice to the answer, in a panel over the
// main screen's command buttons (the hints' rules are in rules/hints.h).
#pragma once
#include <cstdint>

#include "rules/hints.h"

// The prompts of ShowHintChoices: the two reveals ask with their kind's
// number; a guess asks for the symbol first, then for the digit.
enum class HintPrompt : uint8_t {
  RevealDigit = 1,
  RevealSymbol = 2,
  GuessSymbol = 31,
  GuessDigit = 32,
};

// One hint from the choice to the answer; the main screen's buttons are
// drawn again when it closes.
void HintDialog(HintKind kind);
// The prompt line, "Abbrechen..." and the ten choices (digits or symbols).
void ShowHintChoices(HintPrompt prompt);
// The answer; after "Weiter ..." the price, then the pair set if the scheme allows.
void ShowHintResult(HintKind kind, uint8_t choice, uint8_t digit);
