#include "platform/raster.h"

#include <algorithm>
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

bool OnScreen(int x, int y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void Plot(int x, int y, int colour) {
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

void Line(int x1, int y1, int x2, int y2) {
  // Bresenham; both end points are drawn.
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
  // Midpoint circle: an 8-connected closed outline, which a 4-connected fill cannot cross.
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    const int px[8] = {x, y, -y, -x, -x, -y, y, x};
    const int py[8] = {y, x, x, y, -y, -x, -x, -y};
    for (int i = 0; i < 8; ++i) Plot(cx + px[i], cy + py[i], CurrentColour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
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

int TextWidth(std::string_view text) { return 8 * static_cast<int>(text.size()); }
int TextHeight(std::string_view) { return 8; }

void OutTextXY(int x, int y, std::string_view text) {
  int w = TextWidth(text);
  if (JustifyH == CenterText) x -= w / 2;
  else if (JustifyH == RightText) x -= w;
  if (JustifyV == CenterText) y -= 4;
  else if (JustifyV == BottomText) y -= 7;
  for (unsigned char c : text) {
    for (int row = 0; row < 8; ++row) {
      uint8_t bits = Font8x8[c][row];
      for (int col = 0; col < 8; ++col)
        if ((bits >> (7 - col)) & 1) Plot(x + col, y + row, CurrentColour);
    }
    x += 8;
  }
  RasterDirty = true;
}

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  uint32_t w = static_cast<uint32_t>(std::abs(x2 - x1) + 1);
  uint32_t h = static_cast<uint32_t>(std::abs(y2 - y1) + 1);
  return 4 + h * 4 * ((w + 7) / 8) + 2;
}

void GetImage(int x1, int y1, int x2, int y2, uint8_t* image) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1, bpr = (w + 7) / 8;
  image[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  image[1] = static_cast<uint8_t>((w - 1) >> 8);
  image[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  image[3] = static_cast<uint8_t>((h - 1) >> 8);
  uint8_t* p = image + 4;
  std::vector<uint8_t> row(static_cast<size_t>(bpr) * 8, 0);
  for (int r = 0; r < h; ++r) {
    for (int col = 0; col < w; ++col) row[static_cast<size_t>(col)] = static_cast<uint8_t>(GetPixel(x1 + col, y1 + r));
    for (int plane = 3; plane >= 0; --plane) {
      for (int b = 0; b < bpr; ++b) {
        const uint8_t* px = &row[static_cast<size_t>(b) * 8];
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) byte = static_cast<uint8_t>((byte << 1) | ((px[bit] >> plane) & 1));
        *p++ = byte;
      }
    }
  }
  p[0] = 0;
  p[1] = 0;
}

void PutImage(int x, int y, const uint8_t* image, int operation) {
  int w = Word(image) + 1, h = Word(image + 2) + 1, bpr = (w + 7) / 8;
  const uint8_t* rows = image + 4;
  int first = std::max(0, -x), last = std::min(w, ScreenWidth - x);  // columns on the screen
  for (int r = 0; r < h; ++r, rows += 4 * bpr) {
    int sy = y + r;
    if (sy < 0 || sy >= ScreenHeight) continue;
    uint8_t* dst = &Raster[sy][0];
    for (int col = first; col < last; ++col) {
      int byte = col / 8, bit = 7 - col % 8;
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
