#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/device.h"
#include "platform/raster.h"

bool CursorDirty = true;

namespace {

// A second press sooner than this after a press at nearly the same place is
// the rest of a double click: it counts for what the first one counted for,
// so it never lands on a dialog that the first click opened.
constexpr uint64_t RepeatMs = 400;
constexpr int RepeatRadius = 8;

int ShowCounter = -1;
int RangeLowX = 0, RangeHighX = ScreenWidth - 1;
int RangeLowY = 0, RangeHighY = ScreenHeight - 1;
int RawX = ScreenWidth / 2, RawY = ScreenHeight / 2;
unsigned HeldButtons = 0;
// Counts the moments at which what lies under the pointer changed.
uint32_t Screen = 0;

struct Box {
  uint16_t x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

// One press, from the moment it was made until the game has been told of its
// release. A click counts where it was pressed, never where the cursor went
// afterwards.
struct Press {
  uint64_t order = 0;  // presses of all buttons are counted in the order made
  int x = 0, y = 0;
  bool reported = false;  // told as down
  bool released = false;
  int releaseX = 0, releaseY = 0;
  std::optional<Box> refusedBy;  // the first rectangle that it did not lie in
  std::optional<Box> heldUp;     // the first rectangle asked about a later press of another button
};

struct Button {
  std::deque<Press> presses;  // oldest first
  bool heldKept = false;      // the button is held and presses.back() is that press
  // The last press made, kept or not: for telling the rest of a double click.
  bool pressed = false;
  uint64_t pressTime = 0;
  int pressX = 0, pressY = 0;
  uint32_t pressScreen = 0;
  int releaseX = ScreenWidth / 2, releaseY = ScreenHeight / 2;  // of the press last reported
};
Button Buttons[3];
uint64_t PressesMade = 0;

// The places of a finger's press on the screen now (MouseDriverTouchPlace).
struct Table {
  const int16_t* left;
  size_t columns;
  const int16_t* top;
  size_t rows;
  int inset, width, height;
  bool operator==(const Table&) const = default;
};
constexpr size_t MostPlaces = 64, MostTables = 4;
Box Places[MostPlaces];
size_t PlaceCount = 0;
Table Tables[MostTables];
size_t TableCount = 0;

int ReportedX() { return std::clamp(RawX, RangeLowX, RangeHighX); }
int ReportedY() { return std::clamp(RawY, RangeLowY, RangeHighY); }

bool Held(int b) { return (HeldButtons >> b) & 1; }

Box Normalised(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return {x1, y1, x2, y2};
}

bool Inside(int x, int y, const Box& r) { return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2; }

void KeepPlace(const Box& box) {
  for (size_t i = 0; i < PlaceCount; ++i)
    if (Places[i] == box) return;
  if (PlaceCount < MostPlaces) Places[PlaceCount++] = box;
}

uint16_t OnScreen(int v, int limit) { return static_cast<uint16_t>(std::clamp(v, 0, limit - 1)); }

Box CellOf(const Table& t, size_t column, size_t row) {
  const int x = t.left[column] + t.inset, y = t.top[row] + t.inset;
  return Normalised(OnScreen(x, ScreenWidth), OnScreen(y, ScreenHeight), OnScreen(x + t.width - 1, ScreenWidth),
                    OnScreen(y + t.height - 1, ScreenHeight));
}

// Whether a cell of a table told since the screen changed lies in the rectangle.
bool HoldsCell(const Box& r) {
  for (size_t k = 0; k < TableCount; ++k) {
    for (size_t j = 0; j < Tables[k].rows; ++j) {
      for (size_t i = 0; i < Tables[k].columns; ++i) {
        const Box c = CellOf(Tables[k], i, j);
        if (r.x1 <= c.x1 && c.x2 <= r.x2 && r.y1 <= c.y1 && c.y2 <= r.y2) return true;
      }
    }
  }
  return false;
}

// The search for where a finger meant to press.
struct Nearest {
  int x, y, radius;
  bool inside = false, found = false;
  Box best{};
  long centre = 0;  // the best place's centre from the point, squared, in half pixels
};

void Consider(Nearest& n, const Box& p) {
  if (Inside(n.x, n.y, p)) n.inside = true;
  const long dx = std::clamp(n.x, int{p.x1}, int{p.x2}) - n.x, dy = std::clamp(n.y, int{p.y1}, int{p.y2}) - n.y;
  if (dx * dx + dy * dy > long{n.radius} * n.radius) return;  // not covered
  const long cx = p.x1 + p.x2 - 2 * n.x, cy = p.y1 + p.y2 - 2 * n.y;
  if (!n.found || cx * cx + cy * cy < n.centre) {
    n.found = true;
    n.best = p;
    n.centre = cx * cx + cy * cy;
  }
}

// The press whose release the game has now been told of.
void Finish(Button& button) {
  button.releaseX = button.presses.front().releaseX;
  button.releaseY = button.presses.front().releaseY;
  button.presses.pop_front();
}

// Whether a press of another button, made before the next one of button b,
// is still to be reported: that one goes first. One that a whole round of
// b's rectangles has passed by (nobody asks for its button here) is dropped.
bool EarlierPressWaits(int b, const Box& box) {
  const Press& next = Buttons[b].presses.front();
  for (int c = 0; c < 3; ++c) {
    if (c == b) continue;
    std::deque<Press>& presses = Buttons[c].presses;
    while (!presses.empty() && !presses.front().reported && presses.front().order < next.order) {
      Press& earlier = presses.front();
      if (!earlier.heldUp) {
        earlier.heldUp = box;
        return true;
      }
      if (*earlier.heldUp != box) return true;
      if (Buttons[c].heldKept && presses.size() == 1) Buttons[c].heldKept = false;
      presses.pop_front();
    }
  }
  return false;
}

void Pressed(Button& button, uint64_t timeMs) {
  const int x = ReportedX(), y = ReportedY();
  const bool repeat = button.pressed && timeMs - button.pressTime < RepeatMs &&
                      std::abs(x - button.pressX) <= RepeatRadius && std::abs(y - button.pressY) <= RepeatRadius;
  if (!repeat) button.pressScreen = Screen;
  button.pressed = true;
  button.pressTime = timeMs;
  button.pressX = x;
  button.pressY = y;
  button.heldKept = button.pressScreen == Screen && button.presses.size() < MouseClicksKept;
  if (!button.heldKept) return;
  Press p;
  p.order = ++PressesMade;
  p.x = x;
  p.y = y;
  button.presses.push_back(p);
}

void Released(Button& button) {
  if (!button.heldKept) return;
  button.heldKept = false;
  Press& p = button.presses.back();
  p.released = true;
  p.releaseX = ReportedX();
  p.releaseY = ReportedY();
}

void SetRange(int& low, int& high, int a, int b, int limit) {
  if (a > b) std::swap(a, b);
  low = std::clamp(a, 0, limit - 1);
  high = std::clamp(b, 0, limit - 1);
}

// Moves the pointer itself inside the range, so that it does not have to
// travel back across a dead zone.
void PullInside() {
  int x = ReportedX(), y = ReportedY();
  if (x != RawX || y != RawY) {
    RawX = x;
    RawY = y;
    DeviceWarpPointer(x, y);
  }
  CursorDirty = true;
}

}  // namespace

void MouseDriverClear() {
  ShowCounter = -1;
  RangeLowX = 0, RangeHighX = ScreenWidth - 1;
  RangeLowY = 0, RangeHighY = ScreenHeight - 1;
  RawX = ScreenWidth / 2, RawY = ScreenHeight / 2;
  HeldButtons = 0;
  Screen = 0;
  PressesMade = 0;
  std::fill(std::begin(Buttons), std::end(Buttons), Button{});
  PlaceCount = 0;
  TableCount = 0;
  CursorDirty = true;
}

bool MouseDriverReset() {
  unsigned held = HeldButtons;
  MouseDriverClear();
  HeldButtons = held;  // a reset does not release a button that is held
  DeviceWarpPointer(RawX, RawY);
  return DevicePointerPresent();
}

void MouseDriverShow() {
  if (ShowCounter < 0) ++ShowCounter;
  CursorDirty = true;
}

void MouseDriverHide() {
  --ShowCounter;
  CursorDirty = true;
}

void MouseDriverPosition(uint16_t& x, uint16_t& y) {
  DevicePoll();
  x = static_cast<uint16_t>(ReportedX());
  y = static_cast<uint16_t>(ReportedY());
}

bool MouseDriverButtonDown(int button) {
  DevicePoll();
  int b = button - 1;
  if (b < 0 || b > 2) return false;
  Button& state = Buttons[b];
  if (state.presses.empty()) return false;
  Press& p = state.presses.front();
  if (!p.reported) {
    p.reported = true;
    return true;
  }
  if (!p.released) return true;
  Finish(state);
  return false;
}

bool MouseDriverPressIn(int button, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  DevicePoll();
  int b = button - 1;
  if (b < 0 || b > 2) return false;
  Button& state = Buttons[b];
  const Box box = Normalised(x1, y1, x2, y2);
  KeepPlace(box);
  while (!state.presses.empty()) {
    Press& p = state.presses.front();
    if (p.reported) {
      // Still held by whoever took it; or over, though nobody asked for its release.
      if (!p.released) return false;
      Finish(state);
      continue;
    }
    if (EarlierPressWaits(b, box)) return false;
    // Held, a press counts where the cursor is now, so it may be dragged in.
    if (!p.released ? Inside(ReportedX(), ReportedY(), box) : Inside(p.x, p.y, box)) return true;
    if (p.released && p.refusedBy && *p.refusedBy == box) {
      state.presses.pop_front();  // on nothing the screen has: dropped
      continue;
    }
    if (!p.refusedBy) p.refusedBy = box;
    return false;
  }
  return false;
}

void MouseDriverReleasePlace(int button, uint16_t& x, uint16_t& y) {
  int b = std::clamp(button - 1, 0, 2);
  x = static_cast<uint16_t>(Buttons[b].releaseX);
  y = static_cast<uint16_t>(Buttons[b].releaseY);
}

void MouseDriverNewScreen() {
  ++Screen;
  PlaceCount = 0;
  TableCount = 0;
  for (Button& button : Buttons) {
    if (button.heldKept && !button.presses.back().reported) button.heldKept = false;
    std::erase_if(button.presses, [](const Press& p) { return !p.reported; });
  }
}

void MouseDriverTouchTable(const int16_t* left, size_t columns, const int16_t* top, size_t rows, int inset,
                           int width, int height) {
  const Table table{left, columns, top, rows, inset, width, height};
  for (size_t k = 0; k < TableCount; ++k)
    if (Tables[k] == table) return;
  if (TableCount < MostTables) Tables[TableCount++] = table;
}

void MouseDriverTouchPlace(int& x, int& y, int radius) {
  Nearest n{x, y, radius};
  for (size_t k = 0; k < TableCount; ++k)
    for (size_t j = 0; j < Tables[k].rows; ++j)
      for (size_t i = 0; i < Tables[k].columns; ++i) Consider(n, CellOf(Tables[k], i, j));
  for (size_t i = 0; i < PlaceCount; ++i)
    if (!HoldsCell(Places[i])) Consider(n, Places[i]);
  if (n.inside || !n.found) return;
  x = std::clamp(x, int{n.best.x1}, int{n.best.x2});
  y = std::clamp(y, int{n.best.y1}, int{n.best.y2});
}

void MouseDriverSetPosition(int x, int y) {
  RawX = std::clamp(x, RangeLowX, RangeHighX);
  RawY = std::clamp(y, RangeLowY, RangeHighY);
  DeviceWarpPointer(RawX, RawY);
  CursorDirty = true;
}

void MouseDriverRangeX(int low, int high) {
  SetRange(RangeLowX, RangeHighX, low, high, ScreenWidth);
  PullInside();
}

void MouseDriverRangeY(int low, int high) {
  SetRange(RangeLowY, RangeHighY, low, high, ScreenHeight);
  PullInside();
}

bool MouseCursorVisible() { return ShowCounter == 0; }
int MouseCursorX() { return ReportedX(); }
int MouseCursorY() { return ReportedY(); }
int MouseShowCounter() { return ShowCounter; }

void MouseDriverFeedPosition(int x, int y) {
  x = std::clamp(x, 0, ScreenWidth - 1);
  y = std::clamp(y, 0, ScreenHeight - 1);
  if (x != RawX || y != RawY) {
    RawX = x;
    RawY = y;
    CursorDirty = true;
  }
}

void MouseDriverFeedButtons(unsigned buttons, uint64_t timeMs) {
  for (int b = 0; b < 3; ++b) {
    bool was = Held(b), now = (buttons >> b) & 1;
    if (now && !was) Pressed(Buttons[b], timeMs);
    if (was && !now) Released(Buttons[b]);
  }
  HeldButtons = buttons & 7;
}
