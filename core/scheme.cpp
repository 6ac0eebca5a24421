#include "core/scheme.h"

void ReadMousePosition() {}
void SchemeHitTest() {}
void SchemeSetClick() {}
void SchemeStrikeClick() {}
void RenewRow() {}
void SetDigit(uint8_t, uint8_t) {}
void StrikeDigit(uint8_t, uint8_t, bool) {}
