#include "ui/dialogs.h"

#include <new>
#include <string>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "ui/tones.h"

std::unique_ptr<uint8_t[]> SaveBuffer;
uint16_t SaveSize = 0;

void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool allocate) {
  uint32_t size = ImageSize(x1, y1, x2, y2);
  if (allocate) {
    SaveBuffer.reset();
    // A rectangle whose image does not fit a 16-bit size, or memory that
    // cannot be had, is simply not saved; the dialog then leaves its box behind.
    if (size > 0xFFFF) return;
    SaveSize = static_cast<uint16_t>(size);
    SaveBuffer.reset(new (std::nothrow) uint8_t[SaveSize]);
  }
  if (SaveBuffer == nullptr || size > SaveSize) return;
  MouseHide();
  GetImage(x1, y1, x2, y2, SaveBuffer.get());
  MouseShow();
}

void RestoreArea(int16_t x1, int16_t y1, bool release) {
  if (SaveBuffer != nullptr) {
    MouseHide();
    PutImage(x1, y1, SaveBuffer.get(), CopyPut);
    MouseShow();
  }
  ScreenChanged();
  if (release) SaveBuffer.reset();
}

bool MessageBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view line1,
                std::string_view line2, std::string_view line3, bool saveUnder, uint16_t delay,
                std::string_view caption) {
  ShortString<80> l1 = line1, l2 = line2, l3 = line3;
  ShortString<30> cap = caption;

  PlaySignal(MessageSignal);
  if (saveUnder) SaveArea(x1, y1, x2, y2, true);
  FaceColor = Colour::Red;
  ShowButton(0, x1, y1, x2, y2, "");
  auto left = Offset(x1, 10), right = Offset(x2, -10);
  ShowPanel(0, left, Offset(y1, 8), right, Offset(y1, 28), l1, Colour::LightGrey);
  ShowPanel(0, left, Offset(y1, 36), right, Offset(y1, 56), l2, Colour::LightGrey);
  ShowPanel(0, left, Offset(y1, 64), right, Offset(y1, 84), l3, Colour::LightGrey);
  FaceColor = Colour::LightGrey;

  if (!cap.empty()) {
    MouseWindow(x1, y1, x2, y2);
    MouseMoveTo(Offset(x1, 60), Offset(y1, 100));
    // The width is held in a byte: room for captions of up to 28 characters.
    auto w = static_cast<uint8_t>(TextWidth(cap) + 30);
    auto bx = Offset(x1, ((x2 - x1) - w) / 2);
    ShowButton(0, bx, Offset(y1, 92), Offset(bx, w), Offset(y1, 112), cap);
    ScreenOpened();
    // A closed window ends the wait too, so the program can come to its end.
    PollUntilChosen([] { return ButtonChosen(0, {Key::Enter, Key::Space, Key::Esc}); });
    MouseWindow(WholeScreen);
  } else if (!DeviceQuitRequested()) {
    ScreenOpened();
    // On the way out after a close nobody is left to read a timed notice.
    Delay(delay);
  }

  if (saveUnder) RestoreArea(x1, y1, true);
  // A notice left standing is gone too: the caller draws over it next.
  ScreenClosed();
  return true;
}

bool Confirm(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view question) {
  ShortString<80> q = question;

  SaveArea(x1, y1, x2, y2, true);
  PlaySignal(MessageSignal);
  FaceColor = Colour::Red;
  ShowButton(0, x1, y1, x2, y2, "");
  ShowPanel(0, Offset(x1, 20), Offset(y1, 10), Offset(x2, -20), Offset(y1, 30), Cp437("Bitte bestätigen"),
            Colour::White);
  ShowPanel(0, Offset(x1, 10), Offset(y1, 40), Offset(x2, -10), Offset(y1, 60), q, Colour::LightGrey);
  FaceColor = Colour::LightGrey;
  // Fixed screen positions, whatever the box: every caller uses the same box.
  auto top = Offset(y2, -50), bottom = Offset(y2, -20);
  ShowButton(ConfirmButton::Yes, 200, top, 300, bottom, "Ja");
  ShowButton(ConfirmButton::No, 340, top, 440, bottom, "Nein");
  MouseWindow(x1, y1, x2, y2);
  // Not before: a click made while the signal sounded was made before the box.
  ScreenOpened();

  bool answer = false;
  // A closed window counts as "Nein": nothing is lost on the way out.
  PollUntilChosen([&] {
    answer = ButtonChosen(ConfirmButton::Yes, {'J', Key::Enter});
    return answer || ButtonChosen(ConfirmButton::No, {'N', Key::Esc});
  });

  RestoreArea(x1, y1, true);
  MouseWindow(WholeScreen);
  ScreenClosed();
  return answer;
}

