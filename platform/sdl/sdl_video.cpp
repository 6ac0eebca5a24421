// The picture: a window that shows the 640 x 480 raster scaled by a whole
// factor, letterboxed, with the program's own cursor sprite drawn over it.
// The window's own pixels (SDL's window surface) are written directly: a
// 16-colour picture needs no 3D driver, and leaving the renderer out keeps
// its driver (tens of megabytes) out of the process. Only what changed since
// the last show is scaled and sent.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/device.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_face.h"

namespace {

// Error codes of VideoInit.
constexpr int NoVideoDevice = -2;
constexpr int NoWindow = -3;
constexpr int NoSurface = -4;

// A change is shown at most this often; a pending one goes out with a later
// poll or during a Delay, well inside a frame.
constexpr int64_t MinPresentGapUs = 8000;

bool videoSubsystem = false;
SDL_Window* window = nullptr;
// The window's pixels; SDL makes a new one when the window's size changes.
SDL_Surface* surface = nullptr;

int errorCode = 0;
std::string errorText;

// The raster as the window shows it, and the same with the cursor on top:
// the window's picture in colour numbers, before it is scaled.
uint8_t shown[ScreenHeight][ScreenWidth];
uint8_t frame[ScreenHeight][ScreenWidth];
// The 16 colours in the surface's pixel format.
uint32_t pixel[16];

// Where the picture lies in the surface (pixels), its whole factor (0: the
// window is smaller than the screen and the picture shrinks), and how window
// coordinates (points) relate to surface pixels (HiDPI: more than 1).
SDL_Rect target = {0, 0, ScreenWidth, ScreenHeight};
int factor = 1;
float pixelsPerPointX = 1.0f;
float pixelsPerPointY = 1.0f;

bool windowNeedsShow = true;  // resized, exposed or just opened
// Full screen made by the window itself where no window manager would make
// it, and the window's place and size to go back to.
bool ownFullScreen = false;
SDL_Rect windowed = {0, 0, ScreenWidth, ScreenHeight};

// Where the last warp put the system pointer: the motion it causes comes back
// as this point and must give the very pixel asked for, whatever the rounding.
struct Warp {
  bool valid = false;
  int wx = 0, wy = 0;
  int x = 0, y = 0;
} warp;
int64_t lastPresentUs = -MinPresentGapUs;

// The classic arrow: white with a black outline, the tip at the hot spot (0, 0).
constexpr int CursorWidth = 11;
constexpr int CursorHeight = 17;
constexpr const char* CursorShape[CursorHeight] = {
    "X..........",
    "XX.........",
    "XoX........",
    "XooX.......",
    "XoooX......",
    "XooooX.....",
    "XoooooX....",
    "XooooooX...",
    "XoooooooX..",
    "XooooooooX.",
    "XoooooXXXXX",
    "XooXooX....",
    "XoX.XooX...",
    "XX..XooX...",
    "X....XooX..",
    ".....XooX..",
    "......XX...",
};

// The part of the frame the cursor covers, clipped to the screen (w 0: none).
SDL_Rect cursorDrawn = {0, 0, 0, 0};

void Fail(int code) {
  errorCode = code;
  errorText = SDL_GetError();
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Rect CursorRect(int x, int y) {
  SDL_Rect r = {x, y, CursorWidth, CursorHeight};
  const int right = std::min(x + CursorWidth, ScreenWidth);
  const int bottom = std::min(y + CursorHeight, ScreenHeight);
  r.x = std::max(x, 0);
  r.y = std::max(y, 0);
  r.w = std::max(right - r.x, 0);
  r.h = std::max(bottom - r.y, 0);
  return r;
}

void ShownToFrame(const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) std::memcpy(&frame[y][r.x], &shown[y][r.x], static_cast<size_t>(r.w));
}

void DrawCursorIntoFrame(int x, int y) {
  for (int row = 0; row < CursorHeight; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= ScreenHeight) continue;
    for (int col = 0; col < CursorWidth; ++col) {
      const int sx = x + col;
      if (sx < 0 || sx >= ScreenWidth) continue;
      const char c = CursorShape[row][col];
      if (c == 'X') frame[sy][sx] = 0;
      if (c == 'o') frame[sy][sx] = 15;
    }
  }
}

