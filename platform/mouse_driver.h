// The mouse driver: show counter, range, position and buttons, shared by both
// faces. The face feeds it the pointer's raw position and buttons; the game's
// mouse layer calls the driver functions.
#pragma once
#include <cstdint>

// Function 0: reset. Hides the cursor (counter -1), centres it, whole screen
// as range. Returns whether a pointing device is present.
bool MouseDriverReset();
void MouseDriverShow();  // function 1; the counter does not rise above 0
void MouseDriverHide();  // function 2
// Function 3, the position part (polls the device).
void MouseDriverPosition(uint16_t& x, uint16_t& y);
// Function 3, one button bit (polls the device). A press and release that
// both came between two queries of a button (a tap) are reported as down once.
bool MouseDriverButtonDown(int button);
// Whether MouseDriverButtonDown would now report the button down, and where
// that press counts (polls the device, reports nothing): while the button is
// held, the cursor; for a tap not yet reported, the place where it was pressed.
bool MouseDriverPressPlace(int button, uint16_t& x, uint16_t& y);
// Where the button was last released (the screen centre before any release).
void MouseDriverReleasePlace(int button, uint16_t& x, uint16_t& y);
void MouseDriverSetPosition(int x, int y);  // function 4
void MouseDriverRangeX(int low, int high);  // function 7
void MouseDriverRangeY(int low, int high);  // function 8

// For presenting the picture: where the cursor sprite goes and whether it shows.
bool MouseCursorVisible();
int MouseCursorX();
int MouseCursorY();
int MouseShowCounter();

// Fed by the face. The position is in screen pixels (clamped to the screen);
// buttons is the bit set of held buttons (bit 0 left, 1 right, 2 middle).
void MouseDriverFeedPosition(int x, int y);
void MouseDriverFeedButtons(unsigned buttons, uint64_t timeMs);
// Start values (used by tests and at program start).
void MouseDriverClear();
// Set when the cursor moved or changed visibility since the picture was last shown.
extern bool CursorDirty;