namespace {

struct EntryField {
  int16_t x1, y1, x2, y2;
  int16_t tx, ty;
  uint8_t textColour, fieldColour, cursorColour;
};

void RedrawEntry(const EntryField& f, const Text255& text, int position, int cursorHeight) {
  FillBar(f.x1, f.y1, f.x2, f.y2, SolidFill, f.fieldColour);
  // Left-aligned in every redraw: a press on "OK" sets the justification
  // back to centred when it draws the button again.
  SetTextJustify(LeftText, CenterText);
  WriteText(f.tx, f.ty, text, f.textColour);
  // The cursor bar lies at the bottom of the field under the character at the cursor.
  FillBar(Offset(f.tx, (position - 1) * 8), Offset(f.y2, -cursorHeight),
          Offset(f.tx, position * 8), f.y2, SolidFill, f.cursorColour);
}

}  // namespace

Text255 TextEntry(std::string_view initial, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  uint8_t maxLength, uint8_t textColour, uint8_t fieldColour, uint8_t cursorColour) {
  DeviceReadsText(true);  // a phone shows its keys from here to the end of the entry
  // The caller has drawn the field and its "OK": an Enter or Esc typed, or a
  // click made, before this moment was meant for what stood there before.
  ScreenOpened();
  SetTextJustify(LeftText, CenterText);
  EntryField f{x1, y1, x2, y2, 0, 0, textColour, fieldColour, cursorColour};
  // The field is laid out for 20 characters, centred, whatever maxLength is.
  int32_t w = TextWidth("                    ");
  f.tx = static_cast<int16_t>(int32_t{x1} + ((int32_t{x2} - x1) - w) / 2);
  f.ty = Offset(y1, (y2 - y1) / 2 + 1);

  Text255 text = initial;  // not cut to maxLength: a longer default stays whole
  int position = 1;        // 1-based; from 1 to length + 1
  bool insert = false;     // typing overwrites at first
  int cursorHeight = 1;

  uint8_t key = 0;
  do {
    RedrawEntry(f, text, position, cursorHeight);
    while (!KeyWaiting() && !ButtonClicked(0) && !DeviceQuitRequested()) {
    }
    // A click on "OK" is Enter, unless a key came in meanwhile: the key wins.
    // A closed window ends the entry the same way, with what was typed so
    // far: closing the window is not asking to throw the text away (Esc is).
    key = KeyWaiting() ? ReadKey() : KeyByte::Enter;

    std::string s = text.str();
    int length = static_cast<int>(s.size());
    if (key >= 32) {
      if (!insert) {
        if (position <= maxLength) {
          if (position == length + 1) {
            s += static_cast<char>(key);
          } else {
            s[position - 1] = static_cast<char>(key);
          }
          ++position;
        }
      } else if (length < maxLength) {
        s.insert(s.begin() + (position - 1), static_cast<char>(key));
        ++position;
      }
    } else if (key == KeyByte::Esc) {
      s.assign(1, CancelMark[0]);
    } else if (key == KeyByte::Backspace) {
      if (position > 1) {
        --position;
        s.erase(position - 1, 1);
      }
    } else if (key == 0) {
      switch (ReadKey()) {
        case ScanCode::Home: position = 1; break;
        case ScanCode::End: position = length + 1; break;
        case ScanCode::CtrlEnd: s.clear(); position = 1; break;
        case ScanCode::Left: if (position > 1) --position; break;
        case ScanCode::Right: if (position <= length) ++position; break;
        case ScanCode::Del: if (position <= length) s.erase(position - 1, 1); break;
        case ScanCode::Ins:
          insert = !insert;
          cursorHeight = insert ? 3 : 1;
          break;
        default: break;
      }
    }
    text = s;
  } while (key != KeyByte::Enter && key != KeyByte::Esc);
  DeviceReadsText(false);

  RedrawEntry(f, text, position, cursorHeight);
  SetTextJustify(CenterText, CenterText);
  return text;
}

Text255 AskText(const ScreenRect& box, std::string_view title, std::string_view prompt, std::string_view initial,
                uint8_t maxLength) {
  const int16_t x1 = box.X1, y1 = box.Y1, x2 = box.X2, y2 = box.Y2;
  SaveArea(x1, y1, x2, y2, true);
  FaceColor = Colour::Red;
  ShowButton(0, x1, y1, x2, y2, "");
  FaceColor = Colour::LightGrey;
  ShowPanel(0, Offset(x1, 10), Offset(y1, 10), Offset(x2, -10), Offset(y1, 30), title, Colour::White);
  ShowPanel(0, Offset(x1, 10), Offset(y1, 40), Offset(x2, -10), Offset(y1, 60), prompt, Colour::LightGrey);
  ShowPanel(0, Offset(x1, 10), Offset(y1, 70), Offset(x2, -10), Offset(y1, 90), "", Colour::LightGrey);
  ShowButton(0, Offset(x1, 120), Offset(y1, 100), Offset(x2, -120), Offset(y1, 120), "OK");

  Text255 text = TextEntry(initial, Offset(x1, 12), Offset(y1, 68), Offset(x2, -12), Offset(y1, 88), maxLength,
                           Colour::White, Colour::LightGrey, Colour::Black);
  RestoreArea(x1, y1, true);
  ScreenClosed();
  return text;
}
