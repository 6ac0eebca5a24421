// The headless face of the device: everything happens on a virtual clock.
#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/device.h"
#include "platform/headless/bench.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/png.h"
#include "platform/raster.h"

namespace {

struct PointerEvent {
  uint64_t at;
  int x, y;
  unsigned buttons;
};
struct KeyEvent {
  uint64_t at;
  uint8_t byte;
  bool extended;
};
// The system clock set to a time of day, or a stretch of time passing at
// once, with the program running or stopped.
struct ClockEvent {
  uint64_t at;
  bool setsTimeOfDay;
  int32_t seconds;  // the time of day set
  uint64_t passMs;  // the time passing
  bool stopped;     // the program does not run meanwhile
};

uint64_t NowMs = 0;
std::function<void()> PollWatch;
uint64_t LimitMs = 600000;
unsigned PollCostMs = 1;
std::vector<PointerEvent> PointerScript;  // sorted by time
size_t NextPointer = 0;
std::vector<KeyEvent> KeyScript;  // sorted by time
size_t NextKey = 0;
std::vector<ClockEvent> ClockScript;  // sorted by time
size_t NextClock = 0;
// Input from this virtual time on came while the program was stopped: it has
// reached the face, which reads it at its next pump.
uint64_t HeldFrom = UINT64_MAX;
std::vector<bench::Tone> Tones;
std::vector<bench::SpeakerEvent> SpeakerEvents;
bool Sounding = false;
std::vector<uint16_t> Draws;
size_t NextDraw = 0;
std::mt19937 Generator(12345);
bool PointerThere = true;
bool ReadingText = false;
int DetectResult = 9;
int InitError = 0;
std::string InitErrorText;
bool Open = false;
int Presents = 0;
bool QuitFlag = false;
uint64_t QuitAtMs = UINT64_MAX;  // a close scripted for later
bool Signalled = false;
uint64_t SignalAtMs = UINT64_MAX;  // an end signal scripted for later
std::vector<std::string> Messages;
std::vector<uint8_t> KeptRecord;  // the task kept for the next start
std::string TaskCodeShown;
int32_t DayBase = 8 * 3600;
uint64_t DayBaseAt = 0;
int Year = 2026, Month = 12, Day = 22;

void CloseTone() {
  if (Sounding) Tones.back().length = NowMs - Tones.back().start;
  Sounding = false;
}

// The input whose time has come, but none that the face holds.
void FeedDue() {
  if (HeldFrom == 0) return;
  const uint64_t until = std::min(NowMs, HeldFrom - 1);
  while (NextPointer < PointerScript.size() && PointerScript[NextPointer].at <= until) {
    const auto& e = PointerScript[NextPointer++];
    MouseDriverFeedPosition(e.x, e.y);
    MouseDriverFeedButtons(e.buttons, e.at);
  }
  while (NextKey < KeyScript.size() && KeyScript[NextKey].at <= until) {
    const auto& e = KeyScript[NextKey++];
    if (e.extended) KeyboardFeedExtended(e.byte, e.at);
    else KeyboardFeed(e.byte, e.at);
  }
}

// The face reads what came to it: all input whose time has come.
void Pump() {
  HeldFrom = UINT64_MAX;
  FeedDue();
}

// Puts events into a script at their time, after those already there for the
// same time, and feeds them at once when their time has come.
template <typename Event>
void Schedule(std::vector<Event>& script, size_t next, uint64_t at, const std::vector<Event>& events) {
  auto pos = std::upper_bound(script.begin() + static_cast<long>(next), script.end(), at,
                              [](uint64_t t, const Event& e) { return t < e.at; });
  script.insert(pos, events.begin(), events.end());
  if (at <= NowMs) FeedDue();
}

void ApplyClockEvents() {
  while (NextClock < ClockScript.size() && ClockScript[NextClock].at <= NowMs) {
    const ClockEvent& e = ClockScript[NextClock++];
    if (e.setsTimeOfDay) {
      DayBase = e.seconds;
      DayBaseAt = NowMs;
    } else {
      if (e.stopped && HeldFrom == UINT64_MAX) HeldFrom = e.at;
      NowMs += e.passMs;
    }
  }
}

void ScheduleClock(const ClockEvent& event) {
  auto pos = std::upper_bound(ClockScript.begin() + static_cast<long>(NextClock), ClockScript.end(), event.at,
                              [](uint64_t t, const ClockEvent& e) { return t < e.at; });
  ClockScript.insert(pos, event);
  ApplyClockEvents();
}

// A poll or a delay: the face reads what it holds, then the time passes,
// the input of that time read as it comes (unless the program is stopped).
void Step(uint64_t ms) {
  Pump();
  NowMs += ms;
  ApplyClockEvents();
  if (NowMs > LimitMs) throw bench::TimeLimit("virtual time limit reached at " + std::to_string(NowMs) + " ms");
  FeedDue();
  if (NowMs >= QuitAtMs) QuitFlag = true;
  if (NowMs >= SignalAtMs) Signalled = true;
}

}  // namespace