// Takes what the raster changed since the last show into shown and frame;
// gives the boxes round the changes, one for each band of changed rows that
// unchanged rows part from the next (at most `most`; the last takes the rest),
// and returns how many.
constexpr int MostChangeBands = 4;
// Bands closer than this are one: a box more costs more than a few rows.
constexpr int BandGap = 8;
int TakeRasterChanges(SDL_Rect* boxes, int most) {
  int count = 0;
  int left = ScreenWidth, right = -1, top = 0, bottom = -1;
  for (int y = 0; y < ScreenHeight; ++y) {
    const uint8_t* now = Raster[y];
    uint8_t* was = shown[y];
    if (std::memcmp(now, was, ScreenWidth) == 0) continue;
    int a = 0, b = ScreenWidth - 1;
    while (now[a] == was[a]) ++a;
    while (now[b] == was[b]) --b;
    const auto n = static_cast<size_t>(b - a + 1);
    std::memcpy(&was[a], &now[a], n);
    std::memcpy(&frame[y][a], &now[a], n);
    if (right >= 0 && y - bottom > BandGap && count < most - 1) {
      boxes[count++] = {left, top, right - left + 1, bottom - top + 1};
      right = -1;
    }
    if (right < 0) {
      left = a;
      right = b;
      top = y;
    }
    left = std::min(left, a);
    right = std::max(right, b);
    bottom = y;
  }
  if (right >= 0) boxes[count++] = {left, top, right - left + 1, bottom - top + 1};
  return count;
}

// One pixel of the surface; SDL keeps pixels in the machine's byte order.
inline void Put(uint8_t* at, int bytes, uint32_t value) {
  switch (bytes) {
    case 4: std::memcpy(at, &value, 4); break;
    case 2: {
      const auto v = static_cast<uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    case 3:
      at[0] = static_cast<uint8_t>(value);
      at[1] = static_cast<uint8_t>(value >> 8);
      at[2] = static_cast<uint8_t>(value >> 16);
      break;
    default: *at = static_cast<uint8_t>(value); break;
  }
}

// A rectangle of the frame into the surface, each pixel a factor x factor
// block: one scaled row is made, the rest of its block copied from it.
void ScaleWhole(const SDL_Rect& r) {
  const int bytes = surface->format->BytesPerPixel;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const size_t rowBytes = static_cast<size_t>(r.w * factor * bytes);
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint8_t* row = base + static_cast<ptrdiff_t>(target.y + y * factor) * surface->pitch +
                   static_cast<ptrdiff_t>(target.x + r.x * factor) * bytes;
    const uint8_t* from = &frame[y][r.x];
    if (bytes == 4) {
      auto* out = reinterpret_cast<uint32_t*>(row);
      if (factor == 1) {
        for (int i = 0; i < r.w; ++i) out[i] = pixel[from[i] & 15];
      } else if (factor == 2) {
        for (int i = 0; i < r.w; ++i) out[2 * i] = out[2 * i + 1] = pixel[from[i] & 15];
      } else {
        for (int i = 0; i < r.w; ++i) std::fill_n(out + i * factor, factor, pixel[from[i] & 15]);
      }
    } else {
      uint8_t* out = row;
      for (int i = 0; i < r.w; ++i) {
        for (int k = 0; k < factor; ++k, out += bytes) Put(out, bytes, pixel[from[i] & 15]);
      }
    }
    for (int k = 1; k < factor; ++k) std::memcpy(row + static_cast<ptrdiff_t>(k) * surface->pitch, row, rowBytes);
  }
}

// A window smaller than the screen: each surface pixel takes the frame pixel
// under its place.
void ScaleDown() {
  const int bytes = surface->format->BytesPerPixel;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int oy = 0; oy < target.h; ++oy) {
    const uint8_t* from = frame[oy * ScreenHeight / target.h];
    uint8_t* out = base + static_cast<ptrdiff_t>(target.y + oy) * surface->pitch +
                   static_cast<ptrdiff_t>(target.x) * bytes;
    for (int ox = 0; ox < target.w; ++ox, out += bytes) Put(out, bytes, pixel[from[ox * ScreenWidth / target.w] & 15]);
  }
}

