#include "store/top_ten.h"

uint8_t InsertScore() { return 0; }
void EnterHighScore(int16_t, int16_t, int16_t, int16_t) {}
void ShowTopTen() {}
void DrawTopTenTable() {}
