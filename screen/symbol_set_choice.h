// The choice among the four symbol sets, each shown with three samples.
#pragma once

void ChooseSymbolSet();
