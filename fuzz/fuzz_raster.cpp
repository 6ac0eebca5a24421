// Fuzzes the drawing operations with any int arguments, INT_MIN and INT_MAX
// among them: a sequence of settings and drawings, each checked against what
// raster.h promises. Every operation changes pixels only inside its own
// rectangle (and marks the picture changed when it does); the end points of
// a line, the corners of a rectangle and the four axis points of a circle
// are drawn where they lie on the screen; a bar, a flood fill, a text and an
// image put are exactly the pixels the fill pattern, the 4-connected area,
// the font and the image's planes say; GetImage writes the image format and
// the ImageSize bytes exactly (its buffer has that size, so one byte more is
// caught), and an image made of any bytes is read only within the size its
// header gives. A work bound that breaks shows as a timeout.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/raster.h"

namespace {

// The checks' own loops and branches are not counted as coverage: the
// fuzzer is steered by the game's code, and the checks cost no counters.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_raster: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Images larger than this are not made (a whole 65536 x 65536 one would take 2 GiB).
constexpr uint64_t MaxImageBytes = 1 << 20;

uint8_t Before[ScreenHeight][ScreenWidth];

// What the settings are, as the fuzzer set them.
struct Settings {
  int fillPattern = SolidFill;
  int fillColour = 15;
  uint8_t user[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int horizontal = LeftText, vertical = TopText;
} Set;

int AnyInt(FuzzedDataProvider& in) {
  static constexpr int Edges[] = {INT_MIN, INT_MIN + 1, -65537, -32769, -32768, -32767, -1, 0, 1, 479,
                                  480, 639, 640, 32767, 32768, 65535, 65536, INT_MAX - 1, INT_MAX};
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegralInRange(-40, 680);        // about the screen
    case 1: return in.ConsumeIntegralInRange(-70000, 70000);   // past the 16-bit range
    case 2: return Edges[in.ConsumeIntegralInRange<size_t>(0, std::size(Edges) - 1)];
    default: return in.ConsumeIntegral<int>();
  }
}

UNCOUNTED bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

UNCOUNTED uint8_t FillAt(int x, int y) {
  static constexpr uint8_t Solid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  if (Set.fillPattern == EmptyFill) return 0;
  const uint8_t* rows = Set.fillPattern == UserFill ? Set.user : Solid;
  return ((rows[y & 7] >> (7 - (x & 7))) & 1) ? static_cast<uint8_t>(Set.fillColour) : 0;
}

// Nothing changed outside the rectangle (both corners included), and a change marks the picture.
UNCOUNTED void CheckOnlyIn(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const char* what) {
  bool changed = false;
  for (int y = 0; y < ScreenHeight; ++y) {
    if (std::memcmp(Raster[y], Before[y], ScreenWidth) == 0) continue;
    changed = true;
    if (y < y1 || y > y2) Fail(what);
    for (int x = 0; x < ScreenWidth; ++x)
      if (Raster[y][x] != Before[y][x] && (x < x1 || x > x2)) Fail(what);
  }
  if (changed) Check(RasterDirty, "a change left the picture unmarked");
}

UNCOUNTED void CheckLit(int64_t x, int64_t y, const char* what) {
  if (OnScreen(x, y)) Check(Raster[y][x] == GetColor(), what);
}

// The rectangle's pixels as a function of the old ones.
template <typename F>
UNCOUNTED void CheckRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, F want, const char* what) {
  for (int64_t y = std::max<int64_t>(y1, 0); y <= std::min<int64_t>(y2, ScreenHeight - 1); ++y)
    for (int64_t x = std::max<int64_t>(x1, 0); x <= std::min<int64_t>(x2, ScreenWidth - 1); ++x)
      if (Raster[y][x] != want(static_cast<int>(x), static_cast<int>(y))) Fail(what);
}

int64_t Side(int a, int b) { return std::min<int64_t>(std::abs(int64_t{b} - a) + 1, 65536); }
uint64_t BytesFor(int64_t w, int64_t h) { return 4 + static_cast<uint64_t>(h) * 4 * static_cast<uint64_t>((w + 7) / 8) + 2; }

