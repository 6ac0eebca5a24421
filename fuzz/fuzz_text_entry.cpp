// Fuzzes the text entry with any default text, any maxLength, any colours, a
// field anywhere on the screen (corners in any order) and any sequence of
// keys, ordinary and extended, ended by the window's close or a click on
// "OK". The result must be what the table of keys makes of the default text;
// the entry must end within its keys' time; afterwards the field shows the
// text and the cursor bar, nothing changed in the rows beyond the field, the
// cursor is shown as before and text is centred again.
//
// Input: maxLength, flags (bit 0: a field of its own instead of the name
// entry's, bit 1: ended by "OK" instead of the close), three colours, with
// bit 0 four coordinates of two bytes each, the default's length and bytes,
// then the keys: 0 and a code is an extended key, any other byte a key.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"

namespace {

// The checks' own loops and branches are not counted as coverage: the
// fuzzer is steered by the game's code, and the checks cost no counters.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_text_entry: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

struct TypedKey {
  uint8_t code;
  bool extended;
};

// The entry by its table of keys: the result, and where the cursor bar
// stands at the end. Running out of keys is the close (or the "OK" click):
// the text as it stands.
struct Outcome {
  std::string text;
  size_t position = 1;
  int cursorHeight = 1;
};

UNCOUNTED Outcome Model(std::string text, uint8_t maxLength, const std::vector<TypedKey>& keys) {
  if (text.size() > 255) text.resize(255);
  size_t position = 1;
  bool insert = false;
  for (const TypedKey& k : keys) {
    const size_t length = text.size();
    if (k.extended) {
      switch (k.code) {
        case 71: position = 1; break;
        case 79: position = length + 1; break;
        case 117: text.clear(); position = 1; break;
        case 75: if (position > 1) --position; break;
        case 77: if (position <= length) ++position; break;
        case 83: if (position <= length) text.erase(position - 1, 1); break;
        case 82: insert = !insert; break;
        default: break;
      }
    } else if (k.code >= 32) {
      if (!insert && position <= maxLength) {
        if (position == length + 1) text += static_cast<char>(k.code);
        else text[position - 1] = static_cast<char>(k.code);
        ++position;
      } else if (insert && length < maxLength) {
        text.insert(position - 1, 1, static_cast<char>(k.code));
        ++position;
      }
    } else if (k.code == 13) {
      break;
    } else if (k.code == 27) {
      text = std::string(CancelMark);
      break;
    } else if (k.code == 8 && position > 1) {
      --position;
      text.erase(position - 1, 1);
    }
  }
  return {text, position, insert ? 3 : 1};
}

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int Word() { return Byte() | Byte() << 8; }
};

UNCOUNTED bool Inside(int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); }

using Picture = uint8_t[ScreenHeight][ScreenWidth];
UNCOUNTED const Picture& BusyPicture() {
  static Picture picture;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) picture[y][x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  return picture;
}

// The last picture of the field: its colour, the text from tx on, the cursor
// bar; and nothing drawn in the rows beyond the field, the text and the
// cursor bar, but for "OK" shown pressed when it was clicked.
constexpr int OkX1 = 270, OkY1 = 280, OkX2 = 370, OkY2 = 300;

