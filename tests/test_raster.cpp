#include <gtest/gtest.h>

#include <vector>

#include "platform/font.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"

namespace {

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override { bench::Reset(); }
  void TearDown() override {
    if (HasFailure()) bench::SaveScreen(std::string("failed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  static int Count(int colour, int x1 = 0, int y1 = 0, int x2 = ScreenWidth - 1, int y2 = ScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(RasterTest, LinesIncludeBothEndPointsInEveryDirection) {
  struct Case { int x1, y1, x2, y2, pixels; } cases[] = {
      {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 5, 5, 9, 5},
      {0, 0, 7, 7, 8},      {7, 0, 0, 7, 8},      {30, 30, 30, 30, 1},
      {100, 100, 110, 103, 11},
  };
  for (const auto& c : cases) {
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
  Line(100, 93, 100, 107);  // vertical diameter
  SetFillStyle(SolidFill, 10);
  FloodFill(97, 98, 8);
  SetFillStyle(SolidFill, 4);
  FloodFill(102, 98, 8);
  int left = Count(10), right = Count(4);
  EXPECT_GT(left, 50);
  EXPECT_EQ(left, right);  // the circle is symmetric
  EXPECT_EQ(Count(10, 101, 0, 639, 479), 0);
  EXPECT_EQ(Count(4, 0, 0, 99, 479), 0);
  // Nothing leaked out of the circle.
  EXPECT_EQ(Count(10, 0, 0, 639, 91) + Count(10, 0, 109, 639, 479), 0);
  EXPECT_EQ(GetPixel(92, 100), 0);
}

TEST_F(RasterTest, BarIncludesCornersInAnyOrderAndIsClipped) {
  SetFillStyle(SolidFill, 5);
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
      bool set = (checker[y & 7] >> (7 - (x & 7))) & 1;
      ASSERT_EQ(GetPixel(x, y), set ? 14 : 0) << x << "," << y;
    }
  // A flood fill with the pattern ends although it writes black pixels.
  ClearDevice();
  SetColor(15);
  Rectangle(40, 40, 60, 60);
  FloodFill(50, 50, 15);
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
      bool set = (Font8x8[static_cast<unsigned char>('H')][y] >> (7 - x % 8)) & 1;
      ASSERT_EQ(GetPixel(312 + x, 236 + y), set ? 14 : 0) << x << "," << y;
    }
  EXPECT_EQ(TextWidth("HH"), 16);
  EXPECT_EQ(TextHeight("HH"), 8);
  ClearDevice();
  SetTextJustify(LeftText, TopText);
  OutTextXY(0, 0, "H");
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
  std::vector<uint8_t> image(ImageSize(100, 50, 108, 51), 0xEE);
  ASSERT_EQ(image.size(), 4u + 2u * 4u * 2u + 2u);
  GetImage(100, 50, 108, 51, image.data());
  const std::vector<uint8_t> expected = {
      8, 0, 1, 0,
      0x80, 0x00,  0x80, 0x80,  0x00, 0x00,  0x00, 0x80,  // row 0: planes 3, 2, 1, 0
      0x40, 0x00,  0x40, 0x00,  0x40, 0x00,  0x40, 0x00,  // row 1
      0, 0};
  EXPECT_EQ(image, expected);
}

TEST_F(RasterTest, GetImageAndPutImageRoundTripAndPutClips) {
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
  FloodFill(320, 100, 15);
  PutPixel(640, 0, 15);
  EXPECT_EQ(GetPixel(640, 0), 0);
  EXPECT_EQ(GetPixel(-1, 3), 0);
  EXPECT_EQ(GetPixel(1, 1), 15);
}

}  // namespace
