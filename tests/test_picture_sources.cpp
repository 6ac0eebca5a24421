// The readable picture sources and what the build makes of them: TARN.IMG
// and the title picture must show exactly what assets/ holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/font.h"
#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/task_display.h"
#include "screen/title_picture.h"
#include "tests/screen_reading.h"
#include "tests/test_pictures.h"
#include "tools/lib/picture_source.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

// TARN_SOURCE_DIR must be a string literal, since it is joined to the rest of the path at compile
// time.
const std::string SymbolSourcePath = TARN_SOURCE_DIR "/assets/symbols.txt";
const std::string TitleSourcePath = TARN_SOURCE_DIR "/assets/title.txt";

class PictureSources : public ::testing::Test {
 protected:
  void SetUp() override { bench::Reset(); }
  void TearDown() override { screen_reading::SaveScreenIfFailed(); }
};

// The game loads the generated TARN.IMG and draws every symbol: each cell
// shows the rows 0 to 14 of its picture in symbols.txt, pixel for pixel.
TEST_F(PictureSources, GeneratedSymbolFileShowsTheSourcePictures) {
  const std::vector<SymbolPicture> pictures = ParseSymbolSource(ReadTextFile(SymbolSourcePath));
  ASSERT_EQ(pictures.size(), 20u);
  // Twenty records of 128 bytes, one for each picture.
  ASSERT_EQ(ReadTextFile(TARN_IMG_FILE).size(), 2560u);

  std::string imageFile = TARN_IMG_FILE;
  std::string dir = imageFile.substr(0, imageFile.rfind('/'));
  char home[4096];
  ASSERT_NE(getcwd(home, sizeof home), nullptr);
  // LoadSymbolImages takes no path, so the test moves to the directory of the generated file while
  // it loads. A TARN_IMG_FILE without a slash would leave the file name itself in dir, and this
  // check would fail.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  LoadSymbolImages();
  // Back to the starting directory, so that relative paths used later mean the same as before.
  ASSERT_EQ(chdir(home), 0);

  FaceColor = 7;
  // After a reset the cursor is hidden, so it does not lie over the pixels read below.
  MouseReset();
  const int cellX = 100, cellY = 200;
  for (const SymbolPicture& picture : pictures) {
    ClearDevice();
    // The picture begins two pixels inside the cell, so its pixel (0, 0) is read at (102, 202).
    DrawSymbolCell(cellX, cellY, static_cast<uint8_t>(picture.Symbol), static_cast<uint8_t>(picture.Set));
    // Every differing pixel is counted, but only the first three are described, which keeps the
    // output short when a whole picture is wrong.
    int wrong = 0;
    for (int y = 0; y < SymbolSourceRows; ++y)
      for (int x = 0; x < SymbolSize; ++x)
        if (GetPixel(cellX + 2 + x, cellY + 2 + y) != picture.Image.At(x, y) && ++wrong <= 3)
          ADD_FAILURE() << "set " << picture.Set << " symbol " << picture.Symbol << " (" << picture.Name
                        << ") pixel " << x << "," << y << ": " << GetPixel(cellX + 2 + x, cellY + 2 + y)
                        << " instead of " << int(picture.Image.At(x, y));
    EXPECT_EQ(wrong, 0) << picture.Name;
  }
}

TEST_F(PictureSources, SymbolRecordsHoldAHeaderOf15By15AndTheHiddenRowInGrey) {
  const std::vector<uint8_t> file = MakeSymbolFile(ParseSymbolSource(ReadTextFile(SymbolSourcePath)));
  ASSERT_EQ(file.size(), 2560u);
  for (size_t r = 0; r < 20; ++r) {
    const uint8_t* record = &file[r * 128];
    // Two little-endian words hold width - 1 and height - 1, so 15 and 15 stand for 16 by 16
    // pixels. A row takes 4 planes of 2 bytes, which puts row 15 at 4 + 15 * 8 = 124. The record
    // ends at 128, after two of that row's planes, and the source has only the 15 rows above it.
    EXPECT_EQ(std::vector<uint8_t>(record, record + 4), (std::vector<uint8_t>{15, 0, 15, 0})) << r;
    // Row 15 starts at byte 124: light grey 7 has plane 3 clear and plane 2 set.
    EXPECT_EQ(std::vector<uint8_t>(record + 124, record + 128), (std::vector<uint8_t>{0, 0, 0xFF, 0xFF})) << r;
  }
}

