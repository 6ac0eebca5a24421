// The window system's connection, for waiting on it and for small shows.
// Kept apart because the X11 headers bring names (Window, Cursor, None) that
// clash with ours.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// SDL's own update of the window waits for the X server to have taken the
// picture (it shares the pixels with the server); that round trip wakes the
// program once more at every show. A small change goes as a plain image
// request instead, copied into the connection at once: nothing to wait for.
constexpr long SmallShowPixels = 32768;

// The window the small shows go to, and what the X library (the one SDL has
// loaded) gives for it.
struct ShowTarget {
  Display* display = nullptr;
  ::Window window = 0;
  void* x11 = nullptr;
  decltype(&XCreateImage) createImage = nullptr;
  decltype(&XPutImage) putImage = nullptr;
  decltype(&XFlush) flush = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool usable = false;
};
ShowTarget target;

void FindShowTarget(Display* display, ::Window window) {
  if (target.x11) dlclose(target.x11);
  target = ShowTarget{};
  target.display = display;
  target.window = window;
  target.x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!target.x11) return;
  auto attributesOf = reinterpret_cast<decltype(&XGetWindowAttributes)>(dlsym(target.x11, "XGetWindowAttributes"));
  auto createGc = reinterpret_cast<decltype(&XCreateGC)>(dlsym(target.x11, "XCreateGC"));
  target.createImage = reinterpret_cast<decltype(&XCreateImage)>(dlsym(target.x11, "XCreateImage"));
  target.putImage = reinterpret_cast<decltype(&XPutImage)>(dlsym(target.x11, "XPutImage"));
  target.flush = reinterpret_cast<decltype(&XFlush)>(dlsym(target.x11, "XFlush"));
  if (!attributesOf || !createGc || !target.createImage || !target.putImage || !target.flush) return;
  XWindowAttributes attributes;
  if (!attributesOf(display, window, &attributes)) return;
  target.visual = attributes.visual;
  target.depth = attributes.depth;
  target.gc = createGc(display, window, 0, nullptr);
  target.usable = target.gc != nullptr;
}

}  // namespace
#endif

bool SendSmallShow(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count) {
#if defined(SDL_VIDEO_DRIVER_X11)
  long pixels = 0;
  for (int i = 0; i < count; ++i) pixels += static_cast<long>(rects[i].w) * rects[i].h;
  if (!window || !surface || pixels > SmallShowPixels) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  if (target.display != display || target.window != info.info.x11.window) FindShowTarget(display, info.info.x11.window);
  if (!target.usable) return false;
  XImage* image = target.createImage(display, target.visual, static_cast<unsigned>(target.depth), ZPixmap, 0,
                                     static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                                     static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (!image) return false;
  const SDL_PixelFormat& format = *surface->format;
  // Only when the pixels are what the window's visual takes, as SDL made them.
  const bool matches = image->bits_per_pixel == format.BytesPerPixel * 8 && image->red_mask == format.Rmask &&
                       image->green_mask == format.Gmask && image->blue_mask == format.Bmask;
  if (matches) {
    image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      target.putImage(display, target.window, target.gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                      static_cast<unsigned>(r.h));
    }
    target.flush(display);
  }
  image->data = nullptr;  // the surface's, not the image's
  XDestroyImage(image);
  return matches;
#else
  (void)window;
  (void)surface;
  (void)rects;
  (void)count;
  return false;
#endif
}

void SetWindowTitle(SDL_Window* window, const std::string& title, const std::string& ascii) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL converts a title through the locale's character set, so under the C
  // locale one with a character beyond ASCII keeps the old _NET_WM_NAME,
  // gets a garbled WM_NAME, and leaves the X library's conversion unfreed.
  // On X11 it gets the title in plain ASCII, and both names are written here.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  void* x11 = nullptr;
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      !(x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))) {
    SDL_SetWindowTitle(window, title.c_str());
    return;
  }
  SDL_SetWindowTitle(window, ascii.c_str());
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  auto changeProperty = reinterpret_cast<decltype(&XChangeProperty)>(dlsym(x11, "XChangeProperty"));
  auto flush = reinterpret_cast<decltype(&XFlush)>(dlsym(x11, "XFlush"));
  if (internAtom && changeProperty && flush) {
    Display* display = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    auto bytes = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    changeProperty(display, w, internAtom(display, "_NET_WM_NAME", False), internAtom(display, "UTF8_STRING", False),
                   8, PropModeReplace, bytes(title), static_cast<int>(title.size()));
    changeProperty(display, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes(ascii),
                   static_cast<int>(ascii.size()));
    flush(display);
  }
  dlclose(x11);
#else
  (void)ascii;
  SDL_SetWindowTitle(window, title.c_str());
#endif
}

}  // namespace sdl_face
