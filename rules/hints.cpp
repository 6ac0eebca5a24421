#include "rules/hints.h"

#include <string_view>

#include "rules/game_state.h"
#include "util/format.h"

int16_t HintPriceShown = 0;

HintAnswer AnswerHint(HintKind kind, uint8_t choice, uint8_t digit) {
  HintAnswer a{kind, choice, 0, true, kind == HintKind::CheckGuess ? int16_t{200} : int16_t{1000}};
  switch (kind) {
    case HintKind::RevealDigit:
      a.Symbol = static_cast<uint8_t>(SymbolDigits.view().find(DigitChar(choice)));
      a.Digit = choice;
      break;
    case HintKind::RevealSymbol:
      a.Digit = static_cast<uint8_t>(SymbolDigits[choice] - '0');
      break;
    case HintKind::CheckGuess:
      a.Digit = digit;
      a.Right = SymbolDigits[choice] == DigitChar(digit);
      break;
  }
  return a;
}

HintOutcome PayForHint(const HintAnswer& answer) {
  // Kept: the price is due once the answer has been seen, whether the pair
  // can be set or not.
  Points = static_cast<int16_t>(Points - answer.Price);
  if (!answer.Right) return HintOutcome::Nothing;
  if (Assignment[answer.Symbol] != '.' || SchemeRow[answer.Symbol][answer.Digit] == '.')
    return HintOutcome::AlreadyAssigned;
  return HintOutcome::SetPair;
}
