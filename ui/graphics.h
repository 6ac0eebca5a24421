// Graphics start-up and shutdown, and the one way the program stops on an
// unrecoverable condition.
#pragma once
#include <string_view>

void StartGraphics();
void EndGraphics();
// Leaves graphics, writes the bell, "ABBRUCH : ", the message (code-page-437
// bytes, cut at 255) and a line end to standard output, ends with exit code 1.
[[noreturn]] void FatalError(std::string_view message);
