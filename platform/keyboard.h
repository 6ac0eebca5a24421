// The keyboard: a queue of code-page-437 bytes; an extended key arrives as 0
// followed by its code (the codes: platform/key_codes.h).
// The queue holds at most KeyboardCapacity keys, as the old PC's keyboard
// buffer did, so what is typed while nothing reads keys cannot pile up for
// the next text entry; a key beyond that is dropped (the newest go). An
// extended key is one key of the 15, kept or dropped whole, never half;
// once its 0 has been read, its code waits outside the 15.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t KeyboardCapacity = 15;
// A press of a key sooner than this after its press before is the rest of a
// double press: it counts for the screen the first one was typed on. When
// that screen has gone since (KeyboardScreenClosed), it goes with it, so the
// second half of the press that closed a dialog never acts on what follows.
constexpr uint64_t KeyRepeatMs = 400;

bool KeyWaiting();    // polls the device; does not wait
uint8_t ReadKey();    // waits for a key
// The face puts keys in, each with the moment it was pressed (Millis).
void KeyboardFeed(uint8_t byte, uint64_t timeMs);
void KeyboardFeedExtended(uint8_t code, uint64_t timeMs);
// The keys waiting are dropped.
void KeyboardClear();
// The screen the keys were typed on has gone: the keys waiting are dropped,
// and so is a press that comes sooner than KeyRepeatMs after a press of the
// same key made before (and a press soon after that one, and so on).
void KeyboardScreenClosed();
// Start values: nothing waiting, no press remembered.
void KeyboardReset();
// Whether a key is waiting, without polling the device (for the face).
bool KeyboardHolds();
