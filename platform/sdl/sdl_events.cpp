// The event pump: pointer and keys into the mouse driver and the keyboard
// queue, the close request, and the polls and waits that keep the window alive.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/idle_polls.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_face.h"
#include "platform/wait_deadline.h"

namespace {

volatile std::sig_atomic_t signalled = 0;
// A signal writes a byte here, so that it ends a wait whichever thread it hit.
int wakeFds[2] = {-1, -1};
bool closeRequested = false;
unsigned heldButtons = 0;  // bit 0 left, 1 right, 2 middle
// What a wait listens on: the X11 connection, or SDL's own wait elsewhere.
int eventFd = -1;
void* display = nullptr;
bool sourceKnown = false;
// Something outside a pump (a show, a warp) may have read events off the
// connection into the library's queue, where the connection no longer tells.
bool pumpWanted = true;

// Whether a poll waits (a quick run of empty polls, or the clock looked at
// after a wake for it).
IdlePolls idle;
// For a while after the window system sent anything the waits stay short:
// SDL finishes some input on a later pump (a focus change settles after
// 200 ms, an input method sends its text on a connection of its own).
constexpr int64_t AfterTrafficUs = 300000;
constexpr int64_t AfterTrafficWaitUs = 5000;
int64_t lastTrafficUs = -AfterTrafficUs;
// Where no connection can be waited on (sdl_events.cpp waits on SDL's own
// queue then), a signal is seen within this time.
constexpr int64_t LongestLibraryWaitUs = 1000000;
// A Delay at least this long lets the speaker rest meanwhile.
constexpr unsigned RestingDelayMs = 1000;

// SIGINT, SIGTERM and SIGHUP (the terminal that started the game went away)
// ask the game to end in order: it saves TARN.HIS and ends with 0. Whatever
// follows the first one (a logout sends TERM and then HUP, a closed terminal
// a HUP from the shell and one from the kernel) only asks again: nothing
// cuts the save short.
extern "C" void OnEndSignal(int) {
  const int saved = errno;
  signalled = 1;
  const char byte = 1;
  // A full pipe already wakes the wait: nothing to do when the write fails.
  if (wakeFds[1] >= 0) {
    [[maybe_unused]] const ssize_t written = write(wakeFds[1], &byte, 1);
  }
  errno = saved;
}

constexpr int EndSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

struct EndSignals {
  EndSignals() {
    if (pipe2(wakeFds, O_NONBLOCK | O_CLOEXEC) != 0) wakeFds[0] = wakeFds[1] = -1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnEndSignal;
    // A signal never makes a read or a write of the save fail half way.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : EndSignalNumbers) sigaddset(&action.sa_mask, sig);
    for (int sig : EndSignalNumbers) sigaction(sig, &action, nullptr);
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
  // F1 to F10 with the old PC's scan codes, 59 to 68.
  if (key >= SDLK_F1 && key <= SDLK_F10) return ScanCode::F1 + (key - SDLK_F1);
  using namespace ScanCode;
  switch (key) {
    case SDLK_HOME: return ctrl ? CtrlHome : Home;
    case SDLK_UP: return Up;
    case SDLK_PAGEUP: return ctrl ? CtrlPageUp : PageUp;
    case SDLK_LEFT: return ctrl ? CtrlLeft : Left;
    case SDLK_RIGHT: return ctrl ? CtrlRight : Right;
    case SDLK_END: return ctrl ? CtrlEnd : End;
    case SDLK_DOWN: return Down;
    case SDLK_PAGEDOWN: return ctrl ? CtrlPageDown : PageDown;
    case SDLK_INSERT: return Ins;
    case SDLK_DELETE: return Del;
    default: return -1;
  }
}

// A key held down repeats only where that helps, moving and deleting, and
// only while the game has taken every key before: held keys never pile up
// in the buffer to act long after their release, and a held Esc or letter
// does not open and answer its question over and over. The text of a
// repeat left out is left out too.
bool skipRepeatText = false;

bool RepeatWanted(SDL_Keycode sym, uint16_t mod) {
  if (KeyboardHolds()) return false;
  if (sym == SDLK_BACKSPACE) return true;
  const int code = ExtendedCode(sym, mod);
  return code >= 0 && code != 82 && (code < 59 || code > 68);  // not Ins, not F1..F10
}

void OnKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const uint16_t mod = key.keysym.mod;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (enter && (mod & KMOD_ALT)) {
    if (!key.repeat) sdl_face::ToggleFullScreen();
    return;
  }
  skipRepeatText = key.repeat != 0 && !RepeatWanted(sym, mod);
  if (skipRepeatText) return;
  const uint64_t now = Millis();
  if (enter) return KeyboardFeed(13, now);
  if (sym == SDLK_ESCAPE) return KeyboardFeed(27, now);
  if (sym == SDLK_BACKSPACE) return KeyboardFeed(8, now);
  if (sym == SDLK_TAB) return KeyboardFeed(9, now);
  const int code = ExtendedCode(sym, mod);
  if (code >= 0) KeyboardFeedExtended(static_cast<uint8_t>(code), now);
}

// Typed text arrives as UTF-8; each character goes in as its code-page-437 byte.
void OnText(std::string_view text) {
  if (skipRepeatText) {
    skipRepeatText = false;
    return;
  }
  const uint64_t now = Millis();
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(text, i, cp)) continue;
    const int byte = Cp437FromCodePoint(cp);
    // The code page's pictures in 1..31 and 127 would read as control keys.
    if (byte >= 32 && byte != 127) KeyboardFeed(static_cast<uint8_t>(byte), now);
  }
}

}  // namespace

