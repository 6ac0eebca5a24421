// The rules of points, clock and verdict: the tick's two seconds, the drain
// of points, the share of the task solved, the verdict of a complete task.
// The gauges (screen/gauges.h) show what these leave in the game state.
#pragma once
#include <cstdint>

// The longest a task's seconds grow: Seconds is even and 16-bit.
constexpr int16_t MaxSeconds = 32766;

// Two seconds more for the running task, never past MaxSeconds.
void AddTickSeconds();
// One tick's points drained (a little chance in it), never below 0.
void DrainPoints();
// Whether the points bar is drawn anew after a drain: while scoring counts,
// when forced or every fifth tick (Seconds is even).
bool PointsBarDue(bool force);
// The percent of the task's cells that show a digit, right or wrong; 100
// once the solution is shown, 0 without a task.
int PercentSolved();

// The verdict of a complete task: symbols that stand in no number get their
// true digits (they never decide it), then the task is Solved (points kept,
// at least 0) or Failed (points 0).
bool JudgeAssignment();
