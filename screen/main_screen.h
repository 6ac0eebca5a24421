// The main screen: its regions and command buttons, drawn whole or area by area.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/layout.h"

// The ids of the main screen's buttons: the ten commands in two rows of five,
// the title and level bars, and the three gauges' frames (never polled).
namespace MainButton {
enum Id : uint8_t {
  NewTask = 1, Restart = 2, Help = 3, RevealSymbol = 4, RevealDigit = 5,  // the upper row
  End = 6, Pause = 7, Options = 8, Solution = 9, CheckGuess = 10,         // the lower row
  TitleBar = 11,
  LevelBar = 12,
  Gauges = 13,
};
}  // namespace MainButton

// A checkerboard: alternate pixels set.
constexpr uint8_t BackgroundPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
// Indexed by SetSide.
constexpr std::array<std::string_view, 2> SideName = {"Rechte", "Linke"};

void DrawMainScreen();
void DrawBackground();
void DrawTitleBar();
void DrawCommandButtons();
void DrawGauges();
void DrawTask();
void DrawScheme();
// The level button with the current Level.
void ShowLevelBar();
// The level button: Normal, Leicht, Schwer in turn.
void CycleLevel();
