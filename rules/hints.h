// The rules of the three hints, bought with points: a symbol's digit, a
// digit's symbol, a guess checked. The hint panel (screen/hint_panel.h)
// asks for the choice and shows the answer.
#pragma once
#include <cstdint>

// Kinds of hint.
enum class HintKind : uint8_t {
  RevealDigit = 1,
  RevealSymbol = 2,
  CheckGuess = 3,
};

// The answer to a hint. For a reveal of a digit, choice is the digit; for a
// reveal of a symbol or a guess, choice is the symbol and (for the guess)
// digit the digit guessed. Symbol and Digit are the pair the answer names;
// Right is false for a wrong guess alone.
struct HintAnswer {
  HintKind Kind;
  uint8_t Symbol;
  uint8_t Digit;
  bool Right;
  int16_t Price;
};
HintAnswer AnswerHint(HintKind kind, uint8_t choice, uint8_t digit);

// What paying for an answer seen did: the price is charged (Kept: also when
// the symbol already had its digit); a right pair is to be set unless the
// scheme no longer allows it.
enum class HintOutcome : uint8_t {
  Nothing,          // a wrong guess: only the price
  AlreadyAssigned,  // the symbol has a digit, or the digit is struck in its row
  SetPair,          // the pair is to be set
};
HintOutcome PayForHint(const HintAnswer& answer);

// The price of the hint whose answer stands on the screen, charged once the
// player goes on; 0 while no answer stands. A task kept meanwhile has paid it.
extern int16_t HintPriceShown;
