// The three hints, bought with points: a symbol's digit, a digit's symbol, a guess checked.
#pragma once
#include <cstdint>

// Kinds of hint.
constexpr uint8_t RevealDigit = 1;
constexpr uint8_t RevealSymbol = 2;
constexpr uint8_t CheckGuess = 3;

void HintDialog(uint8_t kind);
void ShowHintChoices(uint8_t prompt);
void ShowHintResult(uint8_t kind, uint8_t choice, uint8_t digit);
