#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/raster.h"

bool CursorDirty = true;

namespace {

// A press that was released again before anyone asked (a tap) stays visible
// for one query of its button, but not forever: an old one is forgotten.
constexpr uint64_t PressMemoryMs = 250;

int ShowCounter = -1;
int RangeLowX = 0, RangeHighX = ScreenWidth - 1;
int RangeLowY = 0, RangeHighY = ScreenHeight - 1;
int RawX = ScreenWidth / 2, RawY = ScreenHeight / 2;
unsigned HeldButtons = 0;

// Per button: the press not yet reported and where it was made, and where the
// button was last released. A tap counts where it was made, never where the
// cursor went afterwards.
struct ButtonMemory {
  bool pressPending = false;
  uint64_t pressTime = 0;
  int pressX = 0, pressY = 0;
  int releaseX = ScreenWidth / 2, releaseY = ScreenHeight / 2;
};
ButtonMemory Memory[3];

int ReportedX() { return std::clamp(RawX, RangeLowX, RangeHighX); }
int ReportedY() { return std::clamp(RawY, RangeLowY, RangeHighY); }

bool Held(int b) { return (HeldButtons >> b) & 1; }

// A press released again before it was reported, and not too old.
bool TapWaiting(int b) {
  return !Held(b) && Memory[b].pressPending && Millis() - Memory[b].pressTime <= PressMemoryMs;
}

void SetRange(int& low, int& high, int a, int b, int limit) {
  if (a > b) std::swap(a, b);
  low = std::clamp(a, 0, limit - 1);
  high = std::clamp(b, 0, limit - 1);
}

// Moves the pointer itself inside the range, so that it does not have to
// travel back across a dead zone.
void PullInside() {
  int x = ReportedX(), y = ReportedY();
  if (x != RawX || y != RawY) {
    RawX = x;
    RawY = y;
    DeviceWarpPointer(x, y);
  }
  CursorDirty = true;
}

}  // namespace

void MouseDriverClear() {
  ShowCounter = -1;
  RangeLowX = 0, RangeHighX = ScreenWidth - 1;
  RangeLowY = 0, RangeHighY = ScreenHeight - 1;
  RawX = ScreenWidth / 2, RawY = ScreenHeight / 2;
  HeldButtons = 0;
  std::fill(std::begin(Memory), std::end(Memory), ButtonMemory{});
  CursorDirty = true;
}

bool MouseDriverReset() {
  unsigned held = HeldButtons;
  MouseDriverClear();
  HeldButtons = held;  // a reset does not release a button that is held
  DeviceWarpPointer(RawX, RawY);
  return DevicePointerPresent();
}

void MouseDriverShow() {
  if (ShowCounter < 0) ++ShowCounter;
  CursorDirty = true;
}

void MouseDriverHide() {
  --ShowCounter;
  CursorDirty = true;
}

void MouseDriverPosition(uint16_t& x, uint16_t& y) {
  DevicePoll();
  x = static_cast<uint16_t>(ReportedX());
  y = static_cast<uint16_t>(ReportedY());
}

bool MouseDriverButtonDown(int button) {
  DevicePoll();
  int b = button - 1;
  if (b < 0 || b > 2) return false;
  bool down = Held(b) || TapWaiting(b);
  Memory[b].pressPending = false;
  return down;
}

bool MouseDriverPressPlace(int button, uint16_t& x, uint16_t& y) {
  DevicePoll();
  int b = button - 1;
  if (b < 0 || b > 2) return false;
  if (Held(b)) {
    x = static_cast<uint16_t>(ReportedX());
    y = static_cast<uint16_t>(ReportedY());
    return true;
  }
  if (!TapWaiting(b)) return false;
  x = static_cast<uint16_t>(Memory[b].pressX);
  y = static_cast<uint16_t>(Memory[b].pressY);
  return true;
}

void MouseDriverReleasePlace(int button, uint16_t& x, uint16_t& y) {
  int b = std::clamp(button - 1, 0, 2);
  x = static_cast<uint16_t>(Memory[b].releaseX);
  y = static_cast<uint16_t>(Memory[b].releaseY);
}

void MouseDriverSetPosition(int x, int y) {
  RawX = std::clamp(x, RangeLowX, RangeHighX);
  RawY = std::clamp(y, RangeLowY, RangeHighY);
  DeviceWarpPointer(RawX, RawY);
  CursorDirty = true;
}

void MouseDriverRangeX(int low, int high) {
  SetRange(RangeLowX, RangeHighX, low, high, ScreenWidth);
  PullInside();
}

void MouseDriverRangeY(int low, int high) {
  SetRange(RangeLowY, RangeHighY, low, high, ScreenHeight);
  PullInside();
}

bool MouseCursorVisible() { return ShowCounter == 0; }
int MouseCursorX() { return ReportedX(); }
int MouseCursorY() { return ReportedY(); }
int MouseShowCounter() { return ShowCounter; }

void MouseDriverFeedPosition(int x, int y) {
  x = std::clamp(x, 0, ScreenWidth - 1);
  y = std::clamp(y, 0, ScreenHeight - 1);
  if (x != RawX || y != RawY) {
    RawX = x;
    RawY = y;
    CursorDirty = true;
  }
}

void MouseDriverFeedButtons(unsigned buttons, uint64_t timeMs) {
  for (int b = 0; b < 3; ++b) {
    bool was = Held(b), now = (buttons >> b) & 1;
    ButtonMemory& m = Memory[b];
    if (now && !was) {
      // A newer press takes the place of one that nobody asked for.
      m.pressPending = true;
      m.pressTime = timeMs;
      m.pressX = ReportedX();
      m.pressY = ReportedY();
    } else if (was && !now) {
      m.releaseX = ReportedX();
      m.releaseY = ReportedY();
    }
  }
  HeldButtons = buttons & 7;
}
