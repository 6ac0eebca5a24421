#include "screen/options_menu.h"

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/palette.h"
#include "rules/game_state.h"
#include "screen/button_ids.h"
#include "screen/main_screen.h"
#include "screen/symbol_set_choice.h"
#include "screen/top_ten.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "ui/tones.h"

std::array<ShortString<30>, 5> OptionCaptions = {"Sound = AN", "Setzen = Rechte Taste", "Symbole wechseln",
                                                 "Hintergrundfarbe", "HighScore zeigen"};

void DrawOptionsMenu() {
  FaceColor = Colour::Red;
  ShowButton(0, MenuFrame, "");
  FaceColor = Colour::LightGrey;
  ShowPanel(OptionsButton::Back, 30, 30, 610, 60, Cp437("Optionen - Menü"), Colour::White);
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
  ShowPanel(OptionsButton::Back, ChoiceTitle, "Bitte den entsprechenden Farb-Button anklicken ...", Colour::White);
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
  FaceColor = Colour::LightGrey;
  ShowButton(OptionsButton::Back, 430, 330, 580, 360, "Abbrechen...");
  ScreenOpened();
  // The cursor keys go from colour to colour, Enter takes one.
  KeyCursor cursor = StartKeyCursor(OptionsButton::FirstColour, 16, BackgroundColor, Colour::LightGrey);
  // A closed window ends the choice too, so the program can come to its end.
  PollUntilChosen([&] {
    bool done = false;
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
    return done;
  });
  MouseWindow(WholeScreen);
  ScreenChanged();
  ScreenClosed();
}

// The items' keys: S Sound, T the mouse button that sets ("Taste"), W
// "Symbole wechseln", F "Hintergrundfarbe", H "HighScore zeigen".
constexpr KeyCode ItemKeys[5] = {'S', 'T', 'W', 'F', 'H'};

void OptionsMenu() {
  DrawOptionsMenu();
  ScreenOpened();
  uint8_t at = 0;  // where the cursor keys left the cursor, kept over the redraws
  while (!DeviceQuitRequested()) {
    KeyCursor cursor = StartKeyCursor(OptionsButton::Sound, 5, at, Colour::Red);
    uint8_t item = 0;
    bool back = false;
    PollUntilChosen([&] {
      back = ButtonChosen(OptionsButton::Back, {Key::Esc, 'Z'});
      for (uint8_t id = OptionsButton::Sound; id <= OptionsButton::TopTen; ++id)
        if (ButtonChosen(id, {ItemKeys[id - OptionsButton::Sound]})) item = id;
      if (KeyCursorChosen(cursor)) item = static_cast<uint8_t>(OptionsButton::Sound + cursor.At);
      return back || item != 0;
    });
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