SDL_Rect OnSurface(const SDL_Rect& r) {
  if (factor == 0) return target;
  return {target.x + r.x * factor, target.y + r.y * factor, r.w * factor, r.h * factor};
}

// The surface for the window's present size, the largest whole factor that
// fits it and the colours in its format. False when SDL gives no surface.
bool Layout() {
  surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  const int outW = surface->w, outH = surface->h;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window, &winW, &winH);
  pixelsPerPointX = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
  pixelsPerPointY = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
  factor = std::min(outW / ScreenWidth, outH / ScreenHeight);
  if (factor >= 1) {
    target.w = ScreenWidth * factor;
    target.h = ScreenHeight * factor;
  } else {
    factor = 0;
    const double scale = std::min(static_cast<double>(outW) / ScreenWidth,
                                  static_cast<double>(outH) / ScreenHeight);
    target.w = std::max(1, static_cast<int>(ScreenWidth * scale));
    target.h = std::max(1, static_cast<int>(ScreenHeight * scale));
  }
  target.x = (outW - target.w) / 2;
  target.y = (outH - target.h) / 2;
  for (int i = 0; i < 16; ++i) pixel[i] = SDL_MapRGB(surface->format, Palette[i][0], Palette[i][1], Palette[i][2]);
  return true;
}

void ScaleRect(const SDL_Rect& r) {
  if (factor == 0) {
    ScaleDown();
  } else {
    ScaleWhole(r);
  }
}

// The whole window anew: black bars round the whole picture.
void ShowAll() {
  if (!Layout()) return;
  std::memcpy(shown, Raster, sizeof shown);
  std::memcpy(frame, Raster, sizeof frame);
  cursorDrawn = {0, 0, 0, 0};
  if (MouseCursorVisible()) {
    DrawCursorIntoFrame(MouseCursorX(), MouseCursorY());
    cursorDrawn = CursorRect(MouseCursorX(), MouseCursorY());
  }
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  const int right = target.x + target.w, bottom = target.y + target.h;
  const SDL_Rect bars[4] = {{0, 0, surface->w, target.y},
                            {0, bottom, surface->w, surface->h - bottom},
                            {0, target.y, target.x, target.h},
                            {right, target.y, surface->w - right, target.h}};
  for (const SDL_Rect& bar : bars) {
    if (!Empty(bar)) SDL_FillRect(surface, &bar, pixel[0]);
  }
  ScaleRect({0, 0, ScreenWidth, ScreenHeight});
  if (locked) SDL_UnlockSurface(surface);
  windowNeedsShow = SDL_UpdateWindowSurface(window) != 0;
}

void Present() {
  // The gap counts from the start of a show, so that a slow show does not
  // stretch the time until the next one.
  lastPresentUs = sdl_face::MicrosNow();
  sdl_face::EventsMayBeQueued();  // the show waits for the server, reading what it sends
  const bool changed = RasterDirty;
  RasterDirty = false;
  CursorDirty = false;
  if (windowNeedsShow || !surface) return ShowAll();

  // The old cursor off, the raster's changes in, the cursor on again.
  const SDL_Rect before = cursorDrawn;
  if (!Empty(before)) ShownToFrame(before);
  SDL_Rect parts[MostChangeBands + 2];
  int count = changed ? TakeRasterChanges(parts, MostChangeBands) : 0;
  cursorDrawn = {0, 0, 0, 0};
  if (MouseCursorVisible()) {
    DrawCursorIntoFrame(MouseCursorX(), MouseCursorY());
    cursorDrawn = CursorRect(MouseCursorX(), MouseCursorY());
  }
  if (!Same(before, cursorDrawn)) {
    if (!Empty(before)) parts[count++] = before;
    if (!Empty(cursorDrawn)) parts[count++] = cursorDrawn;
  }
  if (count == 0) return;
  if (factor == 0) count = 1;  // a shrunk picture is made whole
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  SDL_Rect sent[MostChangeBands + 2];
  for (int i = 0; i < count; ++i) {
    ScaleRect(parts[i]);
    sent[i] = OnSurface(parts[i]);
  }
  if (locked) SDL_UnlockSurface(surface);
  if (sdl_face::SendSmallShow(window, surface, sent, count)) return;
  // A surface that the window outgrew meanwhile: the whole picture at the next show.
  if (SDL_UpdateWindowSurfaceRects(window, sent, count) != 0) windowNeedsShow = true;
}

