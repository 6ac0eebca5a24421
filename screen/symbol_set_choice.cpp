#include "screen/symbol_set_choice.h"

#include <string>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/palette.h"
#include "rules/game_state.h"
#include "screen/button_ids.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "util/format.h"

void ChooseSymbolSet() {
  ShowButton(0, ChoiceBox, "");
  ShowPanel(SymbolSetButton::Cancel, ChoiceTitle, Cp437("Bitte das gewünschte Set anklicken ..."), Colour::White);
  MouseWindow(ChoiceBox);
  for (uint8_t s = 0; s <= 3; ++s) {
    auto top = Offset(165, 50 * s);
    // Centred with the blanks behind it, the caption stands in the left half;
    // the samples fill the right one.
    std::string caption = "Set ";
    caption += DigitChar(static_cast<uint8_t>(s + 1));
    caption += ":" + std::string(16, ' ');
    ShowButton(static_cast<uint8_t>(SymbolSetButton::FirstSet + s), ItemColumnX1, top, ItemColumnX2, Offset(top, 30),
               caption);
    for (uint8_t k = 0; k <= 2; ++k)
      DrawSymbolCell(Offset(200, 30 * k), Offset(top, 5), k, s);
  }
  ShowButton(SymbolSetButton::Cancel, 420, 315, 580, 345, "Abbrechen...");
  ScreenOpened();
  // The cursor keys go from set to set, Enter takes one; so do the keys 1 to 4.
  KeyCursor cursor = StartKeyCursor(SymbolSetButton::FirstSet, 4, SymbolSet, Colour::LightGrey);
  // A closed window ends the choice too, so the program can come to its end.
  PollUntilChosen([&] {
    bool done = false;
    for (uint8_t s = 0; s <= 3; ++s) {
      if (ButtonChosen(static_cast<uint8_t>(SymbolSetButton::FirstSet + s), {static_cast<KeyCode>('1' + s)})) {
        SymbolSet = s;
        done = true;
      }
    }
    if (KeyCursorChosen(cursor)) {
      SymbolSet = cursor.At;
      done = true;
    }
    if (ButtonChosen(SymbolSetButton::Cancel, {Key::Esc})) done = true;
    return done;
  });
  MouseWindow(WholeScreen);
  ScreenChanged();
  ScreenClosed();
}
