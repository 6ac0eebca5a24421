#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/font.h"

uint8_t Raster[ScreenHeight][ScreenWidth];
bool RasterDirty = true;

namespace {

int CurrentColour = 15;
int FillPattern = SolidFill;
int FillColour = 15;
uint8_t UserPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
int JustifyH = LeftText;
int JustifyV = TopText;

constexpr uint8_t SolidRows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t EmptyRows[8] = {0, 0, 0, 0, 0, 0, 0, 0};

bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void Plot(int64_t x, int64_t y, int colour) {
  if (OnScreen(x, y)) Raster[y][x] = static_cast<uint8_t>(colour & 15);
}

const uint8_t* PatternRows() {
  switch (FillPattern) {
    case EmptyFill: return EmptyRows;
    case UserFill: return UserPattern;
    default: return SolidRows;
  }
}

// The fill colour of a pixel: the pattern is anchored to screen coordinates.
uint8_t FillAt(const uint8_t* rows, int x, int y) {
  bool set = (rows[y & 7] >> (7 - (x & 7))) & 1;
  return set ? static_cast<uint8_t>(FillColour & 15) : 0;
}

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void ResetGraphicsState() {
  CurrentColour = 15;
  FillPattern = SolidFill;
  FillColour = 15;
  std::fill(std::begin(UserPattern), std::end(UserPattern), 0xFF);
  JustifyH = LeftText;
  JustifyV = TopText;
  ClearDevice();
}

void ClearDevice() {
  for (auto& row : Raster) std::fill(std::begin(row), std::end(row), 0);
  RasterDirty = true;
}

void SetColor(int colour) { CurrentColour = colour & 15; }
int GetColor() { return CurrentColour; }

void PutPixel(int x, int y, int colour) {
  Plot(x, y, colour);
  RasterDirty = true;
}

int GetPixel(int x, int y) { return OnScreen(x, y) ? Raster[y][x] : 0; }

namespace {

constexpr int Min16 = -32768, Max16 = 32767;

bool In16(int v) { return v >= Min16 && v <= Max16; }

// Cuts the segment to the 16-bit box (Liang-Barsky); false when it misses the box.
// An end point inside the box stays exactly where it is; a cut end is rounded
// to the nearest pixel, so beyond the box the line is right to within a pixel.
bool ClipTo16Bit(int& x1, int& y1, int& x2, int& y2) {
  const double dx = static_cast<double>(int64_t{x2} - x1), dy = static_cast<double>(int64_t{y2} - y1);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(int64_t{x1} - Min16), static_cast<double>(Max16 - int64_t{x1}),
                       static_cast<double>(int64_t{y1} - Min16), static_cast<double>(Max16 - int64_t{y1})};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  auto at = [](int from, double d, double t) {
    return static_cast<int>(std::clamp(static_cast<int64_t>(std::llround(from + d * t)), int64_t{Min16}, int64_t{Max16}));
  };
  const int ox1 = x1, oy1 = y1;
  if (t1 < 1) x2 = at(ox1, dx, t1), y2 = at(oy1, dy, t1);
  if (t0 > 0) x1 = at(ox1, dx, t0), y1 = at(oy1, dy, t0);
  return true;
}

// Integer square root of n, rounded down.
uint64_t SquareRoot(uint64_t n) {
  uint64_t s = std::min<uint64_t>(static_cast<uint64_t>(std::sqrt(static_cast<double>(n))), 0xFFFFFFFFu);
  while (s > 0 && s * s > n) --s;
  while (s < 0xFFFFFFFFu && (s + 1) * (s + 1) <= n) ++s;
  return s;
}

// Where the midpoint recurrence (x = r, y = 0, err = 1 - r; y steps by one,
// x steps back when err >= 0) stands at height y of the first octant: the
// largest x whose midpoint (x - 1/2, y) lies strictly inside the circle.
// -1 when there is none. Needs 0 <= y <= r < 2^31.
int64_t OutlineX(int64_t r, int64_t y) {
  const uint64_t d = 4 * (static_cast<uint64_t>(r * r) - static_cast<uint64_t>(y * y));  // < 2^64
  if (d == 0) return -1;
  return static_cast<int64_t>((SquareRoot(d - 1) + 1) / 2);  // the largest odd 2x - 1 with (2x - 1)^2 < d
}

}  // namespace