// The colour of image pixel (column, row) from its four planes.
UNCOUNTED int ImagePixel(const uint8_t* image, int64_t column, int64_t row) {
  const int64_t w = (image[0] | image[1] << 8) + 1;
  const size_t bpr = static_cast<size_t>((w + 7) / 8);
  const uint8_t* planes = image + 4 + static_cast<size_t>(row) * 4 * bpr;
  const size_t byte = static_cast<size_t>(column / 8);
  const int bit = 7 - static_cast<int>(column % 8);
  int colour = 0;
  for (int plane = 3; plane >= 0; --plane) colour |= ((planes[(3 - plane) * bpr + byte] >> bit) & 1) << plane;
  return colour;
}

void CheckPut(int x, int y, const uint8_t* image, int operation) {
  const int64_t w = (image[0] | image[1] << 8) + 1, h = (image[2] | image[3] << 8) + 1;
  RasterDirty = false;
  PutImage(x, y, image, operation);
  CheckOnlyIn(x, y, int64_t{x} + w - 1, int64_t{y} + h - 1, "PutImage drew outside its image");
  if (operation < CopyPut || operation > NotPut) return;
  CheckRect(x, y, int64_t{x} + w - 1, int64_t{y} + h - 1, [&](int px, int py) {
    const int c = ImagePixel(image, px - int64_t{x}, py - int64_t{y}), old = Before[py][px];
    switch (operation) {
      case XorPut: return old ^ c;
      case OrPut: return old | c;
      case AndPut: return old & c;
      case NotPut: return ~c & 15;
      default: return c;
    }
  }, "PutImage drew other pixels than its image's");
}

void Text(FuzzedDataProvider& in) {
  const int x = AnyInt(in), y = AnyInt(in);
  const std::string text = in.ConsumeRandomLengthString(40);
  const int64_t w = 8 * static_cast<int64_t>(text.size());
  Check(TextWidth(text) == w && TextHeight(text) == 8, "TextWidth or TextHeight");
  int64_t left = x, top = y;
  if (Set.horizontal == CenterText) left -= w / 2;
  else if (Set.horizontal == RightText) left -= w;
  if (Set.vertical == CenterText) top -= 4;
  else if (Set.vertical == BottomText) top -= 7;
  RasterDirty = false;
  OutTextXY(x, y, text);
  CheckOnlyIn(left, top, left + w - 1, top + 7, "OutTextXY drew outside its text");
  CheckRect(left, top, left + w - 1, top + 7, [&](int px, int py) {
    const int64_t column = px - left, row = py - top;
    const auto c = static_cast<unsigned char>(text[static_cast<size_t>(column / 8)]);
    return ((Font8x8[c][row] >> (7 - column % 8)) & 1) ? GetColor() : Before[py][px];
  }, "OutTextXY drew other pixels than the font's");
}

// The 4-connected area of pixels not of the border colour, found afresh and filled.
UNCOUNTED void FillAfresh(int x, int y, int border, uint8_t (&want)[ScreenHeight][ScreenWidth]) {
  std::memcpy(want, Before, sizeof want);
  const int b = border & 15;
  if (OnScreen(x, y) && Before[y][x] != b) {
    static std::vector<uint8_t> seen;
    seen.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight, 0);
    std::vector<std::pair<int, int>> todo{{x, y}};
    seen[static_cast<size_t>(y) * ScreenWidth + x] = 1;
    while (!todo.empty()) {
      auto [px, py] = todo.back();
      todo.pop_back();
      want[py][px] = FillAt(px, py);
      const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
      for (auto [nx, ny] : next) {
        if (!OnScreen(nx, ny) || Before[ny][nx] == b) continue;
        auto& s = seen[static_cast<size_t>(ny) * ScreenWidth + nx];
        if (!s) s = 1, todo.emplace_back(nx, ny);
      }
    }
  }
}

void Fill(int x, int y, int border) {
  RasterDirty = false;
  FloodFill(x, y, border);
  static uint8_t want[ScreenHeight][ScreenWidth];
  FillAfresh(x, y, border, want);
  Check(std::memcmp(want, Raster, sizeof want) == 0, "FloodFill filled another area");
  if (std::memcmp(want, Before, sizeof want) != 0) Check(RasterDirty, "a fill left the picture unmarked");
}

