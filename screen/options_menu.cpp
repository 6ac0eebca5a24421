#include "screen/options_menu.h"

#include "rules/game_state.h"
#include "ui/mouse.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "screen/main_screen.h"
#include "screen/symbol_set_choice.h"
#include "screen/top_ten.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/tones.h"

namespace {

// The menu's buttons: its five items in the order they stand, "Zurück..." (and
// "Abbrechen..." of the colour choice), and the colour choice's sixteen colours.
// The title panels are stored under Back's id until the button is drawn.
namespace OptionsButton {
enum Id : uint8_t {
  Sound = 15, Sides = 16, Symbols = 17, Colour = 18, TopTen = 19,  // the items, top down
  Back = 21,
  FirstColour = 22,
};
}  // namespace OptionsButton

}  // namespace

std::array<ShortString<30>, 5> OptionCaptions = {"Sound = AN", "Setzen = Rechte Taste", "Symbole wechseln",
                                                 "Hintergrundfarbe", "HighScore zeigen"};

void DrawOptionsMenu() {
  FaceColor = 4;
  ShowButton(0, MenuFrame, "");
  FaceColor = 7;
  ShowPanel(OptionsButton::Back, 30, 30, 610, 60, Cp437("Optionen - Menü"), 15);
  OptionCaptions[0] = SoundOn ? "Sound = AN" : "Sound = AUS";
  OptionCaptions[1] = SetSide ? "Setzen = Linke Taste" : "Setzen = Rechte Taste";
  for (uint8_t id = OptionsButton::Sound; id <= OptionsButton::TopTen; ++id) {
    auto top = Offset(100, 50 * (id - OptionsButton::Sound));
    ShowButton(id, ItemColumnX1, top, ItemColumnX2, Offset(top, 30), OptionCaptions[id - OptionsButton::Sound]);
  }
  ShowButton(OptionsButton::Back, 420, 350, 600, 380, Cp437("Zurück..."));
}

void ToggleMouseButtons() {
  SetSide = !SetSide;
  SetButton = SetSide ? 1 : 2;
  StrikeButton = SetSide ? 2 : 1;
}

void ChooseBackgroundColor() {
  ShowButton(0, ChoiceBox, "");
  MouseWindow(ChoiceBox);
  ShowPanel(OptionsButton::Back, ChoiceTitle, "Bitte den entsprechenden Farb-Button anklicken ...", 15);
  for (uint8_t c = 0; c <= 15; ++c) {
    auto x = Offset(85, 30 * c);
    auto id = static_cast<uint8_t>(OptionsButton::FirstColour + c);
    // The colour in use looks pressed.
    if (c == BackgroundColor) {
      ShowPanel(id, x, 225, Offset(x, 20), 245, "", c);
    } else {
      FaceColor = c;
      ShowButton(id, x, 225, Offset(x, 20), 245, "");
    }
  }
  FaceColor = 7;
  ShowButton(OptionsButton::Back, 430, 330, 580, 360, "Abbrechen...");
  ScreenChanged();

  bool done = false;
  DropTypedKeys();
  // The cursor keys go from colour to colour, Enter takes one.
  KeyCursor cursor = StartKeyCursor(OptionsButton::FirstColour, 16, BackgroundColor, 7);
  // A closed window ends the choice too, so the program can come to its end.
  while (!done && !DeviceQuitRequested()) {
    NextPassKey();
    int chosen = -1;
    for (uint8_t c = 0; c <= 15; ++c)
      if (ButtonChosen(static_cast<uint8_t>(OptionsButton::FirstColour + c), {})) chosen = c;
    if (KeyCursorChosen(cursor)) chosen = cursor.At;
    if (chosen >= 0) {
      BackgroundColor = static_cast<uint8_t>(chosen);
      DrawBackground();
      done = true;
    }
    if (ButtonChosen(OptionsButton::Back, {Key::Esc})) done = true;
  }
  MouseWindow(WholeScreen);
  ScreenChanged();
  ScreenClosed();
}

// The items' keys: S Sound, T the mouse button that sets ("Taste"), W
// "Symbole wechseln", F "Hintergrundfarbe", H "HighScore zeigen".
constexpr KeyCode ItemKeys[5] = {'S', 'T', 'W', 'F', 'H'};

void OptionsMenu() {
  DrawOptionsMenu();
  ScreenChanged();
  DropTypedKeys();
  uint8_t at = 0;  // where the cursor keys left the cursor, kept over the redraws
  while (!DeviceQuitRequested()) {
    KeyCursor cursor = StartKeyCursor(OptionsButton::Sound, 5, at, 4);
    uint8_t item = 0;
    bool back = false;
    while (!DeviceQuitRequested()) {
      NextPassKey();
      back = ButtonChosen(OptionsButton::Back, {Key::Esc, 'Z'});
      for (uint8_t id = OptionsButton::Sound; id <= OptionsButton::TopTen; ++id)
        if (ButtonChosen(id, {ItemKeys[id - OptionsButton::Sound]})) item = id;
      if (KeyCursorChosen(cursor)) item = static_cast<uint8_t>(OptionsButton::Sound + cursor.At);
      if (back || item != 0) break;
    }
    at = cursor.At;
    if (back) break;
    if (item == 0) continue;
    switch (item) {
      case OptionsButton::Sound: SoundOn = !SoundOn; break;
      case OptionsButton::Sides: ToggleMouseButtons(); break;
      case OptionsButton::Symbols: ChooseSymbolSet(); break;
      case OptionsButton::Colour: ChooseBackgroundColor(); break;
      case OptionsButton::TopTen: ShowTopTen(); break;
      default: break;
    }
    DrawOptionsMenu();
  }
  DrawMainScreen();
  ScreenClosed();
}