namespace sdl_face {

void HandleEvent(const SDL_Event& event) {
  if (event.type >= SDL_KEYDOWN && event.type < SDL_JOYAXISMOTION) lastTrafficUs = MicrosNow();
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
  pumpWanted = false;
  SDL_PumpEvents();
  SDL_Event event;
  bool any = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
    any = true;
  }
  return any;
}

void EventsMayBeQueued() { pumpWanted = true; }

void ReleaseButtons() {
  if (heldButtons == 0) return;
  heldButtons = 0;
  MouseDriverFeedButtons(0, Millis());
}

}  // namespace sdl_face

namespace {

void KnowSource() {
  if (sourceKnown) return;
  eventFd = sdl_face::DisplayConnection(sdl_face::Window(), display);
  sourceKnown = true;
}

// Whether the window system may have something new: asked of the connection
// and the library's queue, which costs far less than a pump.
bool EventsMayWait() {
  if (pumpWanted) return true;
  KnowSource();
  if (eventFd < 0) return true;
  if (sdl_face::DisplayQueuedEvents(display) > 0) return true;
  pollfd connection = {eventFd, POLLIN, 0};
  return poll(&connection, 1, 0) != 0;  // an error too: the pump finds out
}

void DrainWakePipe() {
  char bytes[16];
  while (wakeFds[0] >= 0 && read(wakeFds[0], bytes, sizeof bytes) > 0) {
  }
}

// Sleeps until the window system has an event for us, a signal came or the
// time is up (micros < 0: no limit). On X11 this waits on the connection
// itself (and on the signal pipe); what the connection brings that is no
// event of SDL's (a reply, a property change, a focus change SDL holds back)
// is taken and the wait goes on. True when it ended for an event or a signal.
bool WaitForEvents(int64_t micros) {
  if (micros == 0 || signalled) return signalled;
  KnowSource();
  if (eventFd < 0) {
    if (micros < 0 || micros > LongestLibraryWaitUs) micros = LongestLibraryWaitUs;
    SDL_Event event;
    if (micros < 1000) {
      std::this_thread::sleep_for(std::chrono::microseconds(micros));
    } else if (SDL_WaitEventTimeout(&event, static_cast<int>(micros / 1000))) {
      sdl_face::HandleEvent(event);
      sdl_face::PumpEvents();
      return true;
    }
    return signalled;
  }
  const int64_t end = micros < 0 ? -1 : sdl_face::MicrosNow() + micros;
  for (;;) {
    const int64_t left = end < 0 ? 0 : end - sdl_face::MicrosNow();
    if (signalled) return true;
    if (end >= 0 && left <= 0) return false;
    pollfd fds[2] = {{eventFd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
    const timespec timeout = {static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    const int ready = ppoll(fds, wakeFds[0] >= 0 ? 2 : 1, end < 0 ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;  // the next poll's pump finds out
    if (ready == 0) return false;
    if (fds[1].revents != 0) {
      DrainWakePipe();
      return true;
    }
    lastTrafficUs = sdl_face::MicrosNow();
    if (sdl_face::PumpEvents()) return true;
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;  // the pump has told SDL
  }
}

// Gives the processor back until input comes, a waiting show is due or the
// game's clock has its next thing due. The speaker's rest is done meanwhile,
// without waking the game: it changes nothing the game looks at.
void WaitIdle() {
  // The clock counts only when the loop said when its thing is due since the
  // last wait ended: a dialog or a page does not look at the clock.
  const bool clockSaid = idle.ClockSaid();
  const int32_t due = ClockDueSaid.second;
  const int64_t clockEnd =
      clockSaid ? sdl_face::MicrosNow() + sdl_face::MicrosUntilTimeOfDay(due, idle.WokeFor(due)) : -1;
  bool forClock = false;
  for (;;) {
    const int64_t now = sdl_face::MicrosNow();
    if (clockSaid && now >= clockEnd) {
      forClock = true;
      break;
    }
    int64_t wait = clockSaid ? clockEnd - now : -1;
    const int64_t untilShow = sdl_face::MicrosUntilPresent();
    if (untilShow >= 0) wait = wait_deadline::Sooner(wait, std::max<int64_t>(untilShow, 100));
    const int64_t untilRest = sdl_face::MicrosUntilSpeakerRest();
    if (untilRest >= 0) wait = wait_deadline::Sooner(wait, std::max<int64_t>(untilRest, 100));
    const bool afterTraffic = now - lastTrafficUs < AfterTrafficUs;
    if (afterTraffic) wait = wait_deadline::Sooner(wait, AfterTrafficWaitUs);
    if (WaitForEvents(wait)) break;
    // The time is up for one of them. A waiting show goes out with the poll
    // that the wait returns to.
    if (untilShow >= 0 && sdl_face::MicrosUntilPresent() == 0) break;
    sdl_face::SpeakerRest();
    if (afterTraffic && sdl_face::PumpEvents()) break;
  }
  idle.Woke(sdl_face::MicrosNow(), forClock, due);
}

}  // namespace

void sdl_face::EventSourceChanged() {
  sourceKnown = false;
  pumpWanted = true;
}

void DevicePoll() {
  if (!sdl_face::Window()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  // Showing first: whatever the show read from the connection is pumped next.
  const bool shown = sdl_face::PresentIfDue();
  // Right after a wait that ended for the clock the connection had nothing:
  // until the game has looked at its clock, its polls need not ask it again.
  const bool events =
      (shown || pumpWanted || (!idle.JustWokeForClock() && EventsMayWait())) && sdl_face::PumpEvents();
  if (idle.ShouldWait(sdl_face::MicrosNow(), events)) WaitIdle();
}

void DeviceTakeEvents() {
  if (sdl_face::Window()) sdl_face::PumpEvents();
}

bool DeviceQuitRequested() { return closeRequested || signalled; }

bool DeviceEndSignalled() { return signalled != 0; }

// The window's program always passes its own end: no task to keep for another start.
std::vector<uint8_t> DeviceKeptTask() { return {}; }
void DeviceKeepTask(const std::vector<uint8_t>&) {}

void Delay(unsigned milliseconds) {
  sdl_face::SpeakerAdvance(milliseconds);
  // Asked to end from outside: the save comes first, so nothing waits.
  if (signalled) return;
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
  // A long pause (a timed notice) lets the speaker rest; the short ones
  // between the signals of one action keep its stream, and their spacing.
  const bool speakerMayRest = milliseconds >= RestingDelayMs;
  for (;;) {
    const bool shown = sdl_face::PresentIfDue();
    if (shown || EventsMayWait()) sdl_face::PumpEvents();
    if (speakerMayRest) sdl_face::SpeakerRest();
    int64_t wait = end - sdl_face::MicrosNow();
    if (wait <= 0) return;
    const int64_t untilShow = sdl_face::MicrosUntilPresent();
    if (untilShow >= 0) wait = std::min(wait, std::max<int64_t>(untilShow, 100));
    const int64_t untilRest = speakerMayRest ? sdl_face::MicrosUntilSpeakerRest() : -1;
    if (untilRest >= 0) wait = std::min(wait, std::max<int64_t>(untilRest, 100));
    if (signalled) return;
    WaitForEvents(wait);
  }
}
