#include "ui/buttons.h"

#include <cassert>

#include "mouse/mouse.h"
#include "platform/device.h"
#include "platform/raster.h"

ButtonEntry ButtonTable[ButtonCount];
uint8_t FaceColor = 0;

namespace {

ButtonEntry& Entry(uint8_t id) {
  assert(id < ButtonCount);
  return ButtonTable[id];
}

// The caption point: one pixel below the true centre of the rectangle.
int16_t CaptionX(const ButtonEntry& e) { return static_cast<int16_t>(e.X1 + (e.X2 - e.X1) / 2); }
int16_t CaptionY(const ButtonEntry& e) { return static_cast<int16_t>(e.Y1 + (e.Y2 - e.Y1) / 2 + 1); }

// The bevel: top and left inner lines in one colour, bottom and right in the
// other. Drawn in this order, so the bottom and right lines win the corners.
void Bevel(const ButtonEntry& e, int topLeft, int bottomRight) {
  SetColor(topLeft);
  Line(e.X1 + 1, e.Y1 + 1, e.X2 - 1, e.Y1 + 1);
  Line(e.X1 + 1, e.Y1 + 1, e.X1 + 1, e.Y2 - 1);
  SetColor(bottomRight);
  Line(e.X1 + 1, e.Y2 - 1, e.X2 - 1, e.Y2 - 1);
  Line(e.X2 - 1, e.Y2 - 1, e.X2 - 1, e.Y1 + 1);
}

void OutlineAndFace(const ButtonEntry& e) {
  SetColor(8);
  Rectangle(e.X1, e.Y1, e.X2, e.Y2);
  FillBar(static_cast<int16_t>(e.X1 + 1), static_cast<int16_t>(e.Y1 + 1), static_cast<int16_t>(e.X2 - 1),
          static_cast<int16_t>(e.Y2 - 1), SolidFill, FaceColor);
}

void DrawRaised(uint8_t id) {
  const ButtonEntry& e = Entry(id);
  MouseHide();
  OutlineAndFace(e);
  Bevel(e, 15, 8);
  SetTextJustify(CenterText, CenterText);
  MouseShow();
  WriteText(CaptionX(e), CaptionY(e), e.Caption, 0);
}

void DrawSunken(uint8_t id) {
  const ButtonEntry& e = Entry(id);
  MouseHide();
  OutlineAndFace(e);
  Bevel(e, 8, 15);
  SetTextJustify(CenterText, CenterText);
  WriteText(CaptionX(e), CaptionY(e), e.Caption, 0);
  MouseShow();
}

void Store(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption) {
  ButtonEntry& e = Entry(id);
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Caption = caption;
}

}  // namespace

void ShowButton(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption) {
  Store(id, x1, y1, x2, y2, caption);
  DrawRaised(id);
}

void ShowPanel(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption,
               uint8_t colour) {
  uint8_t kept = FaceColor;
  FaceColor = colour;
  Store(id, x1, y1, x2, y2, caption);
  DrawSunken(id);
  FaceColor = kept;
}

bool ButtonClicked(uint8_t id) {
  const ButtonEntry& e = Entry(id);
  if (!MousePressedInRect(e.X1, e.Y1, e.X2, e.Y2)) return false;

  // The press: a white caption and the bevel turned round; the face stays.
  // Captions are centred, whatever the screen that polls has set (the name
  // entry writes left-aligned).
  SetTextJustify(CenterText, CenterText);
  WriteText(CaptionX(e), CaptionY(e), e.Caption, 15);
  MouseHide();
  Bevel(e, 8, 15);
  MouseShow();

  // A closed window ends the wait too: a button still held then is no click.
  bool held = true;
  while (held && !DeviceQuitRequested()) held = MouseButtonDown(1);
  // Only a release inside counts, so dragging out cancels the click. It is
  // taken where the button went up, not where the cursor went after a tap.
  bool result = !held && MouseReleasedInRect(static_cast<uint16_t>(e.X1), static_cast<uint16_t>(e.Y1),
                                             static_cast<uint16_t>(e.X2), static_cast<uint16_t>(e.Y2));

  MouseHide();
  Bevel(e, 15, 8);
  SetTextJustify(CenterText, CenterText);
  MouseShow();
  WriteText(CaptionX(e), CaptionY(e), e.Caption, 0);
  return result;
}

void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t pattern, uint8_t colour) {
  MouseHide();
  SetFillStyle(pattern, colour);
  Bar(x1, y1, x2, y2);
  MouseShow();
}

void WriteText(int16_t x, int16_t y, std::string_view text, uint8_t colour) {
  SetColor(colour);
  MouseHide();
  OutTextXY(x, y, text);
  MouseShow();
}
