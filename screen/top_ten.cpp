#include "screen/top_ten.h"

#include <string>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/palette.h"
#include "rules/game_state.h"
#include "screen/button_ids.h"
#include "store/high_scores.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "util/format.h"

namespace {

std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

void ShowClearButton() { ShowButton(TopTenButton::Clear, 60, 420, 250, 450, Cp437("HighScore löschen")); }

}  // namespace

void EnterHighScore(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  uint8_t rank = InsertScore();
  if (rank == 0) return;
  // The place the result moved into still holds the name of the entry that
  // moved down from it; the new entry has no name until one is confirmed.
  ScoreRecord& entry = HighScoreLists[Level][rank];
  entry.Name = "";

  Text255 name = AskText({x1, y1, x2, y2}, "HighScore - Eingabe", "Bitte geben Sie Ihren Namen ein:", LastName, 20);
  if (name.view() != CancelMark) {
    entry.Name = name;
    LastName = name;
  }
}

void DrawTopTenTable() {
  ShowPanel(TopTenButton::Table, 60, 120, 580, 360, "", Colour::LightGrey);
  WriteText(320, 140, "Rang      Name               Datum    Punkte Sekunden", Colour::Red);
  const HighScoreList& list = HighScoreLists[Level];
  for (uint8_t r = 1; r <= 10; ++r) {
    std::string line = FormatNumber(r, 2, 1, false).str();
    line += "   ";
    line += Padded(list[r].Name.view(), 22);
    line += Padded(list[r].Date.view(), 12);
    line += FormatNumber(list[r].Points, 4, 1, false).view();
    line += "     ";
    line += FormatNumber(list[r].Seconds, 4, 1, false).view();
    WriteText(320, Offset(150, 15 * r), line, Colour::White);
  }
}

void ShowTopTen() {
  FaceColor = Colour::Red;
  ShowButton(0, MenuFrame, "");
  FaceColor = Colour::LightGrey;
  ShowPanel(TopTenButton::Back, 60, 30, 580, 60, std::string(Title) + " -  TOP TEN", Colour::White);
  ShowPanel(TopTenButton::Back, 160, 80, 480, 100, "Level: " + std::string(LevelName[Level]), Colour::White);
  DrawTopTenTable();
  ShowButton(TopTenButton::Back, 400, 420, 580, 450, Cp437("Zurück..."));
  ShowClearButton();
  ScreenOpened();
  // A closed window ends the screen too, so the program can come to its end.
  PollUntilChosen([] {
    if (ButtonChosen(TopTenButton::Clear, {'L'})) {
      if (Confirm(DialogBox, Cp437("Diese HighScore-Liste löschen?"))) {
        ClearHighScoreList();
        DrawTopTenTable();
      }
      // Kept: the question's "Nein" took the id (ConfirmButton::No is Clear):
      // the button is stored again, so it answers where it stands.
      ShowClearButton();
    }
    return ButtonChosen(TopTenButton::Back, {Key::Esc, 'Z'});
  });
  ScreenChanged();
  ScreenClosed();
}
