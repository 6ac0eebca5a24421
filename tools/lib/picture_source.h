// Readers of the readable picture sources in assets/ and the writers of the
// binary pictures the game uses: TARN.IMG and the title picture.
//
// Every reader throws PictureSourceError with "line N: what is wrong" when the
// source does not follow its format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PictureSourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture of colour numbers 0..15, one byte per pixel, row by row.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;

  Picture() = default;
  Picture(int width, int height, uint8_t colour);
  uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  void Set(int x, int y, uint8_t colour);  // ignored outside the picture
};

// ---- Symbol pictures (assets/symbols.txt) ----------------------------------

inline constexpr int SymbolSets = 2;
inline constexpr int SymbolsPerSet = 10;
inline constexpr int SymbolSize = 16;
// The cell draws its grey line over the last row, so the source holds one row less.
inline constexpr int SymbolSourceRows = 15;
inline constexpr uint8_t SymbolHiddenRowColour = 7;
inline constexpr size_t SymbolRecordSize = 128;

struct SymbolPicture {
  int Set = 0;
  int Symbol = 0;
  std::string Name;
  Picture Image;  // 16 x 16; row 15 is SymbolHiddenRowColour
};

// The twenty pictures in the order of TARN.IMG: index 10 * set + symbol.
std::vector<SymbolPicture> ParseSymbolSource(std::string_view text);
// TARN.IMG: each picture's planar image cut to its first 128 bytes.
std::vector<uint8_t> MakeSymbolFile(const std::vector<SymbolPicture>& pictures);

// ---- The planar image format ------------------------------------------------

// Width - 1 and height - 1 as little-endian 16-bit words, then every pixel row
// as four bit-plane rows (planes 3, 2, 1, 0) of (width + 7) / 8 bytes, bit 7
// the leftmost pixel, unused bits 0; then 2 bytes of 0.
std::vector<uint8_t> EncodePlanarImage(const Picture& picture);

// ---- The title picture (assets/title.txt) -----------------------------------

struct TitleLetter {
  char Character = 0;
  std::vector<std::string> Rows;  // '#' ink, '.' ground; all rows equally long
};

struct TitleLine {
  int Top = 0;
  std::string Text;  // UTF-8 as in the source
};

struct TitleSource {
  int Width = 0, Height = 0;
  uint8_t Ground = 15;
  std::string Word;  // in the large letters, centred
  int WordTop = 0;
  uint8_t LetterColour = 12, ShadowColour = 14;
  int ShadowDx = 3, ShadowDy = 3;
  int LetterGap = 4;
  std::vector<std::pair<std::string, int>> Kerning;  // letter pair, extra gap
  uint8_t TextColour = 9;
  std::vector<TitleLine> Lines;  // in the 8 x 8 font, each centred
  std::vector<TitleLetter> Letters;
};

TitleSource ParseTitleSource(std::string_view text);
// Draws the picture: ground, the word's shadow, the word, the text lines.
// Throws PictureSourceError when something does not fit inside the picture.
Picture RenderTitle(const TitleSource& title);
// A C++ source file that defines PausePicture with the given image bytes.
std::string TitlePictureSource(const std::vector<uint8_t>& image);

// ---- Files -----------------------------------------------------------------

std::string ReadTextFile(const std::string& path);  // throws PictureSourceError
void WriteBinaryFile(const std::string& path, std::string_view bytes);
