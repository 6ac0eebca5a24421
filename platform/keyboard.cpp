#include "platform/keyboard.h"

#include <deque>
#include <optional>

#include "platform/device.h"

namespace {

struct Key {
  uint8_t byte;   // the character, or the code of an extended key
  bool extended;  // read as 0, then the code
};

std::deque<Key> Pending;
// The code of an extended key whose 0 has been read: the key has left the
// queue, as it left the PC's buffer, so it no longer takes a place there.
std::optional<uint8_t> ExtendedCode;

// Counts the screens that went away; a key belongs to the one it was typed on.
uint32_t Screen = 0;
// The last press of each key (the characters, then the extended codes), kept or not.
struct LastPress {
  bool made = false;
  uint64_t time = 0;
  uint32_t screen = 0;
};
LastPress Presses[512];

void Keep(Key key, uint64_t timeMs) {
  LastPress& last = Presses[key.extended ? 256 + key.byte : key.byte];
  const bool repeat = last.made && timeMs >= last.time && timeMs - last.time < KeyRepeatMs;
  if (!repeat) last.screen = Screen;
  last.made = true;
  last.time = timeMs;
  if (last.screen != Screen) return;  // the rest of a press on a screen that has gone
  if (Pending.size() < KeyboardCapacity) Pending.push_back(key);
}

}  // namespace

bool KeyWaiting() {
  DevicePoll();
  return ExtendedCode || !Pending.empty();
}

uint8_t ReadKey() {
  if (ExtendedCode) {
    const uint8_t code = *ExtendedCode;
    ExtendedCode.reset();
    return code;
  }
  while (Pending.empty()) DevicePoll();
  const Key key = Pending.front();
  Pending.pop_front();
  if (!key.extended) return key.byte;
  ExtendedCode = key.byte;
  return 0;
}

void KeyboardFeed(uint8_t byte, uint64_t timeMs) { Keep({byte, false}, timeMs); }

void KeyboardFeedExtended(uint8_t code, uint64_t timeMs) { Keep({code, true}, timeMs); }

void KeyboardClear() {
  Pending.clear();
  ExtendedCode.reset();
}

void KeyboardScreenClosed() {
  KeyboardClear();
  ++Screen;
}

void KeyboardReset() {
  KeyboardClear();
  Screen = 0;
  for (LastPress& press : Presses) press = LastPress{};
}

bool KeyboardHolds() { return ExtendedCode || !Pending.empty(); }
