// The layer over the mouse driver. Coordinates are screen pixels, compared
// unsigned; button 1 is the left, 2 the right, 3 the middle button.
#pragma once
#include <cstdint>

extern bool MousePresent;

// Determines MousePresent (resets the driver once). Called before the main program.
void DetectMouse();
void MouseReset();
void MouseShow();
void MouseHide();
uint16_t MouseGetX();
uint16_t MouseGetY();
bool MouseButtonDown(uint8_t button);
void MouseMoveTo(int16_t x, int16_t y);
void MouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Whether the cursor is inside; both corners are included and may be given
// in either order.
bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// A press of the button inside the rectangle: the button held with the cursor
// inside, or a click remembered (pressed and released before anyone asked,
// while the game drew, sounded or waited) that was pressed inside, wherever
// the cursor is now. Remembered clicks come in the order they were made; one
// pressed elsewhere is left for the rectangle that holds it. A press found is
// used up as by MouseButtonDown; wait for the release next.
bool MouseButtonPressedInRect(uint8_t button, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// The same for the left button, the one that presses a button of the screen.
bool MousePressedInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Where the button was last released: after a wait for the release, the place
// of that release, even when the cursor has moved on since.
uint16_t MouseReleaseX(uint8_t button);
uint16_t MouseReleaseY(uint8_t button);
// Whether the left button was last released inside the rectangle.
bool MouseReleasedInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
