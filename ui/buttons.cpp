#include "ui/buttons.h"

#include <cassert>

#include "platform/device.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "ui/layout.h"
#include "ui/mouse.h"

ButtonEntry ButtonTable[ButtonCount];

namespace {

ButtonEntry& Entry(uint8_t id) {
  assert(id < ButtonCount);
  return ButtonTable[id];
}

// The caption point: one pixel below the true centre of the rectangle.
int16_t CaptionX(const ButtonEntry& e) { return Offset(e.X1, (e.X2 - e.X1) / 2); }
int16_t CaptionY(const ButtonEntry& e) { return Offset(e.Y1, (e.Y2 - e.Y1) / 2 + 1); }

// The bevel: top and left inner lines in one colour, bottom and right in the
// other. Drawn in this order, so the bottom and right lines win the corners.
void Bevel(const ButtonEntry& e, uint8_t topLeft, uint8_t bottomRight) {
  SetColor(topLeft);
  Line(e.X1 + 1, e.Y1 + 1, e.X2 - 1, e.Y1 + 1);
  Line(e.X1 + 1, e.Y1 + 1, e.X1 + 1, e.Y2 - 1);
  SetColor(bottomRight);
  Line(e.X1 + 1, e.Y2 - 1, e.X2 - 1, e.Y2 - 1);
  Line(e.X2 - 1, e.Y2 - 1, e.X2 - 1, e.Y1 + 1);
}

void OutlineAndFace(const ButtonEntry& e) {
  SetColor(Colour::DarkGrey);
  Rectangle(e.X1, e.Y1, e.X2, e.Y2);
  FillBar(Offset(e.X1, 1), Offset(e.Y1, 1), Offset(e.X2, -1), Offset(e.Y2, -1), SolidFill, FaceColor);
}

void DrawRaised(uint8_t id) {
  const ButtonEntry& e = Entry(id);
  MouseHide();
  OutlineAndFace(e);
  Bevel(e, Colour::White, Colour::DarkGrey);
  SetTextJustify(CenterText, CenterText);
  MouseShow();
  WriteText(CaptionX(e), CaptionY(e), e.Caption, Colour::Black);
}

void DrawSunken(uint8_t id) {
  const ButtonEntry& e = Entry(id);
  MouseHide();
  OutlineAndFace(e);
  Bevel(e, Colour::DarkGrey, Colour::White);
  SetTextJustify(CenterText, CenterText);
  WriteText(CaptionX(e), CaptionY(e), e.Caption, Colour::Black);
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
  WriteText(CaptionX(e), CaptionY(e), e.Caption, Colour::White);
  MouseHide();
  Bevel(e, Colour::DarkGrey, Colour::White);
  MouseShow();

  // A closed window ends the wait too: a button still held then is no click.
  bool held = true;
  while (held && !DeviceQuitRequested()) held = MouseButtonDown(1);
  // Only a release inside counts, so dragging out cancels the click. It is
  // taken where the button went up, not where the cursor went after a tap.
  bool result = !held && MouseReleasedInRect(static_cast<uint16_t>(e.X1), static_cast<uint16_t>(e.Y1),
                                             static_cast<uint16_t>(e.X2), static_cast<uint16_t>(e.Y2));

  MouseHide();
  Bevel(e, Colour::White, Colour::DarkGrey);
  SetTextJustify(CenterText, CenterText);
  MouseShow();
  WriteText(CaptionX(e), CaptionY(e), e.Caption, Colour::Black);
  return result;
}

void ScreenChanged() {
  DeviceTakeEvents();
  MouseDriverNewScreen();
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

KeyCode PassKey = Key::None;
bool KeysInUse = false;

KeyCode NextPassKey() {
  PassKey = Key::None;
  if (!KeyWaiting()) return PassKey;
  KeyCode key = ReadKey();
  if (key == 0) {
    key = static_cast<KeyCode>(Key::ExtendedKey + ReadKey());
  } else if (key >= 'a' && key <= 'z') {
    key = static_cast<KeyCode>(key - 'a' + 'A');
  }
  PassKey = key;
  return PassKey;
}

bool KeyTaken(KeyCode key) {
  if (PassKey == Key::None || PassKey != key) return false;
  PassKey = Key::None;
  KeysInUse = true;
  return true;
}

bool ButtonChosen(uint8_t id, std::initializer_list<KeyCode> keys) {
  if (ButtonClicked(id)) {
    PassKey = Key::None;
    KeysInUse = false;
    return true;
  }
  for (KeyCode key : keys)
    if (KeyTaken(key)) return true;
  return false;
}

void DropTypedKeys() {
  DeviceTakeEvents();
  KeyboardClear();
  PassKey = Key::None;
}

void ScreenOpened() {
  ScreenChanged();
  DropTypedKeys();
}

void ScreenClosed() {
  DeviceTakeEvents();
  KeyboardScreenClosed();
  PassKey = Key::None;
}

void DrawKeyFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  MouseHide();
  SetColor(colour);
  for (int d = 1; d <= 2; ++d) Rectangle(x1 - d, y1 - d, x2 + d, y2 + d);
  MouseShow();
}

namespace {

void FrameAt(const KeyCursor& cursor, uint8_t colour) {
  const ButtonEntry& e = Entry(static_cast<uint8_t>(cursor.First + cursor.At));
  DrawKeyFrame(e.X1, e.Y1, e.X2, e.Y2, colour);
}

}  // namespace

KeyCursor StartKeyCursor(uint8_t first, uint8_t count, uint8_t start, uint8_t ground) {
  KeyCursor cursor;
  cursor.First = first;
  cursor.Count = count;
  cursor.At = start < count ? start : 0;
  cursor.Ground = ground;
  if (KeysInUse) MoveKeyCursor(cursor, cursor.At);
  return cursor;
}

void MoveKeyCursor(KeyCursor& cursor, uint8_t at) {
  if (cursor.Shown) FrameAt(cursor, cursor.Ground);
  cursor.At = at;
  cursor.Shown = true;
  FrameAt(cursor, KeyFrameColor(cursor.Ground));
}

bool KeyCursorChosen(KeyCursor& cursor) {
  const int last = cursor.Count - 1;
  int at = -1;
  if (KeyTaken(Key::Left) || KeyTaken(Key::Up)) at = cursor.At == 0 ? last : cursor.At - 1;
  else if (KeyTaken(Key::Right) || KeyTaken(Key::Down)) at = cursor.At == last ? 0 : cursor.At + 1;
  else if (KeyTaken(Key::Home)) at = 0;
  else if (KeyTaken(Key::End)) at = last;
  if (at >= 0) {
    MoveKeyCursor(cursor, static_cast<uint8_t>(at));
    return false;
  }
  if (!KeyTaken(Key::Enter) && !KeyTaken(Key::Space)) return false;
  if (cursor.Shown) return true;
  // Nothing is chosen blind: the first Enter shows where the cursor stands.
  MoveKeyCursor(cursor, cursor.At);
  return false;
}
