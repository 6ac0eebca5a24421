// Reading the screen the way a person would: "this text in this colour is
// centred on this point", "this rectangle is a raised button". The readings are
// made from the font and the bevel rules themselves, not by drawing again, so a
// wrong pixel in the drawing code shows up as a wrong pixel here.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "tests/test_pictures.h"
#include "ui/mouse.h"

namespace screen_reading {

// Where text drawn at (x, y) has its top left pixel: centred in both
// directions, or (leftAligned) starting at x and centred vertically.
inline void TextOrigin(int x, int y, std::string_view text, bool leftAligned, int& left, int& top) {
  int width = 8 * static_cast<int>(text.size());
  left = leftAligned ? x : x - width / 2;
  top = y - 4;
}

// Whether the font lights pixel (px, py) when text is drawn at (x, y).
inline bool TextLights(int x, int y, std::string_view text, bool leftAligned, int px, int py) {
  int left, top;
  TextOrigin(x, y, text, leftAligned, left, top);
  int row = py - top, dx = px - left;
  if (row < 0 || row > 7 || dx < 0 || dx >= 8 * static_cast<int>(text.size())) return false;
  auto c = static_cast<unsigned char>(text[static_cast<size_t>(dx / 8)]);
  return (Font8x8[c][row] >> (7 - dx % 8)) & 1;
}

inline std::string Where(int x, int y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

// Every pixel the font lights for text at (x, y) has colour, and there is one.
inline ::testing::AssertionResult TextAt(int x, int y, std::string_view text, int colour,
                                         bool leftAligned = false) {
  int left, top, lit = 0;
  TextOrigin(x, y, text, leftAligned, left, top);
  for (int py = top; py < top + 8; ++py)
    for (int px = left; px < left + 8 * static_cast<int>(text.size()); ++px) {
      if (px < 0 || px >= ScreenWidth || py < 0 || py >= ScreenHeight) continue;
      if (!TextLights(x, y, text, leftAligned, px, py)) continue;
      ++lit;
      if (GetPixel(px, py) != colour)
        return ::testing::AssertionFailure() << "text \"" << text << "\" at " << Where(x, y) << ": pixel "
                                             << Where(px, py) << " is " << GetPixel(px, py) << ", not "
                                             << colour;
    }
  if (lit == 0) return ::testing::AssertionFailure() << "text \"" << text << "\" lights no pixel on screen";
  return ::testing::AssertionSuccess();
}

inline int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
  return n;
}

inline ::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) != colour)
        return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " is " << GetPixel(x, y) << ", not "
                                             << colour;
  return ::testing::AssertionSuccess();
}

// The looks of a bevelled rectangle. Pressed is a raised button held down:
// its caption turned white, then its bevel lines turned round over it.
enum class Look { Raised, Sunken, Pressed };

// What the rectangle (x1, y1)-(x2, y2) should show, pixel for pixel, inside and
// on its edges; the caption sits one pixel below the true centre.
class ExpectedButton {
 public:
  ExpectedButton(int x1, int y1, int x2, int y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    pixels_.assign(static_cast<size_t>((x2 - x1 + 1) * (y2 - y1 + 1)), 0);
  }
  void Fill(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) At(x, y) = colour;
  }
  void Bevel(int topLeft, int bottomRight) {
    Fill(x1_ + 1, y1_ + 1, x2_ - 1, y1_ + 1, topLeft);
    Fill(x1_ + 1, y1_ + 1, x1_ + 1, y2_ - 1, topLeft);
    Fill(x1_ + 1, y2_ - 1, x2_ - 1, y2_ - 1, bottomRight);
    Fill(x2_ - 1, y1_ + 1, x2_ - 1, y2_ - 1, bottomRight);
  }
  void Caption(std::string_view text, int colour) {
    int cx = x1_ + (x2_ - x1_) / 2, cy = y1_ + (y2_ - y1_) / 2 + 1;
    for (int y = y1_; y <= y2_; ++y)
      for (int x = x1_; x <= x2_; ++x)
        if (TextLights(cx, cy, text, false, x, y)) At(x, y) = colour;
  }
  ::testing::AssertionResult Matches() const {
    for (int y = y1_; y <= y2_; ++y)
      for (int x = x1_; x <= x2_; ++x) {
        int want = pixels_[Index(x, y)];
        if (GetPixel(x, y) != want)
          return ::testing::AssertionFailure() << "rectangle " << Where(x1_, y1_) << "-" << Where(x2_, y2_)
                                               << ": pixel " << Where(x, y) << " is " << GetPixel(x, y)
                                               << ", not " << want;
      }
    return ::testing::AssertionSuccess();
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>((y - y1_) * (x2_ - x1_ + 1) + (x - x1_)); }
  int& At(int x, int y) { return pixels_[Index(x, y)]; }
  int x1_, y1_, x2_, y2_;
  std::vector<int> pixels_;
};

