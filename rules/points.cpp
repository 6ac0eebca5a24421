#include "rules/points.h"

#include <algorithm>
#include <string_view>

#include "platform/clock.h"
#include "rules/game_state.h"

void AddTickSeconds() {
  // A task left running for hours must not wrap round to negative seconds.
  Seconds = static_cast<int16_t>(std::min<int32_t>(Seconds + 2, MaxSeconds));
}

void DrainPoints() {
  // Kept: every drain costs one tick's points, whoever calls (a redraw after
  // a set, a hint, a renewal too).
  int32_t left = static_cast<int32_t>(Points) - (Random(3) + TickCost);
  Points = static_cast<int16_t>(std::max<int32_t>(left, 0));
}

bool PointsBarDue(bool force) {
  // After "Noch einmal" the bar stays empty, even on a full redraw.
  if (!ScoringActive) return false;
  return Seconds % 5 == 0 || force;
}

int PercentSolved() {
  int total = 36, solved = 0;
  for (int i = 1; i <= 9; ++i)
    for (size_t j = 0; j < 4; ++j) {
      const char c = j < GridText[i].size() ? GridText[i][j] : ' ';
      if (c == ' ') --total;
      if (c >= 'A' && c <= 'J') ++solved;  // Kept: a cell that shows its digit, right or wrong
    }
  if (GameState == SolutionShown) return 100;
  if (GameState != NoTask && total > 0) return solved * 100 / total;
  return 0;
}

bool JudgeAssignment() {
  for (char c : UnusedDigits.view()) {
    auto at = SymbolDigits.view().find(c);
    if (at != std::string_view::npos && at < Assignment.size()) Assignment[at] = c;
  }
  if (Assignment == SymbolDigits) {
    GameState = Solved;
    if (Points < 0) Points = 0;
    return true;
  }
  GameState = Failed;
  Points = 0;
  return false;
}