// The image holds the screen's pixels from (left, top) on, 0 off the screen.
UNCOUNTED void CheckImageOf(const uint8_t* image, int64_t left, int64_t top, int64_t w, int64_t h) {
  for (int64_t r = 0; r < h; ++r)
    for (int64_t c = 0; c < w; ++c) {
      const int64_t x = left + c, y = top + r;
      const int want = OnScreen(x, y) ? Before[y][x] : 0;
      if (ImagePixel(image, c, r) != want) Fail("GetImage read other pixels");
    }
}

void GetAndPut(FuzzedDataProvider& in) {
  const int x1 = AnyInt(in), y1 = AnyInt(in), x2 = AnyInt(in), y2 = AnyInt(in);
  const int64_t w = Side(x1, x2), h = Side(y1, y2);
  const uint64_t size = ImageSize(x1, y1, x2, y2);
  Check(size == BytesFor(w, h), "ImageSize");
  if (size > MaxImageBytes) return;
  std::unique_ptr<uint8_t[]> image(new uint8_t[size]);
  std::memset(image.get(), 0xA5, size);
  GetImage(x1, y1, x2, y2, image.get());
  Check(RasterDirty == false && std::memcmp(Raster, Before, sizeof Before) == 0, "GetImage changed the screen");
  Check((image[0] | image[1] << 8) == w - 1 && (image[2] | image[3] << 8) == h - 1, "GetImage's header");
  Check(image[size - 2] == 0 && image[size - 1] == 0, "GetImage's last two bytes");
  const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  CheckImageOf(image.get(), left, top, w, h);
  // Back where it came from, it changes nothing; elsewhere it is the image.
  const bool home = in.ConsumeBool();
  const int px = home ? static_cast<int>(left) : AnyInt(in), py = home ? static_cast<int>(top) : AnyInt(in);
  if (home) {
    PutImage(px, py, image.get(), CopyPut);
    Check(std::memcmp(Raster, Before, sizeof Before) == 0, "an image put back changed the screen");
  } else {
    CheckPut(px, py, image.get(), in.ConsumeIntegralInRange(-1, 5));
  }
}

// An image of any bytes: its header from the input, its planes too.
void PutMade(FuzzedDataProvider& in) {
  int64_t w = in.ConsumeIntegral<uint16_t>() + 1, h = in.ConsumeIntegral<uint16_t>() + 1;
  if (BytesFor(w, h) > MaxImageBytes) h = std::max<int64_t>(1, static_cast<int64_t>((MaxImageBytes - 6) / (4 * static_cast<uint64_t>((w + 7) / 8))));
  const size_t size = static_cast<size_t>(BytesFor(w, h));
  std::unique_ptr<uint8_t[]> image(new uint8_t[size]);
  std::memset(image.get(), 0, size);
  image[0] = static_cast<uint8_t>((w - 1) & 0xFF), image[1] = static_cast<uint8_t>((w - 1) >> 8);
  image[2] = static_cast<uint8_t>((h - 1) & 0xFF), image[3] = static_cast<uint8_t>((h - 1) >> 8);
  const std::vector<uint8_t> planes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, size - 4));
  std::copy(planes.begin(), planes.end(), image.get() + 4);
  const int x = AnyInt(in), y = AnyInt(in);
  CheckPut(x, y, image.get(), in.ConsumeIntegralInRange(-1, 5));
}

// The start picture: black, blocks, or stripes, so that fills meet borders.
UNCOUNTED void Paint(int picture) {
  static uint8_t pictures[3][ScreenHeight][ScreenWidth];
  static bool made = false;
  if (!made) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        pictures[0][y][x] = 0;
        pictures[1][y][x] = static_cast<uint8_t>((x / 37 + y / 23) % 16);
        pictures[2][y][x] = static_cast<uint8_t>((x * y) % 7);
      }
    made = true;
  }
  std::memcpy(Raster, pictures[picture], sizeof Raster);
}

