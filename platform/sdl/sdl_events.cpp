// The event pump: pointer and keys into the mouse driver and the keyboard
// queue, the close request, and the polls and waits that keep the window alive.
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_face.h"

namespace {

volatile std::sig_atomic_t signalled = 0;
bool closeRequested = false;
unsigned heldButtons = 0;  // bit 0 left, 1 right, 2 middle
// What a wait listens on: the X11 connection, or SDL's own wait elsewhere.
int eventFd = -1;
bool eventFdKnown = false;

// An idle poll sleeps a millisecond; once nothing has happened for a while,
// two. An event ends the sleep at once either way, so only the game's loops
// go round more slowly, and a waiting screen costs half as much.
constexpr int64_t ShortIdleUs = 1000;
constexpr int64_t LongIdleUs = 2000;
constexpr int64_t QuietAfterUs = 250000;
int64_t lastActivityUs = 0;  // the last event or show

// The first SIGINT, SIGTERM or SIGHUP (the terminal that started the game
// went away) asks the game to end in order; a second one, when the game does
// not listen, ends the program at once.
extern "C" void OnEndSignal(int sig) {
  if (signalled) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  signalled = 1;
}

struct EndSignals {
  EndSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
  }
} endSignals;

void FeedPointer(int wx, int wy) {
  int x = 0, y = 0;
  sdl_face::WindowToScreen(wx, wy, x, y);
  MouseDriverFeedPosition(x, y);
}

unsigned ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// The PC keyboard's extended codes (the byte after the 0).
int ExtendedCode(SDL_Keycode key, uint16_t mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // The keypad gives the cursor keys while Num Lock is off.
  if ((mod & KMOD_NUM) == 0) {
    switch (key) {
      case SDLK_KP_7: key = SDLK_HOME; break;
      case SDLK_KP_8: key = SDLK_UP; break;
      case SDLK_KP_9: key = SDLK_PAGEUP; break;
      case SDLK_KP_4: key = SDLK_LEFT; break;
      case SDLK_KP_6: key = SDLK_RIGHT; break;
      case SDLK_KP_1: key = SDLK_END; break;
      case SDLK_KP_2: key = SDLK_DOWN; break;
      case SDLK_KP_3: key = SDLK_PAGEDOWN; break;
      case SDLK_KP_0: key = SDLK_INSERT; break;
      case SDLK_KP_PERIOD: key = SDLK_DELETE; break;
      default: break;
    }
  }
  switch (key) {
    case SDLK_HOME: return ctrl ? 119 : 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return ctrl ? 132 : 73;
    case SDLK_LEFT: return ctrl ? 115 : 75;
    case SDLK_RIGHT: return ctrl ? 116 : 77;
    case SDLK_END: return ctrl ? 117 : 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return ctrl ? 118 : 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: return -1;
  }
}

void OnKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const uint16_t mod = key.keysym.mod;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (enter && (mod & KMOD_ALT)) {
    if (!key.repeat) sdl_face::ToggleFullScreen();
    return;
  }
  if (enter) return KeyboardFeed(13);
  if (sym == SDLK_ESCAPE) return KeyboardFeed(27);
  if (sym == SDLK_BACKSPACE) return KeyboardFeed(8);
  if (sym == SDLK_TAB) return KeyboardFeed(9);
  const int code = ExtendedCode(sym, mod);
  if (code >= 0) KeyboardFeedExtended(static_cast<uint8_t>(code));
}

// Typed text arrives as UTF-8; each character goes in as its code-page-437 byte.
void OnText(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(text, i, cp)) continue;
    const int byte = Cp437FromCodePoint(cp);
    // The code page's pictures in 1..31 and 127 would read as control keys.
    if (byte >= 32 && byte != 127) KeyboardFeed(static_cast<uint8_t>(byte));
  }
}

}  // namespace