void Line(int x1, int y1, int x2, int y2) {
  if (!(In16(x1) && In16(y1) && In16(x2) && In16(y2)) && !ClipTo16Bit(x1, y1, x2, y2)) return;
  // Bresenham; both end points are drawn. Within the 16-bit box the sums stay far from overflow.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x1, y1, CurrentColour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
  RasterDirty = true;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  const int64_t r = radius, x0 = cx, y0 = cy;
  if (x0 + r < 0 || x0 - r >= ScreenWidth || y0 + r < 0 || y0 - r >= ScreenHeight) return;
  if (r == 0) {
    Plot(x0, y0, CurrentColour);
    RasterDirty = true;
    return;
  }
  // The midpoint circle, an 8-connected closed outline that a 4-connected fill
  // cannot cross. Its pixels follow from OutlineX directly, so each octant
  // only visits the heights that can land on the screen: at most 8 x 640
  // steps, whatever the radius.
  int64_t lo = 0, hi = r;  // the last height of the octant: OutlineX(r, y) >= y holds up to it
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    if (OutlineX(r, mid) >= mid) lo = mid;
    else hi = mid - 1;
  }
  const int64_t last = lo;
  // Per octant: whether the height y runs along the screen's x axis, and the signs of y and x.
  struct Octant { bool yAlongX; int ySign, xSign; };
  constexpr Octant octants[8] = {{false, 1, 1}, {true, 1, 1},  {true, -1, 1},  {false, 1, -1},
                                 {false, -1, -1}, {true, -1, -1}, {true, 1, -1}, {false, -1, 1}};
  for (const Octant& o : octants) {
    const int64_t centre = o.yAlongX ? x0 : y0, length = o.yAlongX ? ScreenWidth : ScreenHeight;
    // The heights whose coordinate centre + ySign * y lies in 0 .. length - 1.
    int64_t from = o.ySign > 0 ? -centre : centre - (length - 1);
    int64_t to = o.ySign > 0 ? length - 1 - centre : centre;
    from = std::max<int64_t>(from, 0);
    to = std::min(to, last);
    for (int64_t y = from; y <= to; ++y) {
      const int64_t along = o.ySign * y, across = o.xSign * OutlineX(r, y);
      if (o.yAlongX) Plot(x0 + along, y0 + across, CurrentColour);
      else Plot(x0 + across, y0 + along, CurrentColour);
    }
  }
  RasterDirty = true;
}

void SetFillStyle(int pattern, int colour) {
  FillPattern = pattern;
  FillColour = colour & 15;
}

void SetFillPattern(const uint8_t pattern[8], int colour) {
  std::copy_n(pattern, 8, UserPattern);
  FillPattern = UserFill;
  FillColour = colour & 15;
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, ScreenWidth - 1);
  y2 = std::min(y2, ScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;  // wholly off the screen
  const uint8_t* rows = PatternRows();
  for (int y = y1; y <= y2; ++y) {
    uint8_t* dst = &Raster[y][0];
    if (rows[y & 7] == 0xFF || rows[y & 7] == 0) {
      std::fill(dst + x1, dst + x2 + 1, FillAt(rows, 0, y));
    } else {
      uint8_t eight[8];
      for (int b = 0; b < 8; ++b) eight[b] = FillAt(rows, b, y);
      for (int x = x1; x <= x2; ++x) dst[x] = eight[x & 7];
    }
  }
  RasterDirty = true;
}

void FloodFill(int x, int y, int border) {
  border &= 15;
  if (!OnScreen(x, y) || Raster[y][x] == border) return;
  // The fill may write pixels of any colour, so visited pixels are tracked
  // apart from their colour. Scanline fill over 4-connected neighbours.
  // A pixel counts as visited when its mark equals this fill's number, so the
  // marks need no clearing between fills (only when the number wraps).
  static std::vector<uint16_t> marks(static_cast<size_t>(ScreenWidth) * ScreenHeight, 0);
  static uint16_t fillNumber = 0;
  if (++fillNumber == 0) {
    std::fill(marks.begin(), marks.end(), 0);
    fillNumber = 1;
  }
  struct Mark {
    uint16_t& m;
    operator bool() const { return m == fillNumber; }
    Mark& operator=(int) { m = fillNumber; return *this; }
  };
  auto visited = [&](int px, int py) { return Mark{marks[static_cast<size_t>(py) * ScreenWidth + px]}; };
  const uint8_t* rows = PatternRows();
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (visited(sx, sy) || Raster[sy][sx] == border) continue;
    int left = sx, right = sx;
    while (left > 0 && !visited(left - 1, sy) && Raster[sy][left - 1] != border) --left;
    while (right < ScreenWidth - 1 && !visited(right + 1, sy) && Raster[sy][right + 1] != border) ++right;
    for (int px = left; px <= right; ++px) {
      visited(px, sy) = 1;
      Raster[sy][px] = FillAt(rows, px, sy);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= ScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool open = !visited(px, ny) && Raster[ny][px] != border;
        if (open && !inRun) stack.emplace_back(px, ny);
        inRun = open;
      }
    }
  }
  RasterDirty = true;
}

void SetTextJustify(int horizontal, int vertical) {
  JustifyH = horizontal;
  JustifyV = vertical;
}

namespace {
// Texts longer than any memory can hold do not occur; the cap keeps 8 * length in range.
int64_t TextLength(std::string_view text) { return static_cast<int64_t>(std::min<uint64_t>(text.size(), uint64_t{1} << 40)); }
}  // namespace

int TextWidth(std::string_view text) { return static_cast<int>(std::min<int64_t>(8 * TextLength(text), INT32_MAX)); }
int TextHeight(std::string_view) { return 8; }

