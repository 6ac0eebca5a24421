// The solution scheme on the screen: its panel, the cell a click or the
// keyboard cursor names, and setting, striking and renewing shown step by
// step, with their signals and pauses (the rules are in rules/scheme.h).
#pragma once
#include <cstdint>

#include "rules/scheme.h"

// The scheme cell at a screen position, or NoCell; while no task runs, no
// cell is hit. The hit zone starts one pixel inside a cell: its left and top
// edges do not count.
constexpr SchemeCell NoCell = {99, 99};
SchemeCell SchemeCellAt(int x, int y);
// The set and the strike button on a cell, and the renew click; each is
// refused with a signal where the cell does not allow it.
void SchemeSetClick(SchemeCell cell);
void SchemeStrikeClick(SchemeCell cell);
void RenewRow(SchemeCell cell);
// Gives digit d to symbol s, with no checks, showing every strike; judges the
// task once every symbol that stands in it has a digit.
void SetDigit(uint8_t s, uint8_t d);
// Strikes digit d in row s, with no checks; with autoSet the last digit left is set.
void StrikeDigit(uint8_t s, uint8_t d, bool autoSet);

// The scheme panel: its caption and, with a task, its ten rows and the cursor.
void DrawScheme();

// The scheme's keyboard cursor: a digit cell, framed once a key has moved it.
extern uint8_t CursorRow, CursorDigit;
extern bool SchemeCursorShown;
// Acts on the pass's key (ui/buttons.h) when it is one of the scheme's: the
// cursor keys move the cursor round the scheme, Home and End to the row's
// ends, Page Up and Page Down to the first and last row; Space or Enter is
// the set button on the cursor's cell, Delete or Backspace the strike
// button; a digit sets that digit in the cursor's row; E renews the row.
void SchemeKey();
// The cursor's frame where it stands, while a task runs and it is shown; a
// frame drawn elsewhere before is wiped.
void ShowSchemeCursor();
// Wipes the frame from a scheme still on the screen.
void WipeSchemeCursor();
