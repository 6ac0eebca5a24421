// The text console: standard output, written only when the program ends through a fatal error.
#pragma once
#include <string_view>

// Writes code-page-437 bytes to standard output (as UTF-8, which a Linux terminal shows).
void ConsoleWrite(std::string_view bytes);
[[noreturn]] void ExitProgram(int code);
