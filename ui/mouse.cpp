#include "ui/mouse.h"

#include <utility>

#include "platform/mouse_driver.h"

bool MousePresent = false;

void DetectMouse() { MousePresent = MouseDriverReset(); }

void MouseReset() { MouseDriverReset(); }
void MouseShow() { MouseDriverShow(); }
void MouseHide() { MouseDriverHide(); }

uint16_t MouseGetX() {
  uint16_t x, y;
  MouseDriverPosition(x, y);
  return x;
}

uint16_t MouseGetY() {
  uint16_t x, y;
  MouseDriverPosition(x, y);
  return y;
}

bool MouseButtonDown(uint8_t button) { return MouseDriverButtonDown(button); }

void MouseMoveTo(int16_t x, int16_t y) { MouseDriverSetPosition(x, y); }

void MouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MouseDriverRangeX(x1, x2);
  MouseDriverRangeY(y1, y2);
}

namespace {

bool Inside(uint16_t x, uint16_t y, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

}  // namespace

bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  uint16_t x = MouseGetX();
  uint16_t y = MouseGetY();
  return Inside(x, y, x1, y1, x2, y2);
}

bool MouseButtonPressedInRect(uint8_t button, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  // The button is only asked (and its press used up) when the press lies inside.
  return MouseDriverPressIn(button, x1, y1, x2, y2) && MouseButtonDown(button);
}

bool MousePressedInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return MouseButtonPressedInRect(1, static_cast<uint16_t>(x1), static_cast<uint16_t>(y1), static_cast<uint16_t>(x2),
                                  static_cast<uint16_t>(y2));
}

uint16_t MouseReleaseX(uint8_t button) {
  uint16_t x, y;
  MouseDriverReleasePlace(button, x, y);
  return x;
}

uint16_t MouseReleaseY(uint8_t button) {
  uint16_t x, y;
  MouseDriverReleasePlace(button, x, y);
  return y;
}

bool MouseReleasedInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  return Inside(MouseReleaseX(1), MouseReleaseY(1), x1, y1, x2, y2);
}
