// The four help pages, each over one of the two big panels.
#pragma once

void ShowHelp();
