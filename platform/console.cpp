#include "platform/console.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"

void ConsoleWrite(std::string_view bytes) {
  std::string text = Utf8FromCp437(bytes);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void ExitProgram(int code) {
  std::fflush(stdout);
  std::exit(code);
}