// The rectangle shows a button in the given look: outline 8, the bevel (white
// top and left when raised, dark when sunken or pressed), the face colour and
// the caption (black, white while pressed).
inline ::testing::AssertionResult ButtonShown(Look look, int x1, int y1, int x2, int y2, int face,
                                             std::string_view caption = "") {
  ExpectedButton e(x1, y1, x2, y2);
  e.Fill(x1, y1, x2, y2, 8);
  e.Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, face);
  e.Bevel(look == Look::Sunken ? 8 : 15, look == Look::Sunken ? 15 : 8);
  e.Caption(caption, 0);
  if (look == Look::Pressed) {
    e.Caption(caption, 15);
    e.Bevel(8, 15);
  }
  return e.Matches();
}

inline ::testing::AssertionResult RaisedButton(int x1, int y1, int x2, int y2, int face,
                                              std::string_view caption = "") {
  return ButtonShown(Look::Raised, x1, y1, x2, y2, face, caption);
}

inline ::testing::AssertionResult SunkenPanel(int x1, int y1, int x2, int y2, int colour,
                                             std::string_view caption = "") {
  return ButtonShown(Look::Sunken, x1, y1, x2, y2, colour, caption);
}

// Only the outline and the bevel lines, whatever is inside.
inline ::testing::AssertionResult BevelShown(bool raised, int x1, int y1, int x2, int y2) {
  int light = raised ? 15 : 8, dark = raised ? 8 : 15;
  auto check = [&](int x, int y, int want) -> ::testing::AssertionResult {
    if (GetPixel(x, y) != want)
      return ::testing::AssertionFailure() << "edge pixel " << Where(x, y) << " is " << GetPixel(x, y)
                                           << ", not " << want;
    return ::testing::AssertionSuccess();
  };
  for (int x = x1; x <= x2; ++x)
    for (int y : {y1, y2})
      if (auto r = check(x, y, 8); !r) return r;
  for (int y = y1; y <= y2; ++y)
    for (int x : {x1, x2})
      if (auto r = check(x, y, 8); !r) return r;
  for (int x = x1 + 1; x <= x2 - 2; ++x)
    if (auto r = check(x, y1 + 1, light); !r) return r;
  for (int y = y1 + 1; y <= y2 - 2; ++y)
    if (auto r = check(x1 + 1, y, light); !r) return r;
  for (int x = x1 + 1; x <= x2 - 1; ++x)
    if (auto r = check(x, y2 - 1, dark); !r) return r;
  for (int y = y1 + 1; y <= y2 - 1; ++y)
    if (auto r = check(x2 - 1, y, dark); !r) return r;
  return ::testing::AssertionSuccess();
}

// A copy of the whole screen, to compare byte for byte later.
inline std::vector<uint8_t> Snapshot() {
  return std::vector<uint8_t>(&Raster[0][0], &Raster[0][0] + ScreenWidth * ScreenHeight);
}

inline ::testing::AssertionResult ScreenIs(const std::vector<uint8_t>& snapshot) {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (Raster[y][x] != snapshot[static_cast<size_t>(y * ScreenWidth + x)])
        return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " is " << int{Raster[y][x]}
                                             << ", was " << int{snapshot[static_cast<size_t>(y * ScreenWidth + x)]};
  return ::testing::AssertionSuccess();
}

// A busy picture that no drawing reproduces by accident.
inline void PaintTestPattern() {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) Raster[y][x] = static_cast<uint8_t>((x / 3 + y * 5 + x * y) % 16);
  RasterDirty = true;
}

// Saves what the current test saw as failed_<suite>_<test>.png among the
// test pictures (call from TearDown).
inline void SaveScreenIfFailed() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info != nullptr && ::testing::Test::HasFailure())
    SavePicture(std::string("failed_") + info->test_suite_name() + "_" + info->name() + ".png");
}