// The usable desktop less the window frame, when the window manager tells it.
int LargestFactor(int extraW, int extraH) {
  SDL_Rect usable;
  const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  const int fitting = std::min((usable.w - extraW) / ScreenWidth, (usable.h - extraH) / ScreenHeight);
  return std::max(fitting, 1);
}

void DestroyPicture() {
  if (window) SDL_DestroyWindow(window);  // the surface goes with it
  surface = nullptr;
  window = nullptr;
  ownFullScreen = false;
  sdl_face::EventSourceChanged();
}

}  // namespace

namespace sdl_face {

bool VideoSubsystemUp() {
  if (videoSubsystem) return true;
  // SIGINT and SIGTERM are ours (sdl_events.cpp): they ask the game to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(NoVideoDevice);
    return false;
  }
  // On X11 the window's surface is shared memory with the X server. SDL would
  // otherwise put it behind a renderer of its own, and with that load a 3D
  // driver; elsewhere (a window system without such a surface) it may.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  videoSubsystem = true;
  return true;
}

SDL_Window* Window() { return window; }

void ToggleFullScreen() {
  if (!window) return;
  if (ownFullScreen) {
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
    SDL_SetWindowBordered(window, SDL_TRUE);
    ownFullScreen = false;
  } else if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window, 0);
  } else if (WindowManagerPresent(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Nobody would act on the request (a bare X server, a kiosk): the window
    // itself covers its display, and goes back to where it stood.
    SDL_Rect bounds;
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window, &windowed.w, &windowed.h);
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, bounds.x, bounds.y);
      SDL_SetWindowSize(window, bounds.w, bounds.h);
      ownFullScreen = true;
    }
  }
  EventsMayBeQueued();
  WindowChanged();
}

void WindowChanged() { windowNeedsShow = true; }

bool PresentIfDue() {
  if (!window) return false;
  if (!RasterDirty && !CursorDirty && !windowNeedsShow) return false;
  if (MicrosNow() - lastPresentUs < MinPresentGapUs) return false;
  Present();
  return true;
}

int64_t MicrosUntilPresent() {
  if (!window || (!RasterDirty && !CursorDirty && !windowNeedsShow)) return -1;
  return std::max<int64_t>(0, lastPresentUs + MinPresentGapUs - MicrosNow());
}

void WindowToScreen(int wx, int wy, int& x, int& y) {
  if (warp.valid && wx == warp.wx && wy == warp.wy) {
    x = warp.x;
    y = warp.y;
    return;
  }
  warp.valid = false;
  // The middle of the point, in surface pixels, then into the picture.
  const double px = (wx + 0.5) * pixelsPerPointX - target.x;
  const double py = (wy + 0.5) * pixelsPerPointY - target.y;
  x = static_cast<int>(std::floor(px * ScreenWidth / target.w));
  y = static_cast<int>(std::floor(py * ScreenHeight / target.h));
  x = std::clamp(x, 0, ScreenWidth - 1);
  y = std::clamp(y, 0, ScreenHeight - 1);
}

}  // namespace sdl_face

int VideoDetect() {
  if (!sdl_face::VideoSubsystemUp()) return NoVideoDevice;
  // Without a display SDL falls back to its "offscreen" driver, which shows
  // nobody anything; it counts only when asked for (tests run the program so).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool unwantedOffscreen = driver && std::strcmp(driver, "offscreen") == 0 &&
                                 !(wanted && std::strstr(wanted, "offscreen"));
  if (unwantedOffscreen || SDL_GetNumVideoDisplays() < 1) {
    errorCode = NoVideoDevice;
    errorText = "No display";
    return NoVideoDevice;
  }
  return 9;
}

