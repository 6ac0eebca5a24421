#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "screen/task_display.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

using namespace screen_reading;

// Every cell is 21 x 21 pixels, from its edges to 20 pixels further.
::testing::AssertionResult CellBevel(int x, int y, bool raised) { return BevelShown(raised, x, y, x + 20, y + 20); }
::testing::AssertionResult RaisedCell(int x, int y, char caption) {
  return RaisedButton(x, y, x + 20, y + 20, 7, std::string_view(&caption, 1));
}

class TaskDisplay : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    LoadPictures();
    SymbolDigits = "3141592653";  // not a permutation; only the characters matter here
  }
  // Pictures whose every pixel of record r is colour r % 15 + 1, laid in a
  // temporary directory and loaded from there.
  static void LoadPictures() {
    char dir[] = "/tmp/tarn_cells_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/TARN.IMG";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::vector<uint8_t> image(ImageSize(0, 0, 15, 15));
    for (int r = 0; r < 20; ++r) {
      SetFillStyle(SolidFill, r % 15 + 1);
      Bar(0, 0, 15, 15);
      GetImage(0, 0, 15, 15, image.data());
      std::fwrite(image.data(), 1, 128, f);
    }
    std::fclose(f);
    char home[4096];
    ASSERT_NE(getcwd(home, sizeof home), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    LoadSymbolImages();
    ASSERT_EQ(chdir(home), 0);
    std::remove(path.c_str());
    rmdir(dir);
    ClearDevice();
  }
};

TEST_F(TaskDisplay, PictureSetsDrawThePictureTwoPixelsInsideUnderAGreyLine) {
  for (uint8_t set : {uint8_t{0}, uint8_t{1}})
    for (uint8_t k : {uint8_t{0}, uint8_t{9}}) {
      ClearDevice();
      DrawSymbolCell(100, 200, k, set);
      const int colour = (10 * set + k) % 15 + 1;
      EXPECT_TRUE(CellBevel(100, 200, true));
      EXPECT_TRUE(AreaIs(102, 202, 117, 216, colour)) << int(set) << "/" << int(k);
      EXPECT_TRUE(AreaIs(102, 217, 117, 217, 7));  // the picture's last row is covered
      EXPECT_TRUE(AreaIs(118, 202, 118, 218, 7));
      EXPECT_EQ(MouseShowCounter(), 0);
    }
}

TEST_F(TaskDisplay, LetterSetShowsTheLetterCentredInBlack) {
  struct Case { uint8_t k; char letter; } cases[] = {{0, 'A'}, {4, 'E'}, {9, 'J'}};
  for (const auto& c : cases) {
    ClearDevice();
    DrawSymbolCell(40, 60, c.k, 2);
    EXPECT_TRUE(RaisedCell(40, 60, c.letter));
  }
}

TEST_F(TaskDisplay, CircleSetFillsEachHalfInItsColourInsideADarkBorder) {
  for (uint8_t k = 0; k <= 9; ++k) {
    ClearDevice();
    DrawSymbolCell(300, 100, k, 3);
    const int x = 300, y = 100;
    EXPECT_TRUE(CellBevel(x, y, true));
    const bool odd = k % 2 == 1;
    const int firstX = odd ? x + 8 : x + 7, firstY = odd ? y + 7 : y + 8;
    const int secondX = odd ? x + 8 : x + 12, secondY = odd ? y + 12 : y + 8;
    EXPECT_EQ(GetPixel(firstX, firstY), SymbolColors[k][0]) << int(k);
    EXPECT_EQ(GetPixel(secondX, secondY), SymbolColors[k][1]) << int(k);
    // Each half is filled all through, up to the border: mirror points agree.
    EXPECT_EQ(GetPixel(odd ? x + 12 : x + 7, odd ? y + 7 : y + 12), SymbolColors[k][0]);
    EXPECT_EQ(GetPixel(odd ? x + 12 : x + 12, odd ? y + 12 : y + 12), SymbolColors[k][1]);
    for (auto [bx, by] : {std::pair{x + 3, y + 10}, {x + 17, y + 10}, {x + 10, y + 3}, {x + 10, y + 17}, {x + 10, y + 10}})
      EXPECT_EQ(GetPixel(bx, by), 8) << int(k) << " at " << bx - x << "," << by - y;
    // Outside the circle the cell keeps its face colour.
    EXPECT_EQ(GetPixel(x + 3, y + 3), 7);
    EXPECT_EQ(GetPixel(x + 17, y + 17), 7);
  }
}

