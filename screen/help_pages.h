// The five help pages, each over one of the two big panels: pages 1 and 4 over
// the scheme, pages 2 and 3 over the task (they explain the scheme), page 5,
// the keyboard, over the scheme.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The help text as written, UTF-8, one entry per screen line: page 1 is lines
// 0..22, page 2 23..36, page 3 37..50, page 4 51..73, page 5 74..95. Every
// line holds at most 35 characters, since a page's text starts 10 pixels
// inside a page 306 wide.
// An empty entry is an empty line between paragraphs.
constexpr int HelpPageCount = 5;
constexpr size_t HelpLineCount = 97;
extern const std::array<std::string_view, HelpLineCount> HelpLines;

// Pages through the help with "Weiter ...", leaves it with "Abbrechen..." or
// the last page's "OK", and redraws whatever the pages covered.
void ShowHelp();