namespace {

// The code of the task that stands, for the window's title.
std::string shownTaskCode;

// With an en dash, or in plain ASCII with a hyphen.
std::string WindowTitle(bool ascii = false) {
  if (shownTaskCode.empty()) return "Tarnzahl";
  return (ascii ? "Tarnzahl - Aufgabe " : "Tarnzahl \xE2\x80\x93 Aufgabe ") + shownTaskCode;
}

}  // namespace

void DeviceShowTaskCode(std::string_view code) {
  shownTaskCode = code;
  if (window) sdl_face::SetWindowTitle(window, WindowTitle(), WindowTitle(true));
}

int VideoInit() {
  if (window) return 0;
  if (!sdl_face::VideoSubsystemUp()) return NoVideoDevice;

  int scale = LargestFactor(0, 0);
  window = SDL_CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            ScreenWidth * scale, ScreenHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    Fail(NoWindow);
    return NoWindow;
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth / 2, ScreenHeight / 2);
  SDL_ShowWindow(window);
  // With its frame the window may be too big for the desktop: one factor less then.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    const int fitting = LargestFactor(left + right, top + bottom);
    if (fitting < scale) {
      scale = fitting;
      SDL_SetWindowSize(window, ScreenWidth * scale, ScreenHeight * scale);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  if (!Layout()) {
    Fail(NoSurface);
    DestroyPicture();
    return NoSurface;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();

  sdl_face::EventSourceChanged();
  // The first show is the game's first picture, with the first poll or Delay.
  RasterDirty = true;
  CursorDirty = true;
  windowNeedsShow = true;
  lastPresentUs = sdl_face::MicrosNow() - MinPresentGapUs;
  sdl_face::SpeakerOpen();
  return 0;
}

std::string VideoErrorText(int code) {
  if (code == errorCode && !errorText.empty()) return errorText;
  switch (code) {
    case NoVideoDevice: return "No video device";
    case NoWindow: return "The window cannot be opened";
    case NoSurface: return "The window cannot be drawn";
    default: return "Graphics error " + std::to_string(code);
  }
}

void VideoClose() {
  if (!videoSubsystem) return;
  sdl_face::SpeakerClose();
  sdl_face::ReleaseButtons();
  DestroyPicture();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoSubsystem = false;
  SDL_Quit();
}

void DeviceWarpPointer(int x, int y) {
  if (!window) return;
  // Moving the system pointer is only fair while it is over our window.
  if (SDL_GetMouseFocus() != window) return;
  x = std::clamp(x, 0, ScreenWidth - 1);
  y = std::clamp(y, 0, ScreenHeight - 1);
  const double px = target.x + (x + 0.5) * target.w / ScreenWidth;
  const double py = target.y + (y + 0.5) * target.h / ScreenHeight;
  const int wx = static_cast<int>(std::floor(px / pixelsPerPointX));
  const int wy = static_cast<int>(std::floor(py / pixelsPerPointY));
  warp = {true, wx, wy, x, y};
  SDL_WarpMouseInWindow(window, wx, wy);
  sdl_face::EventsMayBeQueued();
}

// SDL's "dummy" video driver has no pointer: that is the machine without a
// mouse driver. Asked before graphics starts; without any video device the
// answer is yes, and the graphics start then reports the missing display.
// The window takes text all the time (SDL_StartTextInput at its opening).
void DeviceReadsText(bool) {}

bool DevicePointerPresent() {
  static int present = -1;  // asked once; the answer holds for the run
  if (present < 0) {
    present = 1;
    if (sdl_face::VideoSubsystemUp()) {
      const char* driver = SDL_GetCurrentVideoDriver();
      if (driver && std::strcmp(driver, "dummy") == 0) present = 0;
    }
  }
  return present == 1;
}
