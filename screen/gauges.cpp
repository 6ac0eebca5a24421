#include "screen/gauges.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "rules/points.h"
#include "screen/button_ids.h"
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
    FillBar(BarLeft, Offset(SecondsGaugeY, 3), Offset(BarLeft, w), Offset(SecondsGaugeY, 13), SolidFill, Colour::Red);
  WriteText(CaptionX, Offset(SecondsGaugeY, 9), "  Sekunden", Colour::White);
}

// Only the part right of the points turns grey: the red left of it is what the
// last full bar left there, so between two full bars the bar only shrinks.
void DrawPointsRest() {
  FillBar(Offset(BarLeft, PointsBarWidth()), Offset(PointsGaugeY, 3), BarLeft + BarWidth,
          Offset(PointsGaugeY, 13), SolidFill, Colour::LightGrey);
  WriteText(CaptionX, Offset(PointsGaugeY, 9), "   Punkte", Colour::White);
}

void DrawFullPointsBar() {
  FillBar(BarLeft, Offset(PointsGaugeY, 3), BarLeft + BarWidth, Offset(PointsGaugeY, 13), SolidFill, Colour::Red);
}

}  // namespace

void DrawGauges() {
  ShowButton(0, GaugePanel, "");
  for (int16_t g : {PercentGaugeY, PointsGaugeY, SecondsGaugeY})
    ShowPanel(MainButton::Gauges, 18, g, 302, Offset(g, 16), "", Colour::LightGrey);
  if (ScoringActive) DrawFullPointsBar();
  if (GameState == Running) {
    UpdatePoints(false, true);
  } else if (GameState == Solved || GameState == Failed || GameState == SolutionShown) {
    // The clock has stopped: the bars show the finished task's points and seconds.
    DrawGaugeBars();
  }
  WriteText(CaptionX, Offset(PercentGaugeY, 9), Cp437("    Prozent gelöst"), Colour::White);
  WriteText(160, Offset(PercentGaugeY, 22), "0                               100", Colour::Black);
  WriteText(CaptionX, Offset(PointsGaugeY, 9), "   Punkte", Colour::White);
  WriteText(160, Offset(PointsGaugeY, 22), "0                             10000", Colour::Black);
  WriteText(CaptionX, Offset(SecondsGaugeY, 9), "  Sekunden", Colour::White);
  WriteText(160, Offset(SecondsGaugeY, 22), "0                               300", Colour::Black);
  ShowPercentSolved();
}

void ClockTick() {
  if (GameState != Running) return;
  AddTickSeconds();
  DrawSecondsBar();
  if (ScoringActive) UpdatePoints(false, false);
  NextTick = (TimeOfDaySeconds() + 1) % 86400;
}

void UpdatePoints(bool fullBar, bool force) {
  DrainPoints();
  if (!ScoringActive) return;
  if (fullBar) DrawFullPointsBar();
  if (!PointsBarDue(force)) return;
  DrawPointsRest();
  PlayClick();
}

void ShowPercentSolved() {
  const int p = PercentSolved();
  if (p < LastPercent)
    ShowPanel(MainButton::Gauges, 18, PercentGaugeY, 302, Offset(PercentGaugeY, 16), "", Colour::LightGrey);
  if (p > 0)
    FillBar(BarLeft, Offset(PercentGaugeY, 3), Offset(BarLeft, p * BarWidth / 100), Offset(PercentGaugeY, 13),
            SolidFill, Colour::Red);
  WriteText(CaptionX, Offset(PercentGaugeY, 9), Cp437("    Prozent gelöst"), Colour::White);
  LastPercent = static_cast<uint8_t>(p);
}

void JudgeTask() {
  const bool solved = JudgeAssignment();
  Text255 seconds = "Sekunden: ";
  seconds += IntToText(Seconds).view();
  if (solved) {
    Text255 points = "Punkte: ";
    points += IntToText(Points).view();
    MessageBox(190, 180, 440, 305, "R I C H T I G !!!", points, seconds, true, 3000, "Fein...");
  } else {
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
