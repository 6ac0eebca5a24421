// Modal dialogs drawn over the current screen: a message box, a yes/no
// confirmation and a one-line text entry. The screen under a box is kept in
// the one save-under buffer and put back when the box closes.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/layout.h"
#include "util/short_string.h"

// The one saved screen rectangle, in the image format of GetImage, and its size.
// Only one rectangle can be saved at a time, so dialogs never nest. The buffer
// owns its block: a dialog left by an exception (a test's time limit) leaves
// nothing behind that the next save or the program's end does not free.
extern std::unique_ptr<uint8_t[]> SaveBuffer;
extern uint16_t SaveSize;

// Copies the screen rectangle into SaveBuffer (allocating it first when asked).
void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool allocate);
// Puts the saved image back with its top left corner at (x1, y1) (freeing the
// buffer when asked).
void RestoreArea(int16_t x1, int16_t y1, bool release);

// A red box with three lines (each cut to 80 characters). With a caption (cut to
// 30) it waits for a click on its button, the cursor held inside the box; with
// an empty caption it stays for delay milliseconds. Always returns true.
bool MessageBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view line1,
                std::string_view line2, std::string_view line3, bool saveUnder, uint16_t delay,
                std::string_view caption);
inline bool MessageBox(const ScreenRect& box, std::string_view line1, std::string_view line2,
                       std::string_view line3, bool saveUnder, uint16_t delay, std::string_view caption) {
  return MessageBox(box.X1, box.Y1, box.X2, box.Y2, line1, line2, line3, saveUnder, delay, caption);
}

// The ids of a confirmation's two buttons.
namespace ConfirmButton {
constexpr uint8_t No = 22, Yes = 23;
}  // namespace ConfirmButton

// "Bitte bestätigen" with the question (cut to 80) and "Ja" and "Nein". True for "Ja".
bool Confirm(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view question);
inline bool Confirm(const ScreenRect& box, std::string_view question) {
  return Confirm(box.X1, box.Y1, box.X2, box.Y2, question);
}

// What TextEntry returns when the entry is cancelled with Esc: one character 0.
inline constexpr std::string_view CancelMark{"\0", 1};

// Edits a one-line text in the field (x1, y1)-(x2, y2), typed as code-page-437
// bytes, at most maxLength characters typed in. Enter, or a click on the
// caller's "OK" button under id 0, ends it with the text, and so does a request
// to end the program (the window closed); Esc ends it with CancelMark.
Text255 TextEntry(std::string_view initial, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  uint8_t maxLength, uint8_t textColour, uint8_t fieldColour, uint8_t cursorColour);

// A red box over the screen (at least 121 pixels high) that asks for a line of
// text: the title on a white strip, the prompt, the field and "OK" (id 0) under
// it, the field offering initial. The text typed, or CancelMark; the screen
// under the box is put back.
Text255 AskText(const ScreenRect& box, std::string_view title, std::string_view prompt, std::string_view initial,
                uint8_t maxLength);
