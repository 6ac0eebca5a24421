// The browser's face of the device: the picture on a canvas, pointer and keys
// from the page's events, the speaker through Web Audio, the clock of the page.
// The page's side lies in web_face.js (the functions declared extern "C" below)
// and index.html. The game's own loops run as they are: a wait of the face
// hands the browser its turn (ASYNCIFY unwinds the game's stack and rewinds it
// when the wait ends), so the page stays alive however deep the game waits.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/idle_polls.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "platform/wait_deadline.h"

extern "C" {
// web_face.js. The page's events wait in a queue there; web_next_event takes
// the oldest into event (kind, a, b, c) and returns 0 when there is none.
int web_open_picture(uint8_t* rgba);
void web_close_picture();
void web_show(int x, int y, int w, int h);
void web_cursor(int x, int y, int visible);
int web_next_event(int32_t* event);
// Waits until an event comes or the milliseconds are up, for events alone when
// they are negative (an ASYNCIFY import); 1 when an event ended it.
int web_wait(double milliseconds);
double web_now();
double web_date_now();  // milliseconds since 1970
// Seconds since midnight, year, month, day, milliseconds into the second of
// the page's local time.
void web_local_time(int32_t* values);
void web_sound(double frequency, double atMs);
void web_silence(double atMs);
int web_speaker_rest(double nowMs);  // 1 when the speaker rests
void web_message(const char* text, int length);
// The task kept in the page's storage beside TARN.HIS (DeviceKeptTask,
// DeviceKeepTask); a size of 0 drops it.
int web_kept_task_size();
void web_kept_task(uint8_t* bytes, int size);
void web_keep_task(const uint8_t* bytes, int size);
void web_reads_text(int reading);  // the page's field for text has the focus meanwhile
void web_task_code(const char* text, int length);
}

