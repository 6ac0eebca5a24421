// The options menu: sound, the mouse buttons' roles, and the ways to the
// symbol sets, the background colour and the Top Ten.
#pragma once
#include <array>

#include "util/short_string.h"

// The items' captions by id 15..19 (index id - 15); the first two name the
// state in force and are set anew before every drawing.
extern std::array<ShortString<30>, 5> OptionCaptions;

void OptionsMenu();
void DrawOptionsMenu();
void ToggleMouseButtons();
void ChooseBackgroundColor();
