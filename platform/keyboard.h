// The keyboard: a queue of code-page-437 bytes; an extended key arrives as 0
// followed by its code (Home 71, End 79, Ctrl+End 117, Left 75, Right 77,
// Ins 82, Del 83). Enter 13, Esc 27, Backspace 8.
#pragma once
#include <cstdint>

bool KeyWaiting();    // polls the device; does not wait
uint8_t ReadKey();    // waits for a key
void KeyboardFeed(uint8_t byte);     // the face puts bytes in
void KeyboardFeedExtended(uint8_t code);
void KeyboardClear();
