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

void Keep(Key key) {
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

void KeyboardFeed(uint8_t byte) { Keep({byte, false}); }

void KeyboardFeedExtended(uint8_t code) { Keep({code, true}); }

void KeyboardClear() {
  Pending.clear();
  ExtendedCode.reset();
}

bool KeyboardHolds() { return ExtendedCode || !Pending.empty(); }
