// The button table: every clickable or drawn rectangle of the game, stored
// under an id 0..40, drawn raised or sunken with a one-pixel bevel, and polled
// for a click. Also the two plain drawing operations every screen uses.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/device.h"
#include "platform/key_codes.h"
#include "platform/palette.h"
#include "ui/layout.h"
#include "util/short_string.h"

struct ButtonEntry {
  int16_t X1 = 0;  // left edge
  int16_t Y1 = 0;  // top edge
  int16_t X2 = 0;  // right edge, included
  int16_t Y2 = 0;  // bottom edge, included
  ShortString<80> Caption;
};

// Id 0 is the scratch id (frames, cells, dialog buttons); 1..40 belong to the screens.
constexpr int ButtonCount = 41;
extern ButtonEntry ButtonTable[ButtonCount];

// Stores the entry (caption cut to 80 characters) and draws it raised in
// FaceColor (rules/game_state.h).
void ShowButton(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption);
inline void ShowButton(uint8_t id, const ScreenRect& r, std::string_view caption) {
  ShowButton(id, r.X1, r.Y1, r.X2, r.Y2, caption);
}
// Stores the entry and draws it sunken in colour; FaceColor is unchanged afterwards.
void ShowPanel(uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view caption,
               uint8_t colour);
inline void ShowPanel(uint8_t id, const ScreenRect& r, std::string_view caption, uint8_t colour) {
  ShowPanel(id, r.X1, r.Y1, r.X2, r.Y2, caption, colour);
}
// True when the left button was pressed inside the entry's rectangle and
// released inside it. Shows the press and waits for the release.
bool ButtonClicked(uint8_t id);

// What lies under the pointer changed as a whole: a dialog, a page or a panel
// has just been drawn, or taken away again. A press made before it (held,
// remembered, or the rest of a double click begun before; also one the
// window system has delivered and no poll has read yet) never counts for
// what is there now. Every screen calls it once it stands, and again when it
// is gone. Keys are not tied to a place: DropTypedKeys drops them where a
// dialog or screen opens, ScreenClosed where it goes away.
void ScreenChanged();

// A filled rectangle without outline, both corners included.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t pattern, uint8_t colour);
// Text at a point with the current justification (normally centred on it);
// the drawing colour stays set to colour.
void WriteText(int16_t x, int16_t y, std::string_view text, uint8_t colour);

// --- Keys beside the clicks ---------------------------------------------------
// A screen polls its keys where it polls its clicks: each pass of its loop
// first takes at most one key (NextPassKey), then asks each button whether it
// was clicked or one of its keys is the pass's key (ButtonChosen). A key that
// nothing took in its pass is gone.

// A key as the game reads it: a code-page-437 character (letters as
// capitals), or ExtendedKey plus the code of an extended key.
using KeyCode = uint16_t;
namespace Key {
constexpr KeyCode None = 0;
constexpr KeyCode ExtendedKey = 256;
constexpr KeyCode Backspace = KeyByte::Backspace, Enter = KeyByte::Enter, Esc = KeyByte::Esc,
                  Space = KeyByte::Space;
constexpr KeyCode F1 = ExtendedKey + ScanCode::F1, Home = ExtendedKey + ScanCode::Home,
                  Up = ExtendedKey + ScanCode::Up, PageUp = ExtendedKey + ScanCode::PageUp,
                  Left = ExtendedKey + ScanCode::Left, Right = ExtendedKey + ScanCode::Right,
                  End = ExtendedKey + ScanCode::End, Down = ExtendedKey + ScanCode::Down,
                  PageDown = ExtendedKey + ScanCode::PageDown, Del = ExtendedKey + ScanCode::Del;
}  // namespace Key

// The key of the pass; Key::None when none came or a button took it.
extern KeyCode PassKey;
// Whether the last command came from a key rather than a click: a key cursor
// of a screen opened by a key shows at once.
extern bool KeysInUse;

// Begins a pass: PassKey := the next key typed, or Key::None. Never waits.
KeyCode NextPassKey();
// Whether the pass's key is key; if so it is taken.
bool KeyTaken(KeyCode key);
// A click on the button (ButtonClicked), or one of its keys as the pass's key.
// A click takes the pass's key too, so that one pass acts on one thing.
bool ButtonChosen(uint8_t id, std::initializer_list<KeyCode> keys);
// A dialog or screen has been drawn: the keys typed before it do not count
// for it, those the window system has delivered and no poll has read yet
// included.
void DropTypedKeys();
// A dialog or screen has gone away (the main screen or the one under it is
// back): the keys typed on it go with it, and so does a second press of a
// key soon after (KeyRepeatMs), such as the rest of a double press of the
// key that closed it. Called where it closes, before anything that follows
// it, so that keys typed while the game is busy afterwards (a set that a
// hint brings, with its strikes) act on the screen that is back.
void ScreenClosed();

// The opening of a modal screen, drawn whole: ScreenChanged, and the keys
// typed before it stood dropped.
void ScreenOpened();
// The modal loop: passes, each with its key read (NextPassKey), until
// chosen() says a choice was made (true), or the window is closed (false).
// A pass that finds the window closed still asks chosen() first, so a click
// or key that came with the close is taken as chosen() decides; a screen for
// which the close is an answer of its own says so in chosen().
template <typename Chosen>
bool PollUntilChosen(Chosen chosen) {
  while (true) {
    NextPassKey();
    if (chosen()) return true;
    if (DeviceQuitRequested()) return false;
  }
}

// A frame two pixels wide just outside the rectangle, in colour; drawn in
// the colour of the ground under it, it is wiped again.
void DrawKeyFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// The colour of a key cursor's frame on a ground: light red on the grey of
// the panels, yellow on the red of the menus and the hint panel.
constexpr uint8_t KeyFrameColor(uint8_t ground) {
  return ground == Colour::Red ? Colour::Yellow : Colour::LightRed;
}

// A keyboard cursor over a run of buttons, ids First .. First + Count - 1 in
// the order they stand: a frame round the button At, shown once a key has
// moved it (at once on a screen opened by a key).
struct KeyCursor {
  uint8_t First = 0;
  uint8_t Count = 1;
  uint8_t At = 0;      // 0 .. Count - 1
  uint8_t Ground = Colour::LightGrey;  // the colour the frame stands on
  bool Shown = false;
};
// A cursor on the buttons just drawn, at start (out of range: the first).
KeyCursor StartKeyCursor(uint8_t first, uint8_t count, uint8_t start, uint8_t ground);
// Moves the cursor by the pass's key: Left and Up back, Right and Down on,
// round at the ends; Home and End to the ends. True when Enter or Space chose
// the button at the cursor; while the frame is not shown they only show it.
bool KeyCursorChosen(KeyCursor& cursor);
// Puts the frame on the button at cursor.At (shown from now on).
void MoveKeyCursor(KeyCursor& cursor, uint8_t at);