// --- device.h ----------------------------------------------------------------

int VideoDetect() { return DetectResult; }

int VideoInit() {
  if (InitError != 0) return InitError;
  Open = true;
  return 0;
}

std::string VideoErrorText(int code) { return code == InitError ? InitErrorText : "Unknown error"; }

void VideoClose() { Open = false; }

void DeviceTakeEvents() { Pump(); }

void DevicePoll() {
  Step(PollCostMs);
  if (PollWatch) PollWatch();
  if (RasterDirty || CursorDirty) {
    ++Presents;
    RasterDirty = CursorDirty = false;
  }
}

bool DeviceQuitRequested() { return QuitFlag || Signalled; }
bool DeviceEndSignalled() { return Signalled; }
void DeviceShowMessage(std::string_view text) { Messages.emplace_back(text); }
std::vector<uint8_t> DeviceKeptTask() { return KeptRecord; }
void DeviceKeepTask(const std::vector<uint8_t>& record) { KeptRecord = record; }
void DeviceShowTaskCode(std::string_view code) { TaskCodeShown = code; }
bool DevicePointerPresent() { return PointerThere; }
void DeviceReadsText(bool reading) { ReadingText = reading; }
void DeviceWarpPointer(int, int) {}  // the driver keeps the position until the script moves on

void SpeakerSound(int frequency) {
  CloseTone();
  Tones.push_back({frequency, NowMs, 0});
  SpeakerEvents.push_back({NowMs, frequency});
  Sounding = true;
}

void SpeakerNoSound() {
  CloseTone();
  SpeakerEvents.push_back({NowMs, 0});
}

void Delay(unsigned milliseconds) { Step(milliseconds); }
uint64_t Millis() { return NowMs; }

int32_t TimeOfDaySeconds() {
  return static_cast<int32_t>((DayBase + static_cast<int64_t>((NowMs - DayBaseAt) / 1000)) % 86400);
}

void SystemDate(int& year, int& month, int& day) {
  year = Year;
  month = Month;
  day = Day;
}

void Randomize() {}

uint16_t Random(uint16_t n) {
  if (n == 0) return 0;
  if (NextDraw < Draws.size()) return static_cast<uint16_t>(Draws[NextDraw++] % n);
  return static_cast<uint16_t>(Generator() % n);
}

// --- bench.h -------------------------------------------------------------------

