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
bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
bool MousePressedInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