namespace {

// The kinds of web_next_event.
// TouchButtons: a finger's buttons (c bits 0 to 2) and the radius it covers (c >> 3).
enum EventKind {
  PointerMove = 1,
  PointerButtons = 2,
  KeyText = 3,
  KeyControl = 4,
  KeyExtended = 5,
  CloseRequest = 6,
  TouchButtons = 7
};

bool pictureOpen = false;
bool closeRequested = false;
uint8_t shown[ScreenHeight][ScreenWidth];
uint32_t rgba[ScreenHeight * ScreenWidth];  // the canvas's pixels, read by the page in place
uint32_t colour[16];
bool wholeShowDue = true;
int cursorX = -1, cursorY = -1;
bool cursorShown = false;

// As in the window: whether a poll waits for the page's events.
IdlePolls idle;
// While a tone may still sound the waits stay this short, so that the audio
// thread is let rest soon after the speaker falls silent.
constexpr double SpeakerRestCheckMs = 250;

// The speaker's time line: a Delay moves it on, each tone starts at its place
// on it, so a melody keeps its rhythm however late the page's timers fire.
double speakerTime = 0;
constexpr double SpeakerLeadMs = 30;  // the first tone after a rest starts this far ahead
bool speakerBusy = false;
constexpr double TimerClock = 1193182.0;

// What the program registered with std::atexit (wrapped at link time: -Wl,--wrap=atexit).
constexpr int MostEndFunctions = 32;
void (*endFunctions[MostEndFunctions])();
int endFunctionCount = 0;

// The runtime starts with a mask of 0777, which would make every new file
// unreadable: the files the game writes get the usual rw-r--r--.
struct FileMask {
  FileMask() { umask(022); }
} fileMask;

void TakeRasterChanges() {
  int left = ScreenWidth, right = -1, top = ScreenHeight, bottom = -1;
  for (int y = 0; y < ScreenHeight; ++y) {
    const uint8_t* now = Raster[y];
    uint8_t* was = shown[y];
    if (!wholeShowDue && std::memcmp(now, was, ScreenWidth) == 0) continue;
    int a = 0, b = ScreenWidth - 1;
    if (!wholeShowDue) {
      while (now[a] == was[a]) ++a;
      while (now[b] == was[b]) --b;
    }
    uint32_t* out = rgba + y * ScreenWidth;
    for (int x = a; x <= b; ++x) out[x] = colour[(was[x] = now[x]) & 15];
    left = std::min(left, a);
    right = std::max(right, b);
    top = std::min(top, y);
    bottom = y;
  }
  wholeShowDue = false;
  if (right >= 0) web_show(left, top, right - left + 1, bottom - top + 1);
}

// Puts what changed on the canvas; the browser shows it when the game next waits.
bool Present() {
  if (!pictureOpen) return false;
  bool any = false;
  if (RasterDirty || wholeShowDue) {
    RasterDirty = false;
    TakeRasterChanges();
    any = true;
  }
  if (CursorDirty) {
    CursorDirty = false;
    const bool visible = MouseCursorVisible();
    const int x = MouseCursorX(), y = MouseCursorY();
    if (visible != cursorShown || (visible && (x != cursorX || y != cursorY))) {
      web_cursor(x, y, visible ? 1 : 0);
      cursorShown = visible;
      cursorX = x;
      cursorY = y;
      any = true;
    }
  }
  return any;
}

// A held key repeats only for moving and deleting (the cursor keys, Home,
// End, the pages, Del, Backspace), and only while no key waits unread: a
// held digit or letter does not pile up repeats behind a busy game.
bool RepeatWanted(const int32_t* e) {
  if (KeyboardHolds()) return false;
  if (e[0] == KeyControl) return e[1] == KeyByte::Backspace;
  return e[0] == KeyExtended && e[1] != ScanCode::Ins && (e[1] < ScanCode::F1 || e[1] > ScanCode::F10);
}

void Feed(const int32_t* e) {
  const bool repeat = e[3] != 0 && (e[0] == KeyText || e[0] == KeyControl || e[0] == KeyExtended);
  if (repeat && !RepeatWanted(e)) return;
  switch (e[0]) {
    case PointerMove: MouseDriverFeedPosition(e[1], e[2]); break;
    case PointerButtons:
      MouseDriverFeedPosition(e[1], e[2]);
      MouseDriverFeedButtons(static_cast<unsigned>(e[3]), Millis());
      break;
    case TouchButtons: {
      // Onto the place the finger meant, when it landed beside every place.
      int x = e[1], y = e[2];
      MouseDriverTouchPlace(x, y, e[3] >> 3);
      MouseDriverFeedPosition(x, y);
      MouseDriverFeedButtons(static_cast<unsigned>(e[3]) & 7, Millis());
      break;
    }
    case KeyText: {
      const int byte = Cp437FromCodePoint(static_cast<uint32_t>(e[1]));
      // The code page's pictures in 1..31 and 127 would read as control keys.
      if (byte >= 32 && byte != 127) KeyboardFeed(static_cast<uint8_t>(byte), Millis());
      break;
    }
    case KeyControl: KeyboardFeed(static_cast<uint8_t>(e[1]), Millis()); break;
    case KeyExtended: KeyboardFeedExtended(static_cast<uint8_t>(e[1]), Millis()); break;
    case CloseRequest: closeRequested = true; break;
    default: break;
  }
}

bool TakeEvents() {
  int32_t event[4];
  bool any = false;
  while (web_next_event(event)) {
    Feed(event);
    any = true;
  }
  return any;
}

double MillisUntilTimeOfDay(int32_t second, bool wokeForIt) {
  int32_t local[5];
  web_local_time(local);
  return static_cast<double>(wait_deadline::MicrosUntilSecond(local[0], int64_t{local[4]} * 1000, second, wokeForIt)) /
         1000.0;
}

int64_t NowUs() { return static_cast<int64_t>(web_now() * 1000.0); }

// Hands the page its turn until an event comes or the game's clock has its
// next thing due; the speaker's rest is done meanwhile, without waking the game.
void WaitIdle() {
  // The clock counts only when the loop said when its thing is due since the
  // last wait ended: a dialog or a page does not look at the clock.
  const bool clockSaid = idle.ClockSaid();
  const int32_t due = ClockDueSaid.second;
  const double clockEnd = clockSaid ? web_now() + MillisUntilTimeOfDay(due, idle.WokeFor(due)) : -1;
  bool forClock = false;
  for (;;) {
    const double now = web_now();
    if (speakerBusy && web_speaker_rest(now)) speakerBusy = false;
    if (clockSaid && now >= clockEnd) {
      forClock = true;
      break;
    }
    double wait = clockSaid ? clockEnd - now : -1;
    if (speakerBusy) wait = wait < 0 ? SpeakerRestCheckMs : std::min(wait, SpeakerRestCheckMs);
    if (web_wait(wait)) break;
  }
  idle.Woke(NowUs(), forClock, due);
}

}  // namespace

// --- The program's end functions ----------------------------------------------

extern "C" int __real_atexit(void (*function)());

extern "C" int __wrap_atexit(void (*function)()) {
  if (endFunctionCount < MostEndFunctions) endFunctions[endFunctionCount++] = function;
  return __real_atexit(function);
}

