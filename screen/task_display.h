// The task as the player sees it: the cells of the nine numbers and the rows
// of the solution scheme, in the four symbol sets.
#pragma once
#include <array>
#include <cstdint>

#include "platform/palette.h"

// Left edges of the twelve digit positions [1..12] (slot 0 unused): 1..4 the
// left column of numbers, 5..8 the middle, 9..12 the right one.
inline constexpr std::array<int16_t, 13> CharX = {0, 25, 45, 65, 85, 120, 140, 160, 180, 215, 235, 255, 275};
// Top edges of the three rows of numbers [1..3] (slot 0 unused).
inline constexpr std::array<int16_t, 4> GridRowY = {0, 205, 265, 330};
// Top edges of the ten scheme rows.
inline constexpr std::array<int16_t, 10> SchemeRowY = {53, 85, 121, 155, 189, 223, 257, 291, 325, 359};
// Left edges of the digit cells 0..9 of a scheme row; [10] the symbol cell.
inline constexpr std::array<int16_t, 11> SchemeColX = {370, 395, 420, 445, 470, 495, 520, 545, 570, 595, 335};

// Colours of the two halves of each circle symbol: odd symbols are cut
// horizontally (first colour above), even ones vertically (first colour left).
inline constexpr uint8_t SymbolColors[10][2] = {
    {Colour::LightGreen, Colour::Black},   {Colour::White, Colour::Red},
    {Colour::Blue, Colour::Yellow},        {Colour::Blue, Colour::LightGreen},
    {Colour::LightRed, Colour::Green},     {Colour::Black, Colour::LightBlue},
    {Colour::White, Colour::LightMagenta}, {Colour::Black, Colour::LightRed},
    {Colour::LightMagenta, Colour::LightCyan}, {Colour::Black, Colour::Yellow}};

// One raised 21 x 21 cell at (x, y) showing symbol k in the given set.
void DrawSymbolCell(int16_t x, int16_t y, uint8_t k, uint8_t set);
// The task cells that show symbol k, and those that show the digit k.
void DrawTaskCells(uint8_t k);
// The task panel: with a task its nine numbers, the signs between them and the lines.
void DrawTask();
// Row k of the solution scheme: symbol cell, sign, ten digit cells.
void DrawSchemeRow(uint8_t k);
