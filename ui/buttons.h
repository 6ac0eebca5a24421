// The button table: every clickable or drawn rectangle of the game, stored
// under an id 0..40, drawn raised or sunken with a one-pixel bevel, and polled
// for a click. Also the two plain drawing operations every screen uses.
#pragma once
#include <cstdint>
#include <string_view>

#include "util/short_string.h"

struct ButtonEntry {
  int16_t X1 = 0;  // left edge
  int16_t Y1 = 0;  // top edge
  int16_t X2 = 0;  // right edge, included
  int16_t Y2 = 0;  // bottom edge, included
  ShortString<80> Caption;
};

// Id 0 is the scratch id (frames, cells, dialog buttons); 1..40 belong to the screens.
constexpr int ButtonCount = 41;
extern ButtonEntry ButtonTable[ButtonCount];

// Fill colour of raised buttons. 0 at load; the start-up sets it to 7.
extern uint8_t FaceColor;

// Stores the entry (caption cut to 80 characters) and draws it raised in FaceColor.
void ShowButton(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption);
// Stores the entry and draws it sunken in colour; FaceColor is unchanged afterwards.
void ShowPanel(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption,
               uint8_t colour);
// True when the left button was pressed inside the entry's rectangle and
// released inside it. Shows the press and waits for the release.
bool ButtonClicked(uint8_t id);

// A filled rectangle without outline, both corners included.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t pattern, uint8_t colour);
// Text at a point with the current justification (normally centred on it);
// the drawing colour stays set to colour.
void WriteText(int16_t x, int16_t y, std::string_view text, uint8_t colour);
