// The floor of an idle program with a two-second clock, for comparison: a
// bare X11 window that wakes every 2 s and sends a strip of pixels, and
// otherwise sleeps on its connection. scripts/measure_program.sh runs it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "idle floor");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  constexpr int StripWidth = 200, StripHeight = 10;
  Visual* visual = DefaultVisual(display, screen);
  const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
  std::vector<uint32_t> pixels(StripWidth * StripHeight);
  XImage* strip = XCreateImage(display, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                               StripWidth, StripHeight, 32, StripWidth * 4);
  XFlush(display);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (int tick = 0;; ++tick) {
    // The strip grows by a pixel a tick, as a gauge would.
    for (int y = 0; y < StripHeight; ++y)
      for (int x = 0; x < StripWidth; ++x) pixels[y * StripWidth + x] = x <= tick % StripWidth ? 0xAA0000 : 0xAAAAAA;
    XPutImage(display, window, gc, strip, 0, 0, 20, 20, StripWidth, StripHeight);
    XFlush(display);
    next += std::chrono::seconds(2);
    for (;;) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
      if (left <= 0) break;
      pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      if (poll(&connection, 1, static_cast<int>(left)) < 0) return 1;
      if ((connection.revents & (POLLHUP | POLLERR)) != 0) return 0;
    }
  }
}
