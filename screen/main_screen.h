// The main screen: its regions and command buttons, drawn whole or area by area.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

constexpr int16_t GaugePanelTop = 45;
constexpr int16_t TaskTop = 155;    // the task panel runs to TaskTop + 245
constexpr int16_t SchemeTop = 45;   // the scheme panel runs to SchemeTop + 355
constexpr int16_t ButtonWidth = 116;
// Left edge of command button id: ButtonColumnX[id % 5].
constexpr std::array<int16_t, 5> ButtonColumnX = {514, 10, 136, 262, 388};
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
// The level button: Normal, Leicht, Schwer in turn.
void CycleLevel();
