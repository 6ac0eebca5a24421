#include "core/hints.h"

void HintDialog(uint8_t) {}
void ShowHintChoices(uint8_t) {}
void ShowHintResult(uint8_t, uint8_t, uint8_t) {}