// How many pixels from (x, y) rightwards have colour, up to the screen's edge.
inline int RunLength(int x, int y, int colour) {
  int n = 0;
  while (x + n < ScreenWidth && GetPixel(x + n, y) == colour) ++n;
  return n;
}

// The rectangle shows the checkerboard of alternate pixels: colour where x + y
// is even, black where it is odd (all black for colour 0).
inline ::testing::AssertionResult CheckerboardIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      int want = (x + y) % 2 == 0 ? colour : 0;
      if (GetPixel(x, y) != want)
        return ::testing::AssertionFailure() << "checkerboard pixel " << Where(x, y) << " is " << GetPixel(x, y)
                                             << ", not " << want;
    }
  return ::testing::AssertionSuccess();
}

// The screen shows the image (planar format: width - 1 and height - 1 as
// little-endian words, then per row the bit planes 3, 2, 1, 0) with its top
// left corner at (x, y). Decoded here, not by drawing it again.
inline ::testing::AssertionResult ImageShownAt(int x, int y, const uint8_t* image) {
  int width = (image[0] | image[1] << 8) + 1, height = (image[2] | image[3] << 8) + 1;
  int planeBytes = (width + 7) / 8;
  for (int row = 0; row < height; ++row) {
    const uint8_t* planes = image + 4 + row * 4 * planeBytes;
    for (int col = 0; col < width; ++col) {
      int want = 0;
      for (int p = 0; p < 4; ++p) {
        int bit = (planes[p * planeBytes + col / 8] >> (7 - col % 8)) & 1;
        want |= bit << (3 - p);
      }
      if (GetPixel(x + col, y + row) != want)
        return ::testing::AssertionFailure() << "image pixel " << Where(col, row) << " at "
                                             << Where(x + col, y + row) << " is " << GetPixel(x + col, y + row)
                                             << ", not " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

// Inside the rectangle, text at (x, y) in colour and nothing else: every other
// pixel has the background colour.
inline ::testing::AssertionResult TextAloneIn(int x1, int y1, int x2, int y2, int x, int y, std::string_view text,
                                              int colour, int background) {
  for (int py = y1; py <= y2; ++py)
    for (int px = x1; px <= x2; ++px) {
      int want = TextLights(x, y, text, false, px, py) ? colour : background;
      if (GetPixel(px, py) != want)
        return ::testing::AssertionFailure() << "around \"" << text << "\": pixel " << Where(px, py) << " is "
                                             << GetPixel(px, py) << ", not " << want;
    }
  return ::testing::AssertionSuccess();
}

struct Rect {
  int x1, y1, x2, y2;
};

// The range the cursor is held in: where the pointer is reported when it is
// moved far to the top left and to the bottom right.
inline Rect CursorRange() {
  Rect r{};
  bench::PointerAt(bench::Now(), 0, 0, 0);
  r.x1 = MouseGetX();
  r.y1 = MouseGetY();
  bench::PointerAt(bench::Now(), ScreenWidth - 1, ScreenHeight - 1, 0);
  r.x2 = MouseGetX();
  r.y2 = MouseGetY();
  return r;
}

inline void ExpectCursorHeldIn(const Rect& want) {
  const Rect r = CursorRange();
  EXPECT_EQ(r.x1, want.x1);
  EXPECT_EQ(r.y1, want.y1);
  EXPECT_EQ(r.x2, want.x2);
  EXPECT_EQ(r.y2, want.y2);
}
inline void ExpectCursorHeldIn(int x1, int y1, int x2, int y2) { ExpectCursorHeldIn(Rect{x1, y1, x2, y2}); }

// The screen equals the snapshot everywhere outside the given rectangles.
inline ::testing::AssertionResult ScreenIsExcept(const std::vector<uint8_t>& snapshot, std::vector<Rect> changed) {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      bool skip = false;
      for (const Rect& r : changed) skip = skip || (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2);
      uint8_t was = snapshot[static_cast<size_t>(y * ScreenWidth + x)];
      if (!skip && Raster[y][x] != was)
        return ::testing::AssertionFailure() << "pixel " << Where(x, y) << " is " << int{Raster[y][x]} << ", was "
                                             << int{was};
    }
  return ::testing::AssertionSuccess();
}

}  // namespace screen_reading
