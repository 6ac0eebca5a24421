#include "screen/main_screen.h"

void DrawMainScreen() {}
void DrawBackground() {}
void DrawTitleBar() {}
void DrawCommandButtons() {}
void DrawGauges() {}
void DrawTask() {}
void DrawScheme() {}
void CycleLevel() {}