// The encoder of the tools writes what the game's GetImage writes for the same pixels.
TEST_F(PictureSources, EncoderAgreesWithGetImage) {
  // The widths lie around the byte boundaries of a plane row: 8 pixels fill one byte, 9 need a
  // second and 21 a third.
  for (int width : {1, 7, 8, 9, 16, 21}) {
    Picture picture(width, 5, 0);
    // Steps of 5 modulo 16 give sixteen neighbouring pixels sixteen different colours, so the
    // wider pictures exercise all four planes.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < width; ++x) picture.Set(x, y, static_cast<uint8_t>((x * 5 + y * 3) % 16));
    ClearDevice();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < width; ++x) PutPixel(30 + x, 40 + y, picture.At(x, y));
    // ImageSize takes inclusive corners, hence the - 1. The buffer starts as zeros, so a byte that
    // GetImage leaves alone is compared as zero.
    std::vector<uint8_t> expected(ImageSize(30, 40, 30 + width - 1, 44));
    GetImage(30, 40, 30 + width - 1, 44, expected.data());
    EXPECT_EQ(EncodePlanarImage(picture), expected) << "width " << width;
  }
}

TEST_F(PictureSources, TitlePictureIsTheSourceInItsFourColours) {
  // The corners are inclusive: 609 - 347 + 1 = 263 pixels across and 321 - 65 + 1 = 257 down. The
  // two header words checked next hold one less, 262 and 256, low byte first.
  ASSERT_EQ(PausePictureSize, ImageSize(347, 65, 609, 321));
  EXPECT_EQ(PausePicture[0] | PausePicture[1] << 8, 262);
  EXPECT_EQ(PausePicture[2] | PausePicture[3] << 8, 256);
  EXPECT_EQ(PausePicture[PausePictureSize - 2], 0);
  EXPECT_EQ(PausePicture[PausePictureSize - 1], 0);

  ClearDevice();
  PutImage(347, 65, PausePicture, CopyPut);
  const Picture source = RenderTitle(ParseTitleSource(ReadTextFile(TitleSourcePath)));
  ASSERT_EQ(source.Width, 263);
  ASSERT_EQ(source.Height, 257);
  std::set<int> used;
  int wrong = 0;
  for (int y = 0; y < 257; ++y)
    for (int x = 0; x < 263; ++x) {
      const int shown = GetPixel(347 + x, 65 + y);
      // Colours are collected from the screen, not from the source, so a stray colour shows up
      // even if both pictures agree on it.
      used.insert(shown);
      if (shown != source.At(x, y) && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << shown << " instead of " << int(source.At(x, y));
    }
  EXPECT_EQ(wrong, 0);
  // White ground, light-red letters, their yellow shadow and light-blue text, nothing else.
  EXPECT_EQ(used, (std::set<int>{9, 12, 14, 15}));
}

// ---- Mistakes in the sources are reported with their line ----------------------

// A valid symbol source: a legend of two characters and twenty grey pictures.
std::string SymbolSource() {
  std::string text = "# test\ncolour . 7 light grey\ncolour # 0 black\n";
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 10; ++k) {
      text += "\npicture " + std::to_string(s) + " " + std::to_string(k) + " plain\n";
      for (int y = 0; y < 15; ++y) text += std::string(16, '.') + "\n";
    }
  return text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is changed. If there is none, find returns npos and replace throws
  // std::out_of_range, so a case that no longer matches its source cannot pass unnoticed.
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string ErrorOf(const std::string& text, bool title) {
  try {
    // A title is also rendered, because mistakes such as a line that does not fit depend on the
    // layout. Exceptions of other types are not caught here and fail the test.
    if (title)
      RenderTitle(ParseTitleSource(text));
    else
      ParseSymbolSource(text);
  } catch (const PictureSourceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(PictureSourceErrors, SymbolSourceMistakesNameTheirLine) {
  const std::string good = SymbolSource();
  // The unchanged source must parse, so that each error below comes from the one change made to
  // it.
  ASSERT_EQ(ErrorOf(good, false), "no error");
  const std::string firstRow = std::string(16, '.') + "\n";
  struct Case { std::string text, error; } cases[] = {
      {Replace(good, "picture 0 0 plain\n" + firstRow, "picture 0 0 plain\n" + std::string(15, '.') + "\n"),
       "line 6: a picture row has 16 characters, this one 15"},
      {Replace(good, "picture 0 0 plain\n" + firstRow, "picture 0 0 plain\n...x" + std::string(12, '.') + "\n"),
       "line 6: the character 'x' in column 4 has no colour line before it"},
      {Replace(good, "picture 1 9 plain", "picture 1 8 plain"), "picture 1 8 comes twice"},
      {Replace(good, "picture 0 3 plain", "picture 2 3 plain"), "the set must be a number from 0 to 1"},
      {Replace(good, "colour # 0", "colour # 16"), "line 3: a colour must be a number from 0 to 15"},
      {Replace(good, "colour # 0", "colour . 0"), "line 3: the character '.' has a colour already"},
      {good.substr(0, good.size() - 2 * firstRow.size()), "the picture ends after 13 of its 15 rows"},
      {good + "\nsomething else\n", "expected a \"colour\" or \"picture\" line"},
  };
  // The expected text need only be a part of the message, so some cases leave out the line number.
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.text, false).find(c.error), std::string::npos) << ErrorOf(c.text, false);
  // A missing picture is named even though no line is at fault.
  std::string without = good.substr(0, good.find("\npicture 0 5"));
  // The source is cut off before picture 0 5, so all later pictures are absent too, and the first
  // of them is the one named.
  EXPECT_NE(ErrorOf(without, false).find("picture 0 5 is missing"), std::string::npos) << ErrorOf(without, false);
}

TEST(PictureSourceErrors, TitleSourceMistakesAreReported) {
  const std::string good =
      "size 40 20\nword ab\nword-top 2\nline 11 Hi\n\nletter a\n##.\n#.#\n\nletter b\n#..\n###\n";
  ASSERT_EQ(ErrorOf(good, true), "no error");
  struct Case { std::string text, error; } cases[] = {
      {Replace(good, "word ab", "word abc"), "the word needs the letter c"},
      {Replace(good, "#.#\n", "#.\n"), "line 8: every row of a letter has the width of its first row"},
      {Replace(good, "###\n", "###\n...\n"), "line 10: every letter has the height of the first one (2 rows)"},
      {Replace(good, "#.#", "#x#"), "line 8: a letter row holds only"},
      {Replace(good, "line 11 Hi", "line 11 Hello, world"), "the line \"Hello, world\" does not fit"},
      {Replace(good, "word-top 2", "word-top 19"), "the word does not fit"},
      {Replace(good, "size 40 20", "colour 3"), "line 1: unknown line \"colour\""},
  };
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.text, true).find(c.error), std::string::npos) << ErrorOf(c.text, true);
}

