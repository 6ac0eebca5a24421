// The 640 x 480 screen in 16 colours and the drawing operations of the old
// graphics interface in that mode. Pure code: a colour number per pixel.
// Everything is clipped to the screen; no argument can write outside it. Every
// operation takes any int arguments, INT_MIN and INT_MAX too, and its work stays
// bounded however far off they reach (a line by the 16-bit box below, a circle
// and a fill by the screen, an image by its size).
#pragma once
#include <cstdint>
#include <string_view>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// One colour number 0..15 per pixel, row by row.
extern uint8_t Raster[ScreenHeight][ScreenWidth];
// Set by every operation that writes a pixel; the device clears it when it shows the picture.
extern bool RasterDirty;

enum FillPatterns : int { EmptyFill = 0, SolidFill = 1, UserFill = 12 };
enum TextJustification : int {
  LeftText = 0, CenterText = 1, RightText = 2,  // horizontal
  BottomText = 0, TopText = 2                   // vertical (CenterText = 1 as well)
};
enum PutOperations : int { CopyPut = 0, XorPut = 1, OrPut = 2, AndPut = 3, NotPut = 4 };

// The state right after the graphics start: a black screen, colour 15,
// solid fill in colour 15, text left/top.
void ResetGraphicsState();
void ClearDevice();

void SetColor(int colour);
int GetColor();
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen

// One-pixel solid lines in the current colour, both end points included.
// Exact Bresenham while every coordinate lies in -32768..32767, the range the
// old interface took; a line reaching further is first cut to that box, its
// cut ends rounded to the nearest pixel, so its pixels may be one off there.
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
// One-pixel closed outline of the midpoint circle, aspect 1:1; nothing for a
// negative radius. Exact for every radius: each octant visits only the
// heights that land on the screen, at most 8 x 640 steps however large.
void Circle(int x, int y, int radius);

// pattern: EmptyFill (all colour 0), SolidFill, UserFill (the last SetFillPattern);
// other numbers fill solid.
void SetFillStyle(int pattern, int colour);
// 8 rows of 8 pixels, bit 7 leftmost; anchored to screen coordinates.
// Set bits take the fill colour, clear bits colour 0.
void SetFillPattern(const uint8_t pattern[8], int colour);
// Filled rectangle without outline; corners in any order, both included.
void Bar(int x1, int y1, int x2, int y2);
// Fills the 4-connected area around (x, y) up to pixels of the border colour.
void FloodFill(int x, int y, int border);

// Text in the 8 x 8 font; text is code-page-437 bytes.
void SetTextJustify(int horizontal, int vertical);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// The planar image format: width-1 and height-1 as little-endian 16-bit words,
// then per pixel row four bit-plane rows (planes 3, 2, 1, 0, bit 7 leftmost),
// then 2 further bytes. The header words hold at most 65536 columns and rows,
// so the image of a larger rectangle keeps its first 65536 from the left and
// the top (corners in any order).
// The bytes GetImage writes for the rectangle: never more than 2^31 + 6.
uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Pixels off the screen read 0. image must hold ImageSize bytes.
void GetImage(int x1, int y1, int x2, int y2, uint8_t* image);
// Puts the image with its top left at (x, y). Reads only the rows and columns
// its header gives, and of those only what lands on the screen.
void PutImage(int x, int y, const uint8_t* image, int operation);