UNCOUNTED void CheckColours() {
  uint64_t high = 0;
  for (size_t i = 0; i < sizeof Raster; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, &Raster[0][0] + i, 8);
    high |= eight & 0xF0F0F0F0F0F0F0F0u;
  }
  Check(high == 0, "a pixel outside the 16 colours");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  ResetGraphicsState();
  Set = Settings{};
  Paint(in.ConsumeIntegralInRange(0, 2));

  int fills = 0;
  for (int step = 0; step < 48 && in.remaining_bytes() > 0; ++step) {
    std::memcpy(Before, Raster, sizeof Before);
    RasterDirty = false;
    switch (in.ConsumeIntegralInRange(0, 12)) {
      case 0: {
        SetColor(AnyInt(in));
        Check(GetColor() >= 0 && GetColor() <= 15, "GetColor outside 0..15");
        break;
      }
      case 1: {
        const int pattern = in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 13) : AnyInt(in), colour = AnyInt(in);
        SetFillStyle(pattern, colour);
        Set.fillPattern = pattern, Set.fillColour = colour & 15;
        break;
      }
      case 2: {
        uint8_t pattern[8];
        for (auto& row : pattern) row = in.ConsumeIntegral<uint8_t>();
        const int colour = AnyInt(in);
        SetFillPattern(pattern, colour);
        std::copy(pattern, pattern + 8, Set.user);
        Set.fillPattern = UserFill, Set.fillColour = colour & 15;
        break;
      }
      case 3: {
        Set.horizontal = in.ConsumeIntegralInRange(0, 2);
        Set.vertical = in.ConsumeIntegralInRange(0, 2);
        SetTextJustify(Set.horizontal, Set.vertical);
        break;
      }
      case 4: {
        const int x = AnyInt(in), y = AnyInt(in), colour = AnyInt(in);
        PutPixel(x, y, colour);
        CheckOnlyIn(x, y, x, y, "PutPixel drew elsewhere");
        if (OnScreen(x, y)) Check(Raster[y][x] == (colour & 15) && GetPixel(x, y) == (colour & 15), "PutPixel");
        else Check(GetPixel(x, y) == 0, "GetPixel off the screen");
        break;
      }
      case 5: {
        const int x1 = AnyInt(in), y1 = AnyInt(in), x2 = AnyInt(in), y2 = AnyInt(in);
        Line(x1, y1, x2, y2);
        CheckOnlyIn(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), "Line drew outside its box");
        CheckLit(x1, y1, "Line left out its first end");
        CheckLit(x2, y2, "Line left out its last end");
        break;
      }
      case 6: {
        const int x1 = AnyInt(in), y1 = AnyInt(in), x2 = AnyInt(in), y2 = AnyInt(in);
        Rectangle(x1, y1, x2, y2);
        CheckOnlyIn(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), "Rectangle drew outside");
        for (auto [x, y] : {std::pair{x1, y1}, {x1, y2}, {x2, y1}, {x2, y2}}) CheckLit(x, y, "Rectangle left out a corner");
        break;
      }
      case 7: {
        const int x = AnyInt(in), y = AnyInt(in), r = in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 800) : AnyInt(in);
        Circle(x, y, r);
        if (r < 0) {
          Check(std::memcmp(Raster, Before, sizeof Before) == 0, "a circle of negative radius drew");
          break;
        }
        const int64_t cx = x, cy = y, rr = r;
        CheckOnlyIn(cx - rr, cy - rr, cx + rr, cy + rr, "Circle drew outside its box");
        CheckLit(cx + rr, cy, "Circle left out an axis point");
        CheckLit(cx - rr, cy, "Circle left out an axis point");
        CheckLit(cx, cy + rr, "Circle left out an axis point");
        CheckLit(cx, cy - rr, "Circle left out an axis point");
        break;
      }
      case 8: {
        const int x1 = AnyInt(in), y1 = AnyInt(in), x2 = AnyInt(in), y2 = AnyInt(in);
        Bar(x1, y1, x2, y2);
        const int64_t l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2), b = std::max(y1, y2);
        CheckOnlyIn(l, t, r, b, "Bar drew outside");
        CheckRect(l, t, r, b, FillAt, "Bar's pixels are not its fill's");
        break;
      }
      case 9: {
        // A fill may cover the whole screen; a few per input keep the runs quick.
        if (++fills > 3) break;
        const int x = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, ScreenWidth - 1) : AnyInt(in);
        const int y = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, ScreenHeight - 1) : AnyInt(in);
        Fill(x, y, AnyInt(in));
        break;
      }
      case 10: Text(in); break;
      case 11: GetAndPut(in); break;
      default: PutMade(in); break;
    }
  }
  CheckColours();
  return 0;
}
