// The pause: both big panels covered by the title picture until the player goes on.
#pragma once

// With wait false only the idle picture is drawn (the main screen outside a running task).
void PauseScreen(bool wait);