namespace sdl_face {

void HandleEvent(const SDL_Event& event) {
  lastActivityUs = MicrosNow();
  switch (event.type) {
    case SDL_QUIT:
      closeRequested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseButtons(); break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: WindowChanged(); break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The texture's contents may be gone: send the whole picture again.
      RasterDirty = true;
      WindowChanged();
      break;
    case SDL_MOUSEMOTION:
      FeedPointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const unsigned bit = ButtonBit(event.button.button);
      FeedPointer(event.button.x, event.button.y);
      if (bit == 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) heldButtons |= bit;
      else heldButtons &= ~bit;
      MouseDriverFeedButtons(heldButtons, Millis());
      break;
    }
    case SDL_KEYDOWN:
      OnKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      OnText(event.text.text);
      break;
    default:
      break;
  }
}

bool PumpEvents() {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event);
    any = true;
  }
  return any;
}

void ReleaseButtons() {
  if (heldButtons == 0) return;
  heldButtons = 0;
  MouseDriverFeedButtons(0, Millis());
}

}  // namespace sdl_face

namespace {

// Sleeps until the window system has something for us or the time is up.
// On X11 this waits on the connection itself: one pump per idle poll instead
// of the three SDL's own wait makes, which is most of the idle cost.
void WaitForEvents(int64_t micros) {
  if (micros <= 0) return;
  if (!eventFdKnown) {
    eventFd = sdl_face::DisplayConnectionFd(sdl_face::Window());
    eventFdKnown = true;
  }
  if (eventFd >= 0) {
    pollfd connection = {eventFd, POLLIN, 0};
    const timespec timeout = {static_cast<time_t>(micros / 1000000),
                              static_cast<long>(micros % 1000000) * 1000};
    if (ppoll(&connection, 1, &timeout, nullptr) > 0) sdl_face::PumpEvents();
    return;
  }
  SDL_Event event;
  if (micros < 1000) {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
  } else if (SDL_WaitEventTimeout(&event, static_cast<int>(micros / 1000))) {
    sdl_face::HandleEvent(event);
    sdl_face::PumpEvents();
  }
}

}  // namespace

void sdl_face::EventSourceChanged() { eventFdKnown = false; }

void DevicePoll() {
  if (!sdl_face::Window()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  // Showing first: whatever the show read from the connection is pumped next.
  const bool shown = sdl_face::PresentIfDue();
  const bool events = sdl_face::PumpEvents();
  const int64_t now = sdl_face::MicrosNow();
  if (shown) lastActivityUs = now;
  if (events || shown) return;
  // Nothing new: give the processor back until an event comes or a waiting
  // change may be shown.
  int64_t wait = now - lastActivityUs < QuietAfterUs ? ShortIdleUs : LongIdleUs;
  const int64_t untilShow = sdl_face::MicrosUntilPresent();
  if (untilShow >= 0) wait = std::min(wait, std::max<int64_t>(untilShow, 100));
  WaitForEvents(wait);
}

bool DeviceQuitRequested() { return closeRequested || signalled; }

void Delay(unsigned milliseconds) {
  sdl_face::SpeakerAdvance(milliseconds);
  // Waits that follow each other closely (a tone sequence) are laid end to
  // end, so that the wake-up lateness of one does not add up over many and
  // the program keeps pace with the speaker's time line.
  static int64_t chainEnd = 0;
  const int64_t now = sdl_face::MicrosNow();
  const int64_t start = now - chainEnd <= 1000 ? chainEnd : now;
  const int64_t end = start + int64_t{milliseconds} * 1000;
  chainEnd = end;
  if (!sdl_face::Window()) {
    std::this_thread::sleep_for(std::chrono::microseconds(end - sdl_face::MicrosNow()));
    return;
  }
  for (;;) {
    sdl_face::PresentIfDue();
    sdl_face::PumpEvents();
    int64_t wait = end - sdl_face::MicrosNow();
    if (wait <= 0) return;
    const int64_t untilShow = sdl_face::MicrosUntilPresent();
    if (untilShow >= 0) wait = std::min(wait, std::max<int64_t>(untilShow, 100));
    WaitForEvents(wait);
  }
}