void OutTextXY(int x, int y, std::string_view text) {
  const int64_t n = TextLength(text), w = 8 * n;
  int64_t left = x, top = y;
  if (JustifyH == CenterText) left -= w / 2;
  else if (JustifyH == RightText) left -= w;
  if (JustifyV == CenterText) top -= 4;
  else if (JustifyV == BottomText) top -= 7;
  if (top + 7 < 0 || top >= ScreenHeight) return;
  // Only the characters whose 8 columns touch the screen.
  const int64_t first = left < 0 ? -left / 8 : 0;
  const int64_t last = std::min(n - 1, (ScreenWidth - 1 - left) / 8);
  for (int64_t i = first; i <= last; ++i) {
    const uint8_t* glyph = Font8x8[static_cast<unsigned char>(text[static_cast<size_t>(i)])];
    const int64_t cx = left + 8 * i;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if ((glyph[row] >> (7 - col)) & 1) Plot(cx + col, top + row, CurrentColour);
  }
  RasterDirty = true;
}

namespace {

// Columns or rows of the image of a span from a to b, either order: its
// header word holds the count - 1, so an image has at most 65536 of each.
constexpr int64_t MaxImageSide = 65536;
int64_t ImageSide(int a, int b) { return std::min(std::abs(int64_t{b} - a) + 1, MaxImageSide); }
size_t PlaneRowBytes(int64_t width) { return static_cast<size_t>((width + 7) / 8); }

}  // namespace

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const int64_t w = ImageSide(x1, x2), h = ImageSide(y1, y2);
  return static_cast<uint32_t>(4 + static_cast<size_t>(h) * 4 * PlaneRowBytes(w) + 2);  // at most 2^31 + 6
}

void GetImage(int x1, int y1, int x2, int y2, uint8_t* image) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int64_t w = ImageSide(x1, x2), h = ImageSide(y1, y2);
  const size_t bpr = PlaneRowBytes(w);
  image[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  image[1] = static_cast<uint8_t>((w - 1) >> 8);
  image[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  image[3] = static_cast<uint8_t>((h - 1) >> 8);
  // Everything off the screen reads 0, the 2 bytes at the end as well.
  std::fill(image + 4, image + 4 + static_cast<size_t>(h) * 4 * bpr + 2, 0);
  // The image's columns and rows that lie on the screen.
  const int64_t c0 = std::max<int64_t>(0, -int64_t{x1}), c1 = std::min(w - 1, ScreenWidth - 1 - int64_t{x1});
  const int64_t r0 = std::max<int64_t>(0, -int64_t{y1}), r1 = std::min(h - 1, ScreenHeight - 1 - int64_t{y1});
  for (int64_t r = r0; r <= r1; ++r) {
    uint8_t* planes = image + 4 + static_cast<size_t>(r) * 4 * bpr;
    const uint8_t* src = &Raster[y1 + r][0];
    for (int64_t col = c0; col <= c1; ++col) {
      const int colour = src[x1 + col];
      const size_t byte = static_cast<size_t>(col / 8);
      const auto bit = static_cast<uint8_t>(0x80 >> (col % 8));
      for (int plane = 3; plane >= 0; --plane)
        if ((colour >> plane) & 1) planes[static_cast<size_t>(3 - plane) * bpr + byte] |= bit;
    }
  }
}

void PutImage(int x, int y, const uint8_t* image, int operation) {
  const int64_t w = Word(image) + 1, h = Word(image + 2) + 1;
  const size_t bpr = PlaneRowBytes(w);
  // Only the image's columns and rows that land on the screen are read.
  const int64_t c0 = std::max<int64_t>(0, -int64_t{x}), c1 = std::min(w - 1, ScreenWidth - 1 - int64_t{x});
  const int64_t r0 = std::max<int64_t>(0, -int64_t{y}), r1 = std::min(h - 1, ScreenHeight - 1 - int64_t{y});
  for (int64_t r = r0; r <= r1; ++r) {
    const uint8_t* rows = image + 4 + static_cast<size_t>(r) * 4 * bpr;
    uint8_t* dst = &Raster[y + r][0];
    for (int64_t col = c0; col <= c1; ++col) {
      const size_t byte = static_cast<size_t>(col / 8);
      const int bit = 7 - static_cast<int>(col % 8);
      int colour = ((rows[byte] >> bit) & 1) << 3 | ((rows[bpr + byte] >> bit) & 1) << 2 |
                   ((rows[2 * bpr + byte] >> bit) & 1) << 1 | ((rows[3 * bpr + byte] >> bit) & 1);
      uint8_t& d = dst[x + col];
      switch (operation) {
        case XorPut: d = static_cast<uint8_t>(d ^ colour); break;
        case OrPut: d = static_cast<uint8_t>(d | colour); break;
        case AndPut: d = static_cast<uint8_t>(d & colour); break;
        case NotPut: d = static_cast<uint8_t>(~colour & 15); break;
        default: d = static_cast<uint8_t>(colour); break;
      }
    }
  }
  RasterDirty = true;
}
