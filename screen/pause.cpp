#include "screen/pause.h"

void PauseScreen(bool) {}
