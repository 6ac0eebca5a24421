#include "core/scoring.h"

#include <algorithm>
#include <cstdint>

#include "core/game_state.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/main_screen.h"
#include "screen/top_ten.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr int16_t BarLeft = 20;
constexpr int16_t BarWidth = 280;
constexpr int16_t CaptionX = 150;

// 28 pixels per 30 seconds; full from 300 seconds on.
int16_t SecondsBarWidth() {
  if (Seconds >= 300) return BarWidth;
  if (Seconds <= 0) return 0;
  return static_cast<int16_t>(28 * Seconds / 30);
}

// 0.028 pixel per point, to the nearest pixel, exact halves down (125 -> 3, 126 -> 4).
int16_t PointsBarWidth() {
  int32_t w = (28 * static_cast<int32_t>(Points) + 499) / 1000;
  return static_cast<int16_t>(std::clamp<int32_t>(w, 0, BarWidth));
}

void DrawSecondsBar() {
  // A bar of no length is no bar: the corners include the left edge column.
  if (int16_t w = SecondsBarWidth(); w > 0)
    FillBar(BarLeft, Offset(SecondsGaugeY, 3), Offset(BarLeft, w), Offset(SecondsGaugeY, 13), SolidFill, 4);
  WriteText(CaptionX, Offset(SecondsGaugeY, 9), "  Sekunden", 15);
}

// Only the part right of the points turns grey: the red left of it is what the
// last full bar left there, so between two full bars the bar only shrinks.
void DrawPointsRest() {
  FillBar(Offset(BarLeft, PointsBarWidth()), Offset(PointsGaugeY, 3), BarLeft + BarWidth,
          Offset(PointsGaugeY, 13), SolidFill, 7);
  WriteText(CaptionX, Offset(PointsGaugeY, 9), "   Punkte", 15);
}

void DrawFullPointsBar() {
  FillBar(BarLeft, Offset(PointsGaugeY, 3), BarLeft + BarWidth, Offset(PointsGaugeY, 13), SolidFill, 4);
}

}  // namespace

void ClockTick() {
  if (GameState != Running) return;
  // A task left running for hours must not wrap round to negative seconds.
  Seconds = static_cast<int16_t>(std::min<int32_t>(Seconds + 2, MaxSeconds));
  DrawSecondsBar();
  if (ScoringActive) UpdatePoints(false, false);
  NextTick = (TimeOfDaySeconds() + 1) % 86400;
}

void UpdatePoints(bool fullBar, bool force) {
  // Every call costs one tick's points, whoever calls.
  int32_t left = static_cast<int32_t>(Points) - (Random(3) + TickCost);
  Points = static_cast<int16_t>(std::max<int32_t>(left, 0));
  if (!ScoringActive) return;  // after "Noch einmal" the bar stays empty, even on a full redraw
  if (fullBar) DrawFullPointsBar();
  // Seconds is even, so the clock refreshes the bar every fifth tick.
  if (Seconds % 5 != 0 && !force) return;
  DrawPointsRest();
  PlayClick();
}

void ShowPercentSolved() {
  int total = 36, solved = 0;
  for (int i = 1; i <= 9; ++i)
    for (size_t j = 0; j < 4; ++j) {
      const char c = j < GridText[i].size() ? GridText[i][j] : ' ';
      if (c == ' ') --total;
      if (c >= 'A' && c <= 'J') ++solved;  // a cell that shows its digit, right or wrong
    }

  int p = 0;
  if (GameState == SolutionShown) {
    p = 100;
  } else if (GameState != NoTask && total > 0) {
    p = solved * 100 / total;
  }
  if (p < LastPercent) ShowPanel(MainButton::Gauges, 18, PercentGaugeY, 302, Offset(PercentGaugeY, 16), "", 7);
  if (p > 0)
    FillBar(BarLeft, Offset(PercentGaugeY, 3), Offset(BarLeft, p * BarWidth / 100), Offset(PercentGaugeY, 13),
            SolidFill, 4);
  WriteText(CaptionX, Offset(PercentGaugeY, 9), Cp437("    Prozent gelöst"), 15);
  LastPercent = static_cast<uint8_t>(p);
}

void JudgeTask() {
  // Symbols that stand in no number get their true digits: they never decide the verdict.
  for (char c : UnusedDigits.view()) {
    auto at = SymbolDigits.view().find(c);
    if (at != std::string_view::npos && at < Assignment.size()) Assignment[at] = c;
  }
  Text255 seconds = "Sekunden: ";
  seconds += IntToText(Seconds).view();
  if (Assignment == SymbolDigits) {
    GameState = Solved;
    if (Points < 0) Points = 0;
    Text255 points = "Punkte: ";
    points += IntToText(Points).view();
    MessageBox(190, 180, 440, 305, "R I C H T I G !!!", points, seconds, true, 3000, "Fein...");
  } else {
    GameState = Failed;
    Points = 0;
    UpdatePoints(false, true);
    MessageBox(190, 180, 440, 305, "Leider FALSCH !", "Punkte: 0", seconds, true, 3000, "Schade...");
  }
  EnterHighScore(NameEntryBox.X1, NameEntryBox.Y1, NameEntryBox.X2, NameEntryBox.Y2);
}

void DrawGaugeBars() {
  if (ScoringActive) {
    DrawFullPointsBar();
    DrawPointsRest();
  }
  DrawSecondsBar();
}
