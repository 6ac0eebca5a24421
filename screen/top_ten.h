// The high-score entry after a finished task and the Top Ten screen.
#pragma once
#include <cstdint>

// Places Points and Seconds of the finished task in the current Level's list:
// the rank 1..10, or 0 when the result does not beat any place.
uint8_t InsertScore();
// Places the result and asks for the name in a dialog over the rectangle.
void EnterHighScore(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ShowTopTen();
void DrawTopTenTable();
