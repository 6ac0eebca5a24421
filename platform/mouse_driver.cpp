#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/raster.h"

bool CursorDirty = true;

namespace {

// A press that was released again before anyone asked stays visible for one
// query of its button, but not forever: an old one is forgotten.
constexpr uint64_t PressMemoryMs = 250;

int ShowCounter = -1;
int RangeLowX = 0, RangeHighX = ScreenWidth - 1;
int RangeLowY = 0, RangeHighY = ScreenHeight - 1;
int RawX = ScreenWidth / 2, RawY = ScreenHeight / 2;
unsigned HeldButtons = 0;
bool PressPending[3] = {false, false, false};
uint64_t PressTime[3] = {0, 0, 0};

int ReportedX() { return std::clamp(RawX, RangeLowX, RangeHighX); }
int ReportedY() { return std::clamp(RawY, RangeLowY, RangeHighY); }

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
  std::fill(std::begin(PressPending), std::end(PressPending), false);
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
  bool down = (HeldButtons >> b) & 1;
  if (PressPending[b]) {
    if (Millis() - PressTime[b] <= PressMemoryMs) down = true;
    PressPending[b] = false;
  }
  return down;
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
    bool was = (HeldButtons >> b) & 1, now = (buttons >> b) & 1;
    if (now && !was) {
      PressPending[b] = true;
      PressTime[b] = timeMs;
    }
  }
  HeldButtons = buttons & 7;
}
