// The three hints, bought with points: a symbol's digit, a digit's symbol, a guess checked.
#pragma once
#include <cstdint>

// Kinds of hint.
constexpr uint8_t RevealDigit = 1;
constexpr uint8_t RevealSymbol = 2;
constexpr uint8_t CheckGuess = 3;

// The prompts of ShowHintChoices: RevealDigit and RevealSymbol ask for their
// kind; a guess asks for the symbol first, then for the digit.
constexpr uint8_t GuessSymbolPrompt = 31;
constexpr uint8_t GuessDigitPrompt = 32;

// One hint from the choice to the answer, in a panel over the command buttons;
// the main screen's buttons are drawn again when it closes.
void HintDialog(uint8_t kind);
// The prompt line, "Abbrechen..." and the ten choices (digits or symbols).
void ShowHintChoices(uint8_t prompt);
// The answer; after "Weiter ..." the price, then the pair set if the scheme allows.
void ShowHintResult(uint8_t kind, uint8_t choice, uint8_t digit);
