// The high-score entry after a finished task and the Top Ten screen; the
// lists themselves are kept in store/high_scores.
#pragma once
#include <cstdint>

// Places the result and asks for the name in a dialog over the rectangle.
void EnterHighScore(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ShowTopTen();
void DrawTopTenTable();