TEST_F(TaskDisplay, UnknownSetLeavesAnEmptyRaisedCell) {
  for (uint8_t set : {uint8_t{4}, uint8_t{9}, uint8_t{255}}) {
    ClearDevice();
    DrawSymbolCell(10, 10, 3, set);
    EXPECT_TRUE(CellBevel(10, 10, true));
    EXPECT_TRUE(AreaIs(12, 12, 28, 28, 7)) << int(set);
  }
}

TEST_F(TaskDisplay, TaskCellsOfASymbolAndOfItsDigitAreDrawnAndNothingElse) {
  // Symbol 2 stands for the digit 4 (character 3 of SymbolDigits).
  GridText[1] = "4 4-";  // positions 1 and 3 show symbol 2
  GridText[5] = "1C24";  // C is the digit 2 set by the player; 4 at position 4 is symbol 2
  GridText[9] = "  42";  // a number below 1000
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 639, 479);
  DrawTaskCells(2);
  // Number 1 stands in row 1, left column; number 5 in row 2, middle; number 9 in row 3, right.
  struct Cell { int x, y; char shows; } drawn[] = {
      {25, 205, 's'}, {65, 205, 's'}, {140, 265, '2'}, {180, 265, 's'}, {255, 330, 's'}};
  for (const auto& c : drawn) {
    EXPECT_TRUE(CellBevel(c.x, c.y, true)) << c.x << "," << c.y;
    if (c.shows == 's') EXPECT_EQ(GetPixel(c.x + 7, c.y + 8), SymbolColors[2][0]);
    else EXPECT_TRUE(RaisedCell(c.x, c.y, c.shows));
  }
  // Blanks, the minus sign and the codes of other symbols are left alone (cells
  // 20 pixels apart share their edge columns with their neighbours).
  for (auto [x, y] : {std::pair{45, 205}, {85, 205}, {120, 265}, {160, 265}, {215, 330}, {235, 330}, {275, 330}})
    EXPECT_TRUE(AreaIs(x + 1, y, x + 19, y + 20, 5)) << x << "," << y;
  int touched = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) touched += GetPixel(x, y) != 5;
  EXPECT_LE(touched, 5 * 21 * 21);
}

TEST_F(TaskDisplay, SchemeRowShowsItsSignAndItsCells) {
  SymbolSet = 2;
  SchemeRow[4] = ".....5....";
  Assignment[4] = '5';
  SchemeRow[7] = "01.3456.89";
  SetFillStyle(SolidFill, 7);  // the scheme panel's face
  Bar(325, 45, 630, 400);
  DrawSchemeRow(4);
  DrawSchemeRow(7);
  const int y4 = SchemeRowY[4], y7 = SchemeRowY[7];
  EXPECT_TRUE(RaisedCell(SchemeColX[10], y4, 'E'));
  EXPECT_TRUE(RaisedCell(SchemeColX[10], y7, 'H'));
  for (int d = 0; d <= 9; ++d) {
    const int x = SchemeColX[d];
    const char digit = static_cast<char>('0' + d);
    EXPECT_TRUE(d == 5 ? RaisedCell(x, y4, digit) : SunkenPanel(x, y4, x + 20, y4 + 20, 7)) << d;
    EXPECT_TRUE(d != 2 && d != 7 ? RaisedCell(x, y7, digit) : SunkenPanel(x, y7, x + 20, y7 + 20, 7)) << d;
  }
  // "=" before a row with a digit, ":" before one without, centred at (362, y + 11).
  EXPECT_TRUE(TextAt(362, y4 + 11, "=", 0));
  EXPECT_TRUE(TextAt(362, y7 + 11, ":", 0));
  EXPECT_TRUE(AreaIs(357, y7 + 2, 359, y7 + 18, 7));
}

}  // namespace