// Text lines are centred in the 8 x 8 font and keep their inner blanks.
TEST(PictureSourceLayout, LinesAndWordAreCentred) {
  const TitleSource title = ParseTitleSource(
      "size 41 30\nshadow-offset 1 1\nletter-gap 1\nkern ab -1\nword ab\nword-top 1\n"
      "line 20 a  b\n\nletter a\n##\n\nletter b\n###\n");
  ASSERT_EQ(title.Lines.size(), 1u);
  EXPECT_EQ(title.Lines[0].Text, "a  b");
  const Picture picture = RenderTitle(title);
  // The word is 2 + 1 - 1 + 3 = 5 pixels wide, 6 with its shadow: it starts at (41 - 6) / 2 = 17.
  std::string row1, row2;
  // One column of ground is read on each side of the word's six, 17 to 22.
  for (int x = 16; x <= 23; ++x) {
    // Colours become letters counted from 'a', so 12 reads as 'm' and a failure prints a legible
    // row.
    row1 += static_cast<char>('a' + picture.At(x, 1));
    row2 += static_cast<char>('a' + picture.At(x, 2));
  }
  // letters 12 (m), shadow 14 (o) one pixel down and right, ground 15 (p)
  EXPECT_EQ(row1, "pmmmmmpp");
  // The letters are one row high, so this row holds nothing of the word but its shadow, from
  // column 18 to 22.
  EXPECT_EQ(row2, "ppooooop");
  // "a  b" is 32 pixels wide, so its boxes start at x = (41 - 32) / 2 = 4.
  const std::string text = "a  b";
  int wrong = 0;
  for (size_t c = 0; c < text.size(); ++c)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // The highest bit of a font row is its leftmost pixel; shifting by x brings pixel x there.
        // The cast keeps a character above 127 from becoming a negative index.
        const bool ink = (Font8x8[static_cast<uint8_t>(text[c])][y] << x) & 0x80;
        // The last character, c = 3, has its box at x = 4 + 24 = 28. Blanks are compared as well,
        // so ink left between the letters counts as wrong.
        wrong += picture.At(4 + 8 * static_cast<int>(c) + x, 20 + y) != (ink ? 9 : 15);
      }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
