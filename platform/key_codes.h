// The keyboard's codes, one table for every face and screen: the code-page
// 437 bytes of the control keys, and the codes an extended key sends after
// its 0 (the old PC's scan codes; F1 to F10 are 59 to 68).
#pragma once
#include <cstdint>

namespace KeyByte {
constexpr uint8_t Backspace = 8, Enter = 13, Esc = 27, Space = 32;
}  // namespace KeyByte

namespace ScanCode {
constexpr uint8_t F1 = 59, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81,
                  Ins = 82, Del = 83;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118, CtrlHome = 119,
                  CtrlPageUp = 132;
}  // namespace ScanCode
