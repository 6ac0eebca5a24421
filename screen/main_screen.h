// The main screen: its regions and command buttons, drawn whole or area by
// area; the gauges, the task and the scheme draw their own panels.
#pragma once
#include <cstdint>

#include "screen/button_ids.h"
#include "ui/layout.h"

// A checkerboard: alternate pixels set.
constexpr uint8_t BackgroundPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

void DrawMainScreen();
void DrawBackground();
void DrawTitleBar();
void DrawCommandButtons();
// Blank panels over the task and the scheme, and the title picture in a dark
// grey frame: the main screen outside a running task, and the pause.
void DrawTitlePicture();
// The level button with the current Level.
void ShowLevelBar();
// The level button: Normal, Leicht, Schwer in turn.
void CycleLevel();