// The page may be gone at any moment from here on (its tab hidden or closed):
// what the program wants done at an end it did not see coming is done now, as
// often as it comes, and the page keeps running. Called by the page between
// the game's turns.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_may_end() {
  for (int i = endFunctionCount - 1; i >= 0; --i) endFunctions[i]();
}

// --- device.h ------------------------------------------------------------------

int VideoDetect() { return 9; }

int VideoInit() {
  if (pictureOpen) return 0;
  for (int i = 0; i < 16; ++i) {
    // The canvas's bytes are R, G, B, A in memory order.
    colour[i] = 0xFF000000u | uint32_t{Palette[i][2]} << 16 | uint32_t{Palette[i][1]} << 8 | Palette[i][0];
  }
  if (!web_open_picture(reinterpret_cast<uint8_t*>(rgba))) return -3;
  pictureOpen = true;
  wholeShowDue = true;
  RasterDirty = true;
  CursorDirty = true;
  cursorShown = false;
  return 0;
}

std::string VideoErrorText(int code) {
  return code == -3 ? "Die Zeichenfläche der Seite fehlt" : "Grafikfehler " + std::to_string(code);
}

void VideoClose() {
  if (!pictureOpen) return;
  web_close_picture();
  pictureOpen = false;
}

void DevicePoll() {
  const bool presented = Present();
  const bool events = TakeEvents();
  if (idle.ShouldWait(NowUs(), presented || events)) WaitIdle();
}

// What the page queued while the game ran on without looking.
void DeviceTakeEvents() { TakeEvents(); }

bool DeviceQuitRequested() { return closeRequested; }

// A page gets no signals: its end without notice is the tab closed (web_page_may_end).
bool DeviceEndSignalled() { return false; }

// The page shows it in place of the picture once the program has ended.
void DeviceShowMessage(std::string_view text) { web_message(text.data(), static_cast<int>(text.size())); }
void DeviceShowTaskCode(std::string_view code) { web_task_code(code.data(), static_cast<int>(code.size())); }

// The record lies in the page's storage: kept when the tab is hidden or
// closed, dropped by the page once the tab is in view again.
std::vector<uint8_t> DeviceKeptTask() {
  const int size = web_kept_task_size();
  std::vector<uint8_t> record(static_cast<std::size_t>(std::max(size, 0)));
  if (size > 0) web_kept_task(record.data(), size);
  return record;
}

void DeviceKeepTask(const std::vector<uint8_t>& record) {
  web_keep_task(record.data(), static_cast<int>(record.size()));
}

bool DevicePointerPresent() { return true; }

void DeviceReadsText(bool reading) { web_reads_text(reading ? 1 : 0); }

// A page cannot move the system's pointer: the driver keeps the position
// until the pointer moves on.
void DeviceWarpPointer(int, int) {}

void SpeakerSound(int frequency) {
  if (frequency <= 0) return SpeakerNoSound();
  const double now = web_now();
  if (!speakerBusy || speakerTime < now) speakerTime = now + SpeakerLeadMs;
  const double divisor = std::clamp(std::floor(TimerClock / frequency), 1.0, 65535.0);
  web_sound(TimerClock / divisor, speakerTime);
  speakerBusy = true;
}

void SpeakerNoSound() {
  if (!speakerBusy) return;
  web_silence(std::max(speakerTime, web_now()));
}

void Delay(unsigned milliseconds) {
  speakerTime += milliseconds;
  // Waits that follow each other closely (a tone sequence) are laid end to
  // end, so that the lateness of one timer does not add up over many.
  static double chainEnd = 0;
  const double now = web_now();
  const double start = now - chainEnd <= 1.0 ? chainEnd : now;
  const double end = start + milliseconds;
  chainEnd = end;
  for (;;) {
    Present();
    TakeEvents();
    const double left = end - web_now();
    if (left <= 0) return;
    web_wait(left);
  }
}

uint64_t Millis() { return static_cast<uint64_t>(web_now()); }

int32_t TimeOfDaySeconds() {
  int32_t local[5];
  web_local_time(local);
  return local[0];
}

void SystemDate(int& year, int& month, int& day) {
  int32_t local[5];
  web_local_time(local);
  year = local[1];
  month = local[2];
  day = local[3];
}

namespace {
std::mt19937 generator;
}

void Randomize() {
  std::random_device device;  // the page's crypto.getRandomValues
  std::seed_seq seed{device(), device(), device(), device(), static_cast<uint32_t>(web_date_now())};
  generator.seed(seed);
}

uint16_t Random(uint16_t n) {
  if (n == 0) return 0;
  std::uniform_int_distribution<uint32_t> draw(0, n - 1u);
  return static_cast<uint16_t>(draw(generator));
}