UNCOUNTED void CheckField(const Outcome& want, int x1, int y1, int x2, int y2, uint8_t textColour,
                          uint8_t fieldColour, uint8_t cursorColour, bool clicked,
                          const Picture& before) {
  const std::string& text = want.text;
  const size_t position = want.position;
  const int height = want.cursorHeight;
  const int tx = static_cast<int16_t>(x1 + ((x2 - x1) - 160) / 2);
  const int ty = static_cast<int16_t>(y1 + (y2 - y1) / 2 + 1);
  const int cx1 = tx + static_cast<int>(position - 1) * 8, cx2 = tx + static_cast<int>(position) * 8;
  for (int y = std::max(std::min(y1, y2), 0); y <= std::min(std::max(y1, y2), ScreenHeight - 1); ++y)
    for (int x = std::max(std::min(x1, x2), 0); x <= std::min(std::max(x1, x2), ScreenWidth - 1); ++x) {
      int colour = fieldColour & 15;
      const int row = y - (ty - 4), column = x - tx;
      if (row >= 0 && row < 8 && column >= 0 && column < 8 * static_cast<int>(text.size())) {
        const auto c = static_cast<unsigned char>(text[static_cast<size_t>(column / 8)]);
        if ((Font8x8[c][row] >> (7 - column % 8)) & 1) colour = textColour & 15;
      }
      if (Inside(x, cx1, cx2) && Inside(y, y2 - height, y2)) colour = cursorColour & 15;
      if (Raster[y][x] != colour) {
        std::fprintf(stderr, "pixel (%d, %d) is %d, not %d\n", x, y, Raster[y][x], colour);
        Fail("the field does not show the text and the cursor");
      }
    }
  const int top = std::min({y1, y2, ty - 4, y2 - 3}), bottom = std::max({y1, y2, ty + 3});
  for (int y = 0; y < ScreenHeight; ++y) {
    if ((y >= top && y <= bottom) || std::memcmp(Raster[y], before[y], ScreenWidth) == 0) continue;
    for (int x = 0; x < ScreenWidth; ++x)
      if (Raster[y][x] != before[y][x] && !(clicked && x >= OkX1 && x <= OkX2 && y >= OkY1 && y <= OkY2))
        Fail("a row beyond the field changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const uint8_t maxLength = in.Byte();
  const uint8_t flags = in.Byte();
  const uint8_t textColour = in.Byte(), fieldColour = in.Byte(), cursorColour = in.Byte();
  int x1 = 162, y1 = 248, x2 = 478, y2 = 268;  // the name entry's field
  if (flags & 1) {
    x1 = in.Word() % ScreenWidth;
    y1 = in.Word() % ScreenHeight;
    x2 = in.Word() % ScreenWidth;
    y2 = in.Word() % ScreenHeight;
  }
  const size_t defaultLength = in.Byte();
  std::string initial;
  while (initial.size() < defaultLength && in.at < in.size) initial += static_cast<char>(in.Byte());
  std::vector<TypedKey> keys;
  while (in.at < in.size) {
    const uint8_t b = in.Byte();
    if (b != 0) keys.push_back({b, false});
    else if (in.at < in.size) keys.push_back({in.Byte(), true});
  }

  bench::Reset();
  SetTextJustify(CenterText, CenterText);
  FaceColor = 7;
  MouseShow();
  // A busy picture, so that every pixel drawn shows.
  static const auto& busy = BusyPicture();
  std::memcpy(Raster, busy, sizeof Raster);
  ShowButton(0, OkX1, OkY1, OkX2, OkY2, "OK");
  static Picture before;
  std::memcpy(before, Raster, sizeof Raster);

  // Keys 5 ms apart, as a quick typist's; then the close or the click.
  uint64_t t = 10;
  for (const TypedKey& k : keys) {
    if (k.extended) bench::ExtendedKeyAt(t, k.code);
    else bench::KeysAt(t, std::string(1, static_cast<char>(k.code)));
    t += 5;
  }
  if (flags & 2) bench::ClickAt(t + 10, (OkX1 + OkX2) / 2, (OkY1 + OkY2) / 2);
  else bench::RequestQuitAt(t + 10);
  bench::SetTimeLimit(t + 2000);
  const int shown = MouseShowCounter();

  Text255 got;
  try {
    got = TextEntry(initial, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                    static_cast<int16_t>(y2), maxLength, textColour, fieldColour, cursorColour);
  } catch (const bench::TimeLimit&) {
    Fail("the entry did not end");
  }
  const Outcome want = Model(initial, maxLength, keys);
  Check(got.str() == want.text, "the entry gave another text");
  Check(MouseShowCounter() == shown, "the cursor's show counter changed");
  Check(FaceColor == 7, "FaceColor changed");

  CheckField(want, x1, y1, x2, y2, textColour, fieldColour, cursorColour, (flags & 2) != 0, before);

  // Text is centred again: an "X" drawn at a point stands round it.
  ClearDevice();
  SetColor(15);
  OutTextXY(320, 240, "X");
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      Check(GetPixel(316 + column, 236 + row) == (((Font8x8[static_cast<unsigned char>('X')][row] >> (7 - column)) & 1) ? 15 : 0),
            "text is not centred again");
  return 0;
}
