// The window system's connection, for waiting on it. Kept apart because the
// X11 headers bring names (Window, Cursor, None) that clash with ours.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_face.h"

namespace sdl_face {

int DisplayConnection(SDL_Window* window, void*& display) {
  display = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display = info.info.x11.display;
    return ConnectionNumber(info.info.x11.display);
  }
#endif
  (void)window;
  return -1;
}

int DisplayQueuedEvents(void* display) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // The queue's length as the library keeps it: no request, no system call.
  if (display) return QLength(static_cast<Display*>(display));
#endif
  (void)display;
  return 0;
}

}  // namespace sdl_face
