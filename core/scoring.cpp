#include "core/scoring.h"

void ClockTick() {}
void UpdatePoints(bool, bool) {}
void ShowPercentSolved() {}
void JudgeTask() {}
