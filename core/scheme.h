// The solution scheme's rules: hit test, setting and striking digits, renewing a row.
#pragma once
#include <cstdint>

// MouseX, MouseY from the cursor; with a button (1 left, 2 right), from the
// place where that button was last released, which is where a scheme click
// counts even when the cursor has moved on since (a quick tap).
void ReadMousePosition();
void ReadMousePosition(uint8_t button);
// HitRow and HitColumn from MouseX, MouseY; 99 where nothing was hit.
void SchemeHitTest();
void SchemeSetClick();
void SchemeStrikeClick();
void RenewRow();
// Gives digit d to symbol s, with no checks; judges the task once every
// symbol that stands in it has a digit.
void SetDigit(uint8_t s, uint8_t d);
// Strikes digit d in row s, with no checks; with autoSet the last digit left is set.
void StrikeDigit(uint8_t s, uint8_t d, bool autoSet);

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
