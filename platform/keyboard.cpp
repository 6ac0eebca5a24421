#include "platform/keyboard.h"

#include <deque>

#include "platform/device.h"

namespace {
std::deque<uint8_t> Pending;
}

bool KeyWaiting() {
  DevicePoll();
  return !Pending.empty();
}

uint8_t ReadKey() {
  while (Pending.empty()) DevicePoll();
  uint8_t b = Pending.front();
  Pending.pop_front();
  return b;
}

void KeyboardFeed(uint8_t byte) { Pending.push_back(byte); }

void KeyboardFeedExtended(uint8_t code) {
  Pending.push_back(0);
  Pending.push_back(code);
}

void KeyboardClear() { Pending.clear(); }
