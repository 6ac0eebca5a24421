// The three gauges of the main screen (percent solved, points, seconds), the
// clock's tick as it shows on them, and the verdict's box; the rules of
// points, clock and verdict are in rules/points.h.
#pragma once
#include <cstdint>

// Top edges of the three gauges; each frame spans x 18..302 and y G..G+16,
// each bar x 20..300 and y G+3..G+13.
constexpr int16_t PercentGaugeY = 55;
constexpr int16_t PointsGaugeY = 85;
constexpr int16_t SecondsGaugeY = 115;

// The gauge panel whole: frames, bars as the task stands, captions, scales.
void DrawGauges();
// Two seconds more for the running task, the seconds bar, the drain.
void ClockTick();
// Drains one tick's points; redraws the points bar when forced or every tenth second.
void UpdatePoints(bool fullBar, bool force);
// The percent gauge from the digits shown in the grid.
void ShowPercentSolved();
// The verdict of a complete task, then the high-score entry.
void JudgeTask();
// The points bar for Points and the seconds bar for Seconds as they stand,
// with their captions: no drain, no click. For a redraw of the gauges after a
// verdict or the solution, when the clock no longer draws them.
void DrawGaugeBars();
