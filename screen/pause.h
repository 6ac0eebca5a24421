// The pause: both big panels covered by the title picture until the player goes on.
#pragma once

void PauseScreen();
