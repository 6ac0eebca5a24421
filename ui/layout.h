// Where things stand on the 640 x 480 screen when more than one screen needs
// the place: the main screen's regions and button columns, the dialog boxes,
// and the one way to reckon a coordinate from another.
#pragma once
#include <array>
#include <cstdint>

#include "ui/mouse.h"

// A coordinate so many pixels from another, in the 16 bits every drawing call takes.
constexpr int16_t Offset(int from, int by) { return static_cast<int16_t>(from + by); }

// A rectangle of the screen, both corners included.
struct ScreenRect {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
};

// The whole screen: where the cursor may go when no box holds it.
constexpr ScreenRect WholeScreen{0, 0, 639, 479};
inline void MouseWindow(const ScreenRect& r) { MouseWindow(r.X1, r.Y1, r.X2, r.Y2); }

// --- The main screen ------------------------------------------------------------
constexpr int16_t GaugePanelTop = 45;
constexpr int16_t TaskTop = 155;    // the task panel runs to TaskTop + 245
constexpr int16_t SchemeTop = 45;   // the scheme panel runs to SchemeTop + 355
constexpr int16_t ButtonWidth = 116;
// Left edge of command button id: ButtonColumnX[id % 5].
constexpr std::array<int16_t, 5> ButtonColumnX = {514, 10, 136, 262, 388};
// Top edges of the two rows of command buttons, 25 pixels high each.
constexpr int16_t UpperButtonY = 410;
constexpr int16_t LowerButtonY = 445;

constexpr ScreenRect GaugePanel{10, GaugePanelTop, 315, Offset(GaugePanelTop, 100)};
constexpr ScreenRect TaskPanel{10, TaskTop, 315, Offset(TaskTop, 245)};
constexpr ScreenRect SchemePanel{325, SchemeTop, 630, Offset(SchemeTop, 355)};
// The two rows of command buttons; the hint panel lies over them.
constexpr ScreenRect CommandStrip{10, UpperButtonY, 630, Offset(LowerButtonY, 25)};
constexpr ScreenRect TitleBar{10, 10, 450, 35};
constexpr ScreenRect LevelBar{460, 10, 630, 35};

// --- Boxes over it ------------------------------------------------------------------
// The questions and notices over the main screen.
constexpr ScreenRect DialogBox{150, 180, 490, 300};
// The boxes that ask for a line of text (the name of a new high score, a
// task's code): the dialog box, 20 pixels taller.
constexpr ScreenRect NameEntryBox{150, 180, 490, 320};
// The full-screen menus (options, Top Ten) and the box of a choice inside them.
constexpr ScreenRect MenuFrame{10, 10, 630, 470};
constexpr ScreenRect ChoiceBox{30, 100, 610, 380};
// The title line of a choice, and the column of the menu's items and the sets.
constexpr ScreenRect ChoiceTitle{60, 120, 580, 150};
constexpr int16_t ItemColumnX1 = 100, ItemColumnX2 = 300;
