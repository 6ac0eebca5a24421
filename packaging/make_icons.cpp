// make_icons [--web] <symbols.txt> <folder>
// Draws the game's icon from its own symbol pictures, cells and 8 x 8 font,
// in the sizes of the hicolor icon theme:
//   <folder>/<n>x<n>/apps/tarnzahl.png   for n = 16, 32, 48, 64, 128, 256
//   <folder>/scalable/apps/tarnzahl.svg
// or, with --web, in the sizes a web site's page and its manifest name:
//   <folder>/tarnzahl-<n>.png            for n = 32, 192
//   <folder>/tarnzahl.svg
// Small sizes show the key alone, larger ones the key in a cell of the task,
// and from 64 on two rows of the solution scheme: key = 7, cup = 3, on the
// blue checkerboard of the main screen. Every size is one of three pixel
// pictures enlarged by a whole factor, so no pixel is blurred.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/png.h"
#include "platform/raster.h"
#include "tools/lib/picture_source.h"

namespace {

constexpr int CupSymbol = 0, KeySymbol = 1;  // of set 0
constexpr uint8_t Checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

void DrawPicture(int x, int y, const Picture& picture) {
  for (int row = 0; row < picture.Height; ++row)
    for (int col = 0; col < picture.Width; ++col) PutPixel(x + col, y + row, picture.At(col, row));
}

// A raised panel: dark grey outline, light grey face, white above and left,
// dark grey below and right (those win the corners).
void DrawRaised(int x1, int y1, int x2, int y2) {
  SetColor(Colour::DarkGrey);
  Rectangle(x1, y1, x2, y2);
  SetFillStyle(SolidFill, Colour::LightGrey);
  Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(Colour::White);
  Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  Line(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  SetColor(Colour::DarkGrey);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  Line(x2 - 1, y2 - 1, x2 - 1, y1 + 1);
}

// A cell of the task and the scheme, 21 x 21 pixels.
void DrawCell(int x, int y) { DrawRaised(x, y, x + 20, y + 20); }

void DrawSymbolCell(int x, int y, const Picture& picture) {
  DrawCell(x, y);
  DrawPicture(x + 2, y + 2, picture);
}

void DrawText(int x, int y, const char* text, int colour) {
  SetColor(colour);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(x, y, text);
}

void DrawDigitCell(int x, int y, const char* digit) {
  DrawCell(x, y);
  DrawText(x + 10, y + 11, digit, Colour::Black);  // the caption point lies one pixel below the centre
}

void DrawCheckerboard(int x1, int y1, int x2, int y2) {
  SetFillPattern(Checkerboard, Colour::Blue);
  SetFillStyle(UserFill, Colour::Blue);
  Bar(x1, y1, x2, y2);
}

// A square of the raster, from its top left corner.
struct Square {
  int X, Y, Size;
};

Square DrawKeyAlone(const std::vector<SymbolPicture>& symbols) {
  DrawPicture(0, 0, symbols[KeySymbol].Image);
  return {0, 0, 16};
}

Square DrawKeyInCell(const std::vector<SymbolPicture>& symbols) {
  // 24 x 24: the cell, with a frame of the checkerboard around it.
  const int x = 100, y = 0;
  DrawCheckerboard(x, y, x + 23, y + 23);
  DrawSymbolCell(x + 2, y + 2, symbols[KeySymbol].Image);
  return {x, y, 24};
}

Square DrawSchemeRows(const std::vector<SymbolPicture>& symbols) {
  const int x = 200, y = 0;
  DrawCheckerboard(x, y, x + 63, y + 63);
  // The scheme's panel, raised, with the two rows in it.
  DrawRaised(x + 2, y + 2, x + 61, y + 61);
  const int rowY[2] = {y + 8, y + 35};
  DrawSymbolCell(x + 7, rowY[0], symbols[KeySymbol].Image);
  DrawText(x + 32, rowY[0] + 11, "=", Colour::Black);
  DrawDigitCell(x + 36, rowY[0], "7");
  DrawSymbolCell(x + 7, rowY[1], symbols[CupSymbol].Image);
  DrawText(x + 32, rowY[1] + 11, "=", Colour::Black);
  DrawDigitCell(x + 36, rowY[1], "3");
  return {x, y, 64};
}

std::vector<uint8_t> Enlarged(const Square& s, int factor) {
  const int size = s.Size * factor;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      pixels[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(GetPixel(s.X + x / factor, s.Y + y / factor));
  return pixels;
}

// One path per colour, made of the runs of each row, in raster pixels.
std::string Svg(const Square& s) {
  static const char* const Rgb[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                      "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                      "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(s.Size) + "\" height=\"" +
         std::to_string(s.Size) + "\" viewBox=\"0 0 " + std::to_string(s.Size) + " " + std::to_string(s.Size) +
         "\" shape-rendering=\"crispEdges\">\n";
  for (int colour = 0; colour < 16; ++colour) {
    std::string path;
    for (int y = 0; y < s.Size; ++y)
      for (int x = 0; x < s.Size;) {
        if (GetPixel(s.X + x, s.Y + y) != colour) {
          ++x;
          continue;
        }
        int end = x;
        while (end < s.Size && GetPixel(s.X + end, s.Y + y) == colour) ++end;
        // Piece by piece: in one sum GCC 12 at -O3 warns of an overlap that is not there.
        const std::string run = std::to_string(end - x);
        path += "M";
        path += std::to_string(x);
        path += " ";
        path += std::to_string(y);
        path += "h" + run + "v1h-" + run + "z";
        x = end;
      }
    if (!path.empty()) svg += "<path fill=\"" + std::string(Rgb[colour]) + "\" d=\"" + path + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  const bool web = argc == 4 && std::string(argv[1]) == "--web";
  if (argc != 3 && !web) {
    std::fprintf(stderr, "usage: make_icons [--web] <symbols.txt> <folder>\n");
    return 2;
  }
  try {
    const std::vector<SymbolPicture> symbols = ParseSymbolSource(ReadTextFile(argv[web ? 2 : 1]));
    ResetGraphicsState();
    ClearDevice();
    const Square keyAlone = DrawKeyAlone(symbols);
    const Square keyInCell = DrawKeyInCell(symbols);
    const Square schemeRows = DrawSchemeRows(symbols);
    struct Size { int Pixels; const Square* Picture; };
    const std::vector<Size> sizes =
        web ? std::vector<Size>{{32, &keyAlone}, {192, &schemeRows}}
            : std::vector<Size>{{16, &keyAlone},   {32, &keyAlone},    {48, &keyInCell},
                                {64, &schemeRows}, {128, &schemeRows}, {256, &schemeRows}};
    const std::filesystem::path folder = argv[web ? 3 : 2];
    for (const Size& size : sizes) {
      const std::string name = std::to_string(size.Pixels) + "x" + std::to_string(size.Pixels);
      const std::filesystem::path place = web ? folder : folder / name / "apps";
      std::filesystem::create_directories(place);
      const std::string file =
          (place / (web ? "tarnzahl-" + std::to_string(size.Pixels) + ".png" : std::string("tarnzahl.png"))).string();
      if (!WritePng(file, Enlarged(*size.Picture, size.Pixels / size.Picture->Size).data(), size.Pixels,
                    size.Pixels))
        throw PictureSourceError("cannot write " + file);
    }
    const std::filesystem::path scalable = web ? folder : folder / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    const std::string svg = Svg(schemeRows);
    WriteBinaryFile((scalable / "tarnzahl.svg").string(), svg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
