// The mouse driver: show counter, range, position and buttons, shared by both
// faces. The face feeds it the pointer's raw position and buttons; the game's
// mouse layer calls the driver functions.
#pragma once
#include <cstddef>
#include <cstdint>

// Presses kept per button that the game has not been told of yet; a press
// beyond that is not kept (the newest go).
constexpr size_t MouseClicksKept = 8;

// Function 0: reset. Hides the cursor (counter -1), centres it, whole screen
// as range. Returns whether a pointing device is present.
bool MouseDriverReset();
void MouseDriverShow();  // function 1; the counter does not rise above 0
void MouseDriverHide();  // function 2
// Function 3, the position part (polls the device).
void MouseDriverPosition(uint16_t& x, uint16_t& y);
// Function 3, one button bit (polls the device). Presses are told in the
// order they were made, each once: a press and release that both came between
// two queries (a tap, a click made while the game was busy) are reported as
// down once, then as up.
bool MouseDriverButtonDown(int button);
// Whether the next press MouseDriverButtonDown would report lies inside the
// rectangle (corners included, in either order); polls the device and reports
// nothing. A press still held counts where the cursor is now; one already
// released counts where it was made. A remembered click that the same
// rectangle is shown a second time and refuses again has been passed over by
// a whole round of the screen's buttons: it is dropped.
bool MouseDriverPressIn(int button, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Where the press last reported was released (the screen centre before any).
void MouseDriverReleasePlace(int button, uint16_t& x, uint16_t& y);
// What lies under the pointer changed as a whole (a dialog, a page or a panel
// was drawn or taken away): every press not yet reported is dropped, held or
// remembered, and so is a quick second press at the same place (the rest of
// a double click) made after it.
void MouseDriverNewScreen();
void MouseDriverSetPosition(int x, int y);  // function 4
void MouseDriverRangeX(int low, int high);  // function 7
void MouseDriverRangeY(int low, int high);  // function 8

// --- A finger's press ----------------------------------------------------------
// A fingertip covers more than a pixel: a tap beside every place the screen
// takes a press was meant for the nearest place it covered. The places are
// the rectangles asked about since the screen last changed
// (MouseDriverPressIn), and the cells of the tables told here: a table that
// the game asks about as one rectangle and tells apart by the position of
// the release afterwards. A rectangle that holds a table's cell is no place
// of its own then. Each cell of a table starts at left[i] + inset, top[j] +
// inset and is width x height pixels; the arrays stay where they are.
void MouseDriverTouchTable(const int16_t* left, size_t columns, const int16_t* top, size_t rows, int inset,
                           int width, int height);
// Where a finger at (x, y), covering the pixels up to radius away, meant to
// press: the point itself when it lies in a place or covers none; else, of
// the places it covers, the one whose centre lies nearest, at its pixel
// nearest to the point.
void MouseDriverTouchPlace(int& x, int& y, int radius);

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
