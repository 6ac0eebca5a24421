// The keyboard: a queue of code-page-437 bytes; an extended key arrives as 0
// followed by its code (Home 71, End 79, Ctrl+End 117, Left 75, Right 77,
// Ins 82, Del 83). Enter 13, Esc 27, Backspace 8.
// The queue holds at most KeyboardCapacity keys, as the old PC's keyboard
// buffer did, so what is typed while nothing reads keys cannot pile up for
// the next text entry; a key beyond that is dropped (the newest go). An
// extended key is one key of the 15, kept or dropped whole, never half;
// once its 0 has been read, its code waits outside the 15.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t KeyboardCapacity = 15;

bool KeyWaiting();    // polls the device; does not wait
uint8_t ReadKey();    // waits for a key
void KeyboardFeed(uint8_t byte);     // the face puts bytes in
void KeyboardFeedExtended(uint8_t code);
void KeyboardClear();
// Whether a key is waiting, without polling the device (for the face).
bool KeyboardHolds();
