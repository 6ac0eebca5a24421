#include "screen/task_display.h"

#include <string_view>

#include "platform/palette.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "store/symbol_images.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "util/format.h"

namespace {
constexpr int16_t CellSize = 20;  // a cell runs from its edge to 20 pixels further
}

void DrawSymbolCell(int16_t x, int16_t y, uint8_t k, uint8_t set) {
  const int16_t x2 = Offset(x, CellSize), y2 = Offset(y, CellSize);
  ShowButton(0, x, y, x2, y2, "");
  MouseHide();
  switch (set) {
    case 0:
    case 1:
      if (const uint8_t* image = SymbolImage(set, k)) {
        SetColor(Colour::LightGrey);
        PutImage(x + 2, y + 2, image, CopyPut);
        Line(x + 2, y + 17, x + 17, y + 17);  // row 15 of the picture is not part of the file
      }
      break;
    case 2: {
      const char letter = static_cast<char>('A' + k);
      ShowButton(0, x, y, x2, y2, std::string_view(&letter, 1));
      break;
    }
    case 3:
      if (k > 9) break;
      SetColor(Colour::DarkGrey);
      Circle(x + 10, y + 10, 7);
      if (k % 2 == 1) {
        Line(x + 3, y + 10, x + 16, y + 10);
        SetFillStyle(SolidFill, SymbolColors[k][0]);
        FloodFill(x + 8, y + 7, Colour::DarkGrey);
        SetFillStyle(SolidFill, SymbolColors[k][1]);
        FloodFill(x + 8, y + 12, Colour::DarkGrey);
      } else {
        Line(x + 10, y + 3, x + 10, y + 16);
        SetFillStyle(SolidFill, SymbolColors[k][0]);
        FloodFill(x + 7, y + 8, Colour::DarkGrey);
        SetFillStyle(SolidFill, SymbolColors[k][1]);
        FloodFill(x + 12, y + 8, Colour::DarkGrey);
      }
      break;
    default:
      break;  // an unknown set leaves the cell empty
  }
  MouseShow();
}

void DrawTaskCells(uint8_t k) {
  const char digit = SymbolDigits[k];
  const char letter = static_cast<char>('A' + k);
  for (int i = 1; i <= 9; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const char c = GridText[i].size() >= static_cast<size_t>(j) ? GridText[i][j - 1] : ' ';
      if (c != digit && c != letter) continue;
      int col = 4 * (i - 1) + j;
      while (col > 12) col -= 12;
      const int16_t x = CharX[col], y = GridRowY[(i + 2) / 3];
      if (c == letter) {
        const char shown = DigitChar(k);
        ShowButton(0, x, y, Offset(x, CellSize), Offset(y, CellSize),
                   std::string_view(&shown, 1));
      } else {
        DrawSymbolCell(x, y, k, SymbolSet);
      }
    }
  }
}

void DrawTask() {
  ShowButton(0, TaskPanel, "");
  if (GameState == NoTask) return;
  for (uint8_t k = 0; k <= 9; ++k) DrawTaskCells(k);
  for (int r = 1; r <= 3; ++r) {
    WriteText(CharX[4] + 28, Offset(GridRowY[r], 12), "+", Colour::Black);
    WriteText(CharX[8] + 28, Offset(GridRowY[r], 12), "=", Colour::Black);
  }
  // The three minus signs between the first and second row, one per column.
  WriteText(160, 245, "     _           _           _    ", Colour::Black);
  WriteText(160, 305, "__________________________________", Colour::Black);
}

void DrawSchemeRow(uint8_t k) {
  const int16_t y = SchemeRowY[k];
  DrawSymbolCell(SchemeColX[10], y, k, SymbolSet);
  for (int d = 0; d <= 9; ++d) {
    const int16_t x = SchemeColX[d];
    const char c = SchemeRow[k][d];
    if (c != '.') {
      ShowButton(0, x, y, Offset(x, CellSize), Offset(y, CellSize),
                 std::string_view(&c, 1));
    } else {
      ShowPanel(0, x, y, Offset(x, CellSize), Offset(y, CellSize), "", FaceColor);
    }
  }
  WriteText(362, Offset(y, 11), Assignment[k] != '.' ? "=" : ":", Colour::Black);
}
