#include "screen/help_pages.h"

void ShowHelp() {}
