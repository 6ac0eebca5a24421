// The window system's connection, for waiting on it. Kept apart because the
// X11 headers bring names (Window, Cursor, None) that clash with ours.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window named by a window's _NET_SUPPORTING_WM_CHECK, or 0.
template <typename GetProperty, typename Free>
::Window CheckWindow(Display* display, ::Window of, Atom check, GetProperty getProperty, Free free) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window found = 0;
  if (getProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && items == 1 && data)
    found = *reinterpret_cast<::Window*>(data);
  if (data) free(data);
  return found;
}

}  // namespace
#endif

bool WindowManagerPresent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // The X library SDL has loaded; the program itself does not link it.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  auto getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
  auto free = reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree"));
  auto setHandler = reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync"));
  bool present = true;
  if (internAtom && getProperty && free && setHandler && sync) {
    Display* display = info.info.x11.display;
    // As the window manager standard has it: the root names a window that
    // names itself; a name left behind by a window manager that has gone
    // points nowhere (and asking there is an error, not an end).
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window root = DefaultRootWindow(display);
    sync(display, False);
    auto kept = setHandler(IgnoreError);
    const ::Window named = CheckWindow(display, root, check, getProperty, free);
    present = named != 0 && CheckWindow(display, named, check, getProperty, free) == named;
    sync(display, False);
    setHandler(kept);
  }
  dlclose(x11);
  EventsMayBeQueued();  // the sync read what the server had sent
  return present;
#else
  (void)window;
  return true;
#endif
}

}  // namespace sdl_face
