// The picture: a window that shows the 640 x 480 raster scaled by a whole
// factor, letterboxed, with the program's own cursor sprite drawn over it.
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
constexpr int NoRenderer = -4;
constexpr int NoTexture = -5;

// A change is shown at most this often; a pending one goes out with a later
// poll or during a Delay, well inside a frame.
constexpr int64_t MinPresentGapUs = 8000;

bool videoSubsystem = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

int errorCode = 0;
std::string errorText;

// The picture as the window gets it: the raster in true colour with the cursor on top.
uint32_t frame[ScreenHeight * ScreenWidth];
uint32_t colours[16];

// Where the picture lies in the renderer's output (pixels) and how window
// coordinates (points) relate to those pixels (HiDPI: more than 1).
SDL_Rect target = {0, 0, ScreenWidth, ScreenHeight};
float pixelsPerPointX = 1.0f;
float pixelsPerPointY = 1.0f;

bool windowNeedsShow = true;  // resized, exposed or just opened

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

void CopyRasterToFrame(const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* from = &Raster[y][r.x];
    uint32_t* to = &frame[y * ScreenWidth + r.x];
    for (int i = 0; i < r.w; ++i) to[i] = colours[from[i] & 15];
  }
}

void DrawCursorIntoFrame(int x, int y) {
  for (int row = 0; row < CursorHeight; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= ScreenHeight) continue;
    for (int col = 0; col < CursorWidth; ++col) {
      const int sx = x + col;
      if (sx < 0 || sx >= ScreenWidth) continue;
      const char c = CursorShape[row][col];
      if (c == 'X') frame[sy * ScreenWidth + sx] = colours[0];
      if (c == 'o') frame[sy * ScreenWidth + sx] = colours[15];
    }
  }
}

void UploadRect(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_UpdateTexture(texture, &r, &frame[r.y * ScreenWidth + r.x],
                    ScreenWidth * static_cast<int>(sizeof(uint32_t)));
}

// The largest whole factor that fits the output; below 640 x 480 the picture
// shrinks smoothly instead.
void Layout() {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_GetWindowSize(window, &winW, &winH);
  pixelsPerPointX = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
  pixelsPerPointY = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
  const int factor = std::min(outW / ScreenWidth, outH / ScreenHeight);
  if (factor >= 1) {
    target.w = ScreenWidth * factor;
    target.h = ScreenHeight * factor;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  } else {
    const double scale = std::min(static_cast<double>(outW) / ScreenWidth,
                                  static_cast<double>(outH) / ScreenHeight);
    target.w = std::max(1, static_cast<int>(ScreenWidth * scale));
    target.h = std::max(1, static_cast<int>(ScreenHeight * scale));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  target.x = (outW - target.w) / 2;
  target.y = (outH - target.h) / 2;
}

void Present() {
  // The gap counts from the start of a show, so that a slow show does not
  // stretch the time until the next one.
  lastPresentUs = sdl_face::MicrosNow();
  if (RasterDirty) {
    CopyRasterToFrame({0, 0, ScreenWidth, ScreenHeight});
    cursorDrawn = {0, 0, 0, 0};
  }
  const SDL_Rect before = cursorDrawn;
  if (before.w > 0) CopyRasterToFrame(before);  // take the old cursor away
  cursorDrawn = {0, 0, 0, 0};
  if (MouseCursorVisible()) {
    DrawCursorIntoFrame(MouseCursorX(), MouseCursorY());
    cursorDrawn = CursorRect(MouseCursorX(), MouseCursorY());
  }
  if (RasterDirty) {
    UploadRect({0, 0, ScreenWidth, ScreenHeight});
  } else {
    UploadRect(before);
    UploadRect(cursorDrawn);
  }
  RasterDirty = false;
  CursorDirty = false;
  if (windowNeedsShow) Layout();
  windowNeedsShow = false;

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
}

// The usable desktop less the window frame, when the window manager tells it.
int LargestFactor(int extraW, int extraH) {
  SDL_Rect usable;
  const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  const int factor = std::min((usable.w - extraW) / ScreenWidth, (usable.h - extraH) / ScreenHeight);
  return std::max(factor, 1);
}

void DestroyPicture() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  sdl_face::EventSourceChanged();
}

}  // namespace

namespace sdl_face {

bool VideoSubsystemUp() {
  if (videoSubsystem) return true;
  // SIGINT and SIGTERM are ours (sdl_events.cpp): they ask the game to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(NoVideoDevice);
    return false;
  }
  videoSubsystem = true;
  return true;
}

SDL_Window* Window() { return window; }

void ToggleFullScreen() {
  if (!window) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
  // The middle of the point, in output pixels, then into the picture.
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

int VideoInit() {
  if (window) return 0;
  if (!sdl_face::VideoSubsystemUp()) return NoVideoDevice;

  int factor = LargestFactor(0, 0);
  window = SDL_CreateWindow("Tarnzahl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            ScreenWidth * factor, ScreenHeight * factor,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    Fail(NoWindow);
    return NoWindow;
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth / 2, ScreenHeight / 2);
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    Fail(NoRenderer);
    DestroyPicture();
    return NoRenderer;
  }
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              ScreenWidth, ScreenHeight);
  if (!texture) {
    Fail(NoTexture);
    DestroyPicture();
    return NoTexture;
  }
  for (int i = 0; i < 16; ++i) {
    colours[i] = 0xFF000000u | (uint32_t{Palette[i][0]} << 16) | (uint32_t{Palette[i][1]} << 8) |
                 uint32_t{Palette[i][2]};
  }
  SDL_ShowWindow(window);
  // With its frame the window may be too big for the desktop: one factor less then.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    const int fitting = LargestFactor(left + right, top + bottom);
    if (fitting < factor) {
      factor = fitting;
      SDL_SetWindowSize(window, ScreenWidth * factor, ScreenHeight * factor);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();

  sdl_face::EventSourceChanged();
  RasterDirty = true;
  CursorDirty = true;
  windowNeedsShow = true;
  lastPresentUs = sdl_face::MicrosNow() - MinPresentGapUs;
  Layout();
  Present();
  sdl_face::SpeakerOpen();
  return 0;
}

std::string VideoErrorText(int code) {
  if (code == errorCode && !errorText.empty()) return errorText;
  switch (code) {
    case NoVideoDevice: return "No video device";
    case NoWindow: return "The window cannot be opened";
    case NoRenderer: return "The window cannot be drawn";
    case NoTexture: return "The picture cannot be made";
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
}

// SDL's "dummy" video driver has no pointer: that is the machine without a
// mouse driver. Asked before graphics starts; without any video device the
// answer is yes, and the graphics start then reports the missing display.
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
