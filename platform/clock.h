// The clock, the calendar and the random source: all that the game's rules
// (rules/) take from the device. Every face provides them.
#pragma once
#include <cstdint>

int32_t TimeOfDaySeconds();  // 0..86399
void SystemDate(int& year, int& month, int& day);

// Seeds the source; two runs of the program never start from the same seed.
void Randomize();
// A uniformly distributed whole number from 0 to n - 1 (0 when n is 0).
uint16_t Random(uint16_t n);