namespace bench {

void OnPoll(std::function<void()> watch) { PollWatch = std::move(watch); }

void Reset() {
  NowMs = 0;
  PollWatch = nullptr;
  ClockDueSaid = ClockDue{};
  LimitMs = 600000;
  PollCostMs = 1;
  PointerScript.clear();
  NextPointer = 0;
  KeyScript.clear();
  NextKey = 0;
  ClockScript.clear();
  NextClock = 0;
  HeldFrom = UINT64_MAX;
  Tones.clear();
  SpeakerEvents.clear();
  Sounding = false;
  Draws.clear();
  NextDraw = 0;
  Generator.seed(12345);
  PointerThere = true;
  ReadingText = false;
  DetectResult = 9;
  InitError = 0;
  InitErrorText.clear();
  Open = false;
  Presents = 0;
  QuitFlag = false;
  QuitAtMs = UINT64_MAX;
  Signalled = false;
  SignalAtMs = UINT64_MAX;
  Messages.clear();
  KeptRecord.clear();
  TaskCodeShown.clear();
  DayBase = 8 * 3600;
  DayBaseAt = 0;
  Year = 2026, Month = 12, Day = 22;
  ResetGraphicsState();
  MouseDriverClear();
  KeyboardReset();
}

uint64_t Now() { return NowMs; }
void Advance(uint64_t ms) { Step(ms); }

void SetTimeOfDay(int32_t seconds) {
  DayBase = seconds;
  DayBaseAt = NowMs;
}

void TimeOfDayAt(uint64_t at, int32_t seconds) {
  ScheduleClock({at, true, (seconds % 86400 + 86400) % 86400, 0, false});
}

void PassAt(uint64_t at, uint64_t ms) { ScheduleClock({at, false, 0, ms, false}); }

void StopAt(uint64_t at, uint64_t ms) { ScheduleClock({at, false, 0, ms, true}); }

void SetDate(int year, int month, int day) {
  Year = year;
  Month = month;
  Day = day;
}

void SetPollCost(unsigned ms) { PollCostMs = ms; }
void SetTimeLimit(uint64_t ms) { LimitMs = ms; }

void PointerAt(uint64_t at, int x, int y, unsigned buttons) {
  Schedule(PointerScript, NextPointer, at, {PointerEvent{at, x, y, buttons}});
}

void ClickAt(uint64_t at, int x, int y, unsigned buttons, uint64_t holdMs) {
  PointerAt(at, x, y, buttons);
  PointerAt(at + holdMs, x, y, 0);
}

void SetMousePresent(bool present) { PointerThere = present; }

void KeysAt(uint64_t at, std::string_view bytes) {
  // One key a millisecond, as a hand types: a burst longer than the keyboard
  // queue would lose its end, as it would on the PC.
  for (size_t i = 0; i < bytes.size(); ++i)
    Schedule(KeyScript, NextKey, at + i, {KeyEvent{at + i, static_cast<uint8_t>(bytes[i]), false}});
}

void ExtendedKeyAt(uint64_t at, uint8_t code) { Schedule(KeyScript, NextKey, at, {KeyEvent{at, code, true}}); }

const std::vector<Tone>& ToneLog() {
  if (Sounding) Tones.back().length = NowMs - Tones.back().start;
  return Tones;
}

const std::vector<SpeakerEvent>& SpeakerLog() { return SpeakerEvents; }

bool ReadsText() { return ReadingText; }
bool SpeakerSounding() { return Sounding; }

void ClearToneLog() {
  Tones.clear();
  SpeakerEvents.clear();
  Sounding = false;
}

void QueueDraws(const std::vector<uint16_t>& draws) {
  Draws.erase(Draws.begin(), Draws.begin() + static_cast<long>(NextDraw));
  NextDraw = 0;
  Draws.insert(Draws.end(), draws.begin(), draws.end());
}

size_t QueuedDraws() { return Draws.size() - NextDraw; }

void SetVideoDetect(int driver) { DetectResult = driver; }

void SetVideoInitError(int code, const std::string& text) {
  InitError = code;
  InitErrorText = text;
}

bool VideoOpen() { return Open; }
int PresentCount() { return Presents; }
void RequestQuit() { QuitFlag = true; }
void RequestQuitAt(uint64_t at) { QuitAtMs = at; }
void EndSignalAt(uint64_t at) {
  SignalAtMs = at;
  if (at <= NowMs) Signalled = true;
}
const std::vector<std::string>& ShownMessages() { return Messages; }
void SetKeptTask(const std::vector<uint8_t>& record) { KeptRecord = record; }
const std::vector<uint8_t>& KeptTask() { return KeptRecord; }
const std::string& ShownTaskCode() { return TaskCodeShown; }
bool SaveScreen(const std::string& path) { return WriteScreenPng(path); }

}  // namespace bench
