/*
 * Draws with the raster functions on the bench's screen and compares the result with expected
 * pixels computed apart from the drawing code. A test draws, then reads back through GetPixel, the
 * fixture's pixel count, a snapshot or the image bytes. Colour, fill style and text justification
 * are shared state that stays set between calls, so a test sets what it needs before it draws. The
 * last tests run tables of rectangles and shapes that reach to the limits of int, with a guarded
 * buffer and a plain reference reader for the planar image format.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/font.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "tests/screen_reading.h"

namespace {

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override { bench::Reset(); }
  void TearDown() override { screen_reading::SaveScreenIfFailed(); }
  // Both corners are included, as in Bar, and the defaults take in the whole screen. A comparison
  // adds 0 or 1, and an inverted range counts nothing.
  static int Count(int colour, int x1 = 0, int y1 = 0, int x2 = ScreenWidth - 1, int y2 = ScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(RasterTest, LinesIncludeBothEndPointsInEveryDirection) {
  // The expected number is the longer of the two distances plus one, since a line has one pixel
  // for each step along its longer axis. From (100,100) to (110,103) that is max(10, 3) + 1 = 11,
  // and a line of no length is 1.
  struct Case { int x1, y1, x2, y2, pixels; } cases[] = {
      {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 5, 5, 9, 5},
      {0, 0, 7, 7, 8},      {7, 0, 0, 7, 8},      {30, 30, 30, 30, 1},
      {100, 100, 110, 103, 11},
  };
  for (const auto& c : cases) {
    // Count looks at the whole screen, so pixels left by the case before would be added to this
    // one.
    ClearDevice();
    SetColor(12);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(GetPixel(c.x1, c.y1), 12) << c.x1 << "," << c.y1;
    EXPECT_EQ(GetPixel(c.x2, c.y2), 12) << c.x2 << "," << c.y2;
    EXPECT_EQ(Count(12), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(RasterTest, BevelStyleRectangleHasItsEdgesExactly) {
  // A raised button: outline, white top and left inside it, dark bottom and right.
  SetColor(8);
  Rectangle(10, 20, 30, 40);
  SetFillStyle(SolidFill, 7);
  Bar(11, 21, 29, 39);
  SetColor(15);
  Line(11, 21, 29, 21);
  Line(11, 21, 11, 39);
  // The dark lines come after the white ones because they share the corners (29,21) and (11,39),
  // and the colour drawn last stays there.
  SetColor(8);
  Line(11, 39, 29, 39);
  Line(29, 39, 29, 21);
  for (int x = 10; x <= 30; ++x) {
    EXPECT_EQ(GetPixel(x, 20), 8);
    EXPECT_EQ(GetPixel(x, 40), 8);
  }
  EXPECT_EQ(GetPixel(11, 21), 15);
  EXPECT_EQ(GetPixel(28, 21), 15);
  EXPECT_EQ(GetPixel(29, 21), 8);  // the right edge is drawn last
  EXPECT_EQ(GetPixel(11, 39), 8);
  EXPECT_EQ(GetPixel(20, 30), 7);
  // The bar is 19 x 19, from 11 to 29 and from 21 to 39. The four bevel lines cover its outermost
  // ring, which leaves 17 x 17.
  EXPECT_EQ(Count(7), 17 * 17);
  EXPECT_EQ(GetPixel(9, 20), 0);
  EXPECT_EQ(GetPixel(31, 40), 0);
}

TEST_F(RasterTest, CircleOfRadiusSevenIsClosedAndItsHalvesFillSeparately) {
  SetColor(8);
  Circle(100, 100, 7);
  EXPECT_EQ(GetPixel(107, 100), 8);
  EXPECT_EQ(GetPixel(93, 100), 8);
  EXPECT_EQ(GetPixel(100, 93), 8);
  EXPECT_EQ(GetPixel(100, 107), 8);
  EXPECT_EQ(GetPixel(100, 100), 0);
  // Drawn in the outline's colour 8, the diameter is a border for both fills below. Without it the
  // first fill would take the whole disc.
  Line(100, 93, 100, 107);  // vertical diameter
  SetFillStyle(SolidFill, 10);
  FloodFill(97, 98, 8);
  SetFillStyle(SolidFill, 4);
  FloodFill(102, 98, 8);
  int left = Count(10), right = Count(4);
  EXPECT_GT(left, 50);
  EXPECT_EQ(left, right);  // the circle is symmetric
  // The diameter itself is column 100, so the left fill may have nothing from column 101 on, and
  // the right fill nothing up to column 99.
  EXPECT_EQ(Count(10, 101, 0, 639, 479), 0);
  EXPECT_EQ(Count(4, 0, 0, 99, 479), 0);
  // Nothing leaked out of the circle.
  EXPECT_EQ(Count(10, 0, 0, 639, 91) + Count(10, 0, 109, 639, 479), 0);
  EXPECT_EQ(GetPixel(92, 100), 0);
}

TEST_F(RasterTest, BarIncludesCornersInAnyOrderAndIsClipped) {
  SetFillStyle(SolidFill, 5);
  // Both corners are given in reverse. Columns 10 to 20 and rows 25 to 30 make 11 x 6 pixels.
  Bar(20, 30, 10, 25);
  EXPECT_EQ(Count(5), 11 * 6);
  EXPECT_EQ(GetPixel(10, 25), 5);
  EXPECT_EQ(GetPixel(20, 30), 5);
  ClearDevice();
  Bar(-100, -100, 5000, 5000);
  EXPECT_EQ(Count(5), ScreenWidth * ScreenHeight);
}

TEST_F(RasterTest, UserPatternIsAnchoredToTheScreenAndClearBitsAreBlack) {
  const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  PutPixel(13, 13, 9);
  SetFillPattern(checker, 14);
  Bar(3, 5, 20, 17);  // starts at an odd place; the pattern does not move with it
  for (int y = 5; y <= 17; ++y)
    for (int x = 3; x <= 20; ++x) {
      // Row and column are taken modulo 8 from the screen's origin, and bit 7 is the leftmost
      // pixel. At (13,13) both are 5: row 5 is 0x55, its bit 2 is set, and the 9 put there before
      // becomes 14.
      bool set = (checker[y & 7] >> (7 - (x & 7))) & 1;
      ASSERT_EQ(GetPixel(x, y), set ? 14 : 0) << x << "," << y;
    }
  // A flood fill with the pattern ends although it writes black pixels.
  ClearDevice();
  SetColor(15);
  Rectangle(40, 40, 60, 60);
  FloodFill(50, 50, 15);
  // The inside runs from 41 to 59 both ways, 361 pixels. The corner (41,41) has a set bit, so the
  // set ones are one more than the clear ones: 181 against 180.
  EXPECT_EQ(Count(14), 19 * 19 / 2 + 1);
  EXPECT_EQ(GetPixel(41, 41), ((checker[41 & 7] >> (7 - (41 & 7))) & 1) ? 14 : 0);
}

TEST_F(RasterTest, EmptyFillClearsToBlack) {
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 9, 9);
  SetFillStyle(EmptyFill, 3);
  Bar(2, 2, 7, 7);
  EXPECT_EQ(Count(3), 100 - 36);
}

TEST_F(RasterTest, TextIsCentredOnItsPointWhenJustifiedSo) {
  SetColor(14);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(320, 240, "HH");
  // The text's 16 x 8 box runs from x 312 to 327 and y 236 to 243.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // The box starts at 320 - 16 / 2 = 312 and 240 - 8 / 2 = 236. The column modulo 8 starts the
      // glyph again for the second letter.
      bool set = (Font8x8[static_cast<unsigned char>('H')][y] >> (7 - x % 8)) & 1;
      ASSERT_EQ(GetPixel(312 + x, 236 + y), set ? 14 : 0) << x << "," << y;
    }
  EXPECT_EQ(TextWidth("HH"), 16);
  EXPECT_EQ(TextHeight("HH"), 8);
  ClearDevice();
  SetTextJustify(LeftText, TopText);
  OutTextXY(0, 0, "H");
  // The count in the first 8 x 8 cell must equal the count on the whole screen, so no text pixel
  // may lie outside that cell.
  int n = Count(14, 0, 0, 7, 7);
  EXPECT_EQ(Count(14), n);
}

TEST_F(RasterTest, ImageSizeFollowsThePlanarFormat) {
  EXPECT_EQ(ImageSize(0, 0, 15, 15), 134u);
  EXPECT_EQ(ImageSize(347, 65, 609, 321), 33930u);
  EXPECT_EQ(ImageSize(0, 0, 0, 0), 4u + 4u + 2u);
  EXPECT_EQ(ImageSize(150, 180, 490, 300), 4u + 121u * 4u * 43u + 2u);
}

TEST_F(RasterTest, GetImageWritesTheKnownByteLayout) {
  // A 9 x 2 image: row 0 has colour 12 (1100) at x 0 and colour 5 (0101) at x 8; row 1 colour 15 at x 1.
  PutPixel(100, 50, 12);
  PutPixel(108, 50, 5);
  PutPixel(101, 51, 15);
  // The filler 0xEE is no expected value, so a byte that GetImage leaves out shows up in the
  // comparison, the two closing zeros included.
  std::vector<uint8_t> image(ImageSize(100, 50, 108, 51), 0xEE);
  ASSERT_EQ(image.size(), 4u + 2u * 4u * 2u + 2u);
  GetImage(100, 50, 108, 51, image.data());
  // The header holds width - 1 and height - 1, low byte first. Nine columns take two bytes a
  // plane, so the pixel at x 8 is the top bit of the second byte: colour 5 sets it in planes 2 and
  // 0.
  const std::vector<uint8_t> expected = {
      8, 0, 1, 0,
      0x80, 0x00,  0x80, 0x80,  0x00, 0x00,  0x00, 0x80,  // row 0: planes 3, 2, 1, 0
      0x40, 0x00,  0x40, 0x00,  0x40, 0x00,  0x40, 0x00,  // row 1
      0, 0};
  EXPECT_EQ(image, expected);
}

TEST_F(RasterTest, GetImageAndPutImageRoundTripAndPutClips) {
  // The width of 37 is no multiple of 8, so the last byte of a plane's row is partly used.
  // Neighbours in a row differ by 7 modulo 16, so a copy shifted by one column would not match.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 37; ++x) PutPixel(200 + x, 100 + y, (x * 7 + y * 3) % 16);
  std::vector<uint8_t> image(ImageSize(200, 100, 236, 129));
  GetImage(200, 100, 236, 129, image.data());
  PutImage(10, 300, image.data(), CopyPut);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(GetPixel(10 + x, 300 + y), (x * 7 + y * 3) % 16);
  // Partly off the screen: what is on the screen is drawn, nothing else is touched.
  PutImage(620, 470, image.data(), CopyPut);
  EXPECT_EQ(GetPixel(620, 470), 0);
  EXPECT_EQ(GetPixel(621, 470), 7);
  // Image pixel (30,20) lands on the screen's corner: 30 * 7 + 20 * 3 = 270, which is 14 modulo
  // 16.
  PutImage(-30, -20, image.data(), CopyPut);
  EXPECT_EQ(GetPixel(0, 0), (30 * 7 + 20 * 3) % 16);
  // XOR twice restores the screen.
  std::vector<uint8_t> before(&Raster[0][0], &Raster[0][0] + ScreenWidth * ScreenHeight);
  PutImage(300, 300, image.data(), XorPut);
  PutImage(300, 300, image.data(), XorPut);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), &Raster[0][0]));
}

TEST_F(RasterTest, DrawingOffTheScreenWritesNothingOutside) {
  SetColor(15);
  Line(-1000, -1000, 2000, 2000);
  Rectangle(-5, -5, 700, 500);
  Circle(0, 0, 30);
  Circle(639, 479, 1000);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(-3, 479, "Abbruch");
  FloodFill(-1, -1, 15);
  // This seed is on the screen, above the diagonal drawn first. Its region is open towards the top
  // and right, so the fill has to stop at the screen's edges there.
  FloodFill(320, 100, 15);
  PutPixel(640, 0, 15);
  EXPECT_EQ(GetPixel(640, 0), 0);
  EXPECT_EQ(GetPixel(-1, 3), 0);
  EXPECT_EQ(GetPixel(1, 1), 15);
}

// A buffer whose last byte lies just before a page the process may not touch,
// so writing or reading one byte past its end crashes the test.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t size) : size_(size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The size is rounded up to whole pages, and one more page is added as the guard. With pages
    // of 4096 bytes, 94 bytes give 8192 mapped, and the data starts at 8192 - 4096 - 94 = 4002,
    // ending right at the guard.
    mapped_ = (size + page - 1) / page * page + page;
    void* p = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // After a failed mapping data() stays null, which the caller must check, and the destructor
    // has nothing to release.
    if (p == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(p);
    mprotect(base_ + mapped_ - page, page, PROT_NONE);
    data_ = base_ + mapped_ - page - size;
  }
  ~GuardedBuffer() {
    if (base_ != nullptr) munmap(base_, mapped_);
  }
  // The object owns its mapping, and a copy would unmap the same pages a second time.
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  size_t size_, mapped_ = 0;
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
};

// The colour of pixel (col, row) of an image in the planar format.
int ImagePixel(const uint8_t* image, int64_t col, int64_t row) {
  // The header stores the width less one, so up to 65536 columns fit in its 16 bits.
  const int64_t w = (image[0] | image[1] << 8) + 1, bpr = (w + 7) / 8;
  const uint8_t* planes = image + 4 + row * 4 * bpr;
  // The planes lie with plane 3 first, so each shift moves the earlier bits up and plane 0 ends as
  // bit 0. Plane bits 0, 1, 0, 1 give colour 5.
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane)
    colour = colour << 1 | ((planes[plane * bpr + col / 8] >> (7 - col % 8)) & 1);
  return colour;
}

// Rectangles with corners anywhere and in any order. imageBytes is what
// ImageSize gives; an image keeps at most 65536 columns and rows, from the left and top.
struct OffScreenRect {
  const char* what;
  int x1, y1, x2, y2;
  uint32_t imageBytes;
};
// Columns are rounded up to bytes: 630 to 700 is 71 columns, thus 9 bytes a plane. Wider or taller
// rectangles are counted as 65536, or 8192 bytes a plane. The largest size is 2147483654, more
// than an int holds, hence the unsigned factors.
constexpr OffScreenRect OffScreenRects[] = {
    {"wholly left", -20, 10, -10, 20, 4 + 11 * 4 * 2 + 2},
    {"wholly right", 700, 10, 710, 20, 4 + 11 * 4 * 2 + 2},
    {"wholly above", 100, -30, 120, -1, 4 + 30 * 4 * 3 + 2},
    {"wholly below", 100, 480, 120, 490, 4 + 11 * 4 * 3 + 2},
    {"one column past the right edge", 640, 0, 640, 479, 4 + 480 * 4 + 2},
    {"partly left and above", -5, -7, 10, 12, 4 + 20 * 4 * 2 + 2},
    {"partly right and below", 630, 470, 700, 500, 4 + 31 * 4 * 9 + 2},
    {"inverted corners", 30, 40, 12, 25, 4 + 16 * 4 * 3 + 2},
    {"inverted and partly off", 645, -3, 600, 20, 4 + 24 * 4 * 6 + 2},
    {"around the whole screen", -10, -10, 650, 490, 4 + 501 * 4 * 83 + 2},
    {"from INT_MIN into the screen", INT_MIN, 100, 5, 103, 4 + 4 * 4 * 8192 + 2},
    {"from the screen to INT_MAX", 600, 300, INT_MAX, 302, 4 + 3 * 4 * 8192 + 2},
    {"tall through the screen", 200, INT_MIN, 203, INT_MAX, 4 + 65536 * 4 * 1 + 2},
    {"far corner", INT_MAX, INT_MIN, INT_MAX - 3, INT_MIN + 3, 4 + 4 * 4 * 1 + 2},
    {"INT_MIN corner to INT_MAX corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 4u + 65536u * 4u * 8192u + 2u},
    {"INT_MAX corner to INT_MIN corner", INT_MAX, INT_MAX, INT_MIN, INT_MIN, 4u + 65536u * 4u * 8192u + 2u},
};

struct Span {
  int64_t x1, y1, x2, y2;  // ordered corners; empty when x1 > x2 or y1 > y2
  bool Holds(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// Orders the corners, then cuts them to the screen. A rectangle wholly off it comes out empty:
// columns -20 to -10 become x1 = 0 and x2 = -10, and Holds is then false for any pixel.
Span OnScreenPart(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return {std::max<int64_t>(std::min(x1, x2), 0), std::max<int64_t>(std::min(y1, y2), 0),
          std::min<int64_t>(std::max(x1, x2), ScreenWidth - 1), std::min<int64_t>(std::max(y1, y2), ScreenHeight - 1)};
}

TEST_F(RasterTest, OffScreenAndInvertedRectanglesFillAndCopyOnlyTheirOnScreenPart) {
  // The eight rows all differ, so a pattern that starts at the rectangle instead of the screen's
  // origin is noticed.
  const uint8_t stripes[8] = {0xF0, 0x3C, 0x0F, 0x81, 0xFF, 0x00, 0xA5, 0x18};
  for (const auto& c : OffScreenRects) {
    SCOPED_TRACE(c.what);
    const Span part = OnScreenPart(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.imageBytes);
    EXPECT_EQ(ImageSize(c.x2, c.y2, c.x1, c.y1), c.imageBytes);

    // Bar: the pattern (anchored to the screen) on the on-screen part, nothing else touched.
    screen_reading::PaintTestPattern();
    const auto before = screen_reading::Snapshot();
    SetFillPattern(stripes, 13);
    Bar(c.x1, c.y1, c.x2, c.y2);
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const int want = part.Holds(x, y) ? (((stripes[y & 7] >> (7 - (x & 7))) & 1) ? 13 : 0)
                                          : before[static_cast<size_t>(y * ScreenWidth + x)];
        ASSERT_EQ(GetPixel(x, y), want) << "Bar, pixel " << x << "," << y;
      }

    // A flood fill that starts at an off-screen corner does nothing.
    screen_reading::PaintTestPattern();
    SetFillStyle(SolidFill, 14);
    // Corners on the screen are left out, since a fill from there may rightly paint.
    for (auto [x, y] : {std::pair{c.x1, c.y1}, {c.x2, c.y1}, {c.x1, c.y2}, {c.x2, c.y2}})
      if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) FloodFill(x, y, 15);
    // The copy below depends on this too: it compares the image with the same snapshot, so the
    // screen must still show the painted pattern.
    EXPECT_TRUE(screen_reading::ScreenIs(before)) << "FloodFill";

    // GetImage writes exactly ImageSize bytes: the screen's pixels, 0 off it.
    // PutImage at the rectangle's top left brings back the on-screen part the image holds.
    if (c.imageBytes > (1u << 20)) continue;  // more memory than a test should take
    GuardedBuffer image(c.imageBytes);
    ASSERT_NE(image.data(), nullptr);
    std::fill(image.data(), image.data() + image.size(), 0xEE);
    GetImage(c.x1, c.y1, c.x2, c.y2, image.data());
    const int64_t left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
    // Widened before the subtraction, because INT_MAX - INT_MIN does not fit in an int. The cap
    // matches the one in the expected sizes.
    const int64_t w = std::min<int64_t>(std::max<int64_t>(c.x1, c.x2) - left + 1, 65536);
    const int64_t h = std::min<int64_t>(std::max<int64_t>(c.y1, c.y2) - top + 1, 65536);
    const uint8_t* p = image.data();
    EXPECT_EQ(p[0] | p[1] << 8, w - 1);
    EXPECT_EQ(p[2] | p[3] << 8, h - 1);
    EXPECT_EQ(p[image.size() - 2], 0);
    EXPECT_EQ(p[image.size() - 1], 0);
    for (int64_t row = 0; row < h; ++row)
      for (int64_t col = 0; col < w; ++col) {
        const int64_t x = left + col, y = top + row;
        const bool onScreen = x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
        const int want = onScreen ? before[static_cast<size_t>(y * ScreenWidth + x)] : 0;
        ASSERT_EQ(ImagePixel(p, col, row), want) << "image pixel " << col << "," << row;
      }
    // This can be less than the part Bar fills. From INT_MIN to 5 the image keeps the leftmost
    // 65536 columns, which end far left of the screen, so PutImage must draw nothing, although Bar
    // painted columns 0 to 5.
    const Span held = OnScreenPart(left, top, left + w - 1, top + h - 1);
    // The screen is made uniform first, so that a pixel PutImage does not write reads 9 and cannot
    // pass for one left from before.
    SetFillStyle(SolidFill, 9);
    Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    PutImage(static_cast<int>(left), static_cast<int>(top), p, CopyPut);
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        ASSERT_EQ(GetPixel(x, y), held.Holds(x, y) ? before[static_cast<size_t>(y * ScreenWidth + x)] : 9)
            << "PutImage, pixel " << x << "," << y;
  }
}

TEST_F(RasterTest, LinesCirclesAndTextFarOffTheScreenDrawOnlyWhatFallsOnIt) {
  // Large enough to lie far off the screen, yet 2 * Far and Far + 320 still fit in an int.
  constexpr int Far = 1000000000;
  struct Case {
    const char* what;
    std::function<void()> draw;
    // Tells which pixels must be lit. The huge circles are given as straight lines: with a radius
    // of about 2^31 the curve leaves its tangent by only 240 * 240 / 2^32 pixels over half the
    // screen's height, far below one pixel.
    std::function<bool(int, int)> lit;
  } cases[] = {
      {"diagonal from INT_MIN to INT_MAX", [] { Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
       [](int x, int y) { return x == y; }},
      {"the same diagonal backwards", [] { Line(INT_MAX, INT_MAX, INT_MIN, INT_MIN); },
       [](int x, int y) { return x == y; }},
      {"anti-diagonal passing just above the corner", [] { Line(INT_MIN, INT_MAX, INT_MAX, INT_MIN); },
       [](int, int) { return false; }},
      {"row across all ints", [] { Line(INT_MIN, 100, INT_MAX, 100); }, [](int, int y) { return y == 100; }},
      {"column across all ints", [] { Line(320, INT_MAX, 320, INT_MIN); }, [](int x, int) { return x == 320; }},
      {"row just beyond 16 bits", [] { Line(-40000, 240, 40000, 240); }, [](int, int y) { return y == 240; }},
      {"far-off point", [] { Line(INT_MAX, INT_MIN, INT_MAX, INT_MIN); }, [](int, int) { return false; }},
      {"rectangle round all ints", [] { Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
       [](int, int) { return false; }},
      {"rectangle whose long sides cross the screen", [] { Rectangle(INT_MAX, 20, INT_MIN, 10); },
       [](int, int y) { return y == 10 || y == 20; }},
      {"screen inside a huge circle", [] { Circle(320, 240, INT_MAX); }, [](int, int) { return false; }},
      {"huge circle whose box ends above the screen", [] { Circle(320, INT_MIN, INT_MAX); },
       [](int, int) { return false; }},
      {"huge circle far off", [] { Circle(INT_MIN, INT_MIN, INT_MAX); }, [](int, int) { return false; }},
      {"huge circle touching the left edge", [] { Circle(INT_MAX, 240, INT_MAX); },
       [](int x, int) { return x == 0; }},
      {"huge circle whose right end is the middle column", [] { Circle(-Far, 240, Far + 320); },
       [](int x, int) { return x == 320; }},
      {"huge circle whose bottom is the middle row", [] { Circle(320, 240 - 2 * Far, 2 * Far); },
       [](int, int y) { return y == 240; }},
      {"negative radius", [] { Circle(320, 240, INT_MIN); }, [](int, int) { return false; }},
      {"text far right", [] { SetTextJustify(LeftText, TopText); OutTextXY(INT_MAX, 100, "Abbruch"); },
       [](int, int) { return false; }},
      {"text far left, right-justified", [] { SetTextJustify(RightText, TopText); OutTextXY(INT_MIN, 100, "Abbruch"); },
       [](int, int) { return false; }},
      {"text far above, centred", [] { SetTextJustify(CenterText, CenterText); OutTextXY(320, INT_MIN, "Abbruch"); },
       [](int, int) { return false; }},
      {"text far below", [] { SetTextJustify(LeftText, BottomText); OutTextXY(0, INT_MAX, "Abbruch"); },
       [](int, int) { return false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDevice();
    SetColor(13);
    c.draw();
    // The whole screen is compared, so a stray pixel fails as well as a missing one. The first
    // mismatch ends the test, and the cases after it do not run.
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) ASSERT_EQ(GetPixel(x, y), c.lit(x, y) ? 13 : 0) << x << "," << y;
  }
}

}  // namespace
