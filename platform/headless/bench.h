// The headless test bench: the device face for tests. A virtual clock that a
// Delay advances at once (and every poll by a millisecond), a scripted pointer
// and keyboard, a log of every tone and speaker call, the screen as an array and a PNG, and an
// injectable sequence of random draws.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Everything back to start values: virtual time 0 at 08:00:00 on 22.12.2026,
// black screen, no script, empty tone log, no queued draws, mouse present,
// display present, graphics state and mouse driver reset.
void Reset();

// --- Clock -----------------------------------------------------------------
uint64_t Now();                         // virtual milliseconds since Reset
void Advance(uint64_t ms);              // moves virtual time on (feeding due input)
void SetTimeOfDay(int32_t seconds);     // the time of day at the current virtual time
// The system clock set to a time of day (taken modulo a day) once virtual
// time reaches `at`, as at the end of daylight saving time; the virtual
// milliseconds go on as before.
void TimeOfDayAt(uint64_t at, int32_t seconds);
// Once virtual time reaches `at`, ms pass at once with nothing happening, as
// while a screen stands open overnight: both clocks move on.
void PassAt(uint64_t at, uint64_t ms);
// Once virtual time reaches `at`, the program is stopped for ms (SIGSTOP, then
// SIGCONT): both clocks move on, and what is typed or clicked meanwhile
// reaches the face, which reads it only at its next pump (the next poll or
// delay, or DeviceTakeEvents), not as it comes.
void StopAt(uint64_t at, uint64_t ms);
void SetDate(int year, int month, int day);
void SetPollCost(unsigned ms);          // virtual ms a poll costs (1 by default)
// A poll or delay past this virtual time throws TimeLimit (guards tests
// against a loop that never ends). Default: 10 minutes after Reset.
void SetTimeLimit(uint64_t ms);
struct TimeLimit : std::runtime_error { using std::runtime_error::runtime_error; };
// Called at every poll, after the clock moved on (nullptr: none).
void OnPoll(std::function<void()> watch);

// --- Pointer -----------------------------------------------------------------
// The pointer's state from virtual time `at` on: position and held buttons
// (bit 0 left, bit 1 right, bit 2 middle). Events are kept in time order.
void PointerAt(uint64_t at, int x, int y, unsigned buttons);
// A click: press at `at` on (x, y), release after holdMs at the same place.
void ClickAt(uint64_t at, int x, int y, unsigned buttons = 1, uint64_t holdMs = 50);
void SetMousePresent(bool present);

// --- Keyboard ------------------------------------------------------------------
// Bytes (code page 437) typed one a millisecond from virtual time `at` on.
void KeysAt(uint64_t at, std::string_view bytes);
void ExtendedKeyAt(uint64_t at, uint8_t code);
// Whether the game said it reads a line of text (DeviceReadsText).
bool ReadsText();

// --- Speaker ------------------------------------------------------------------
struct Tone {
  int frequency;     // Hz
  uint64_t start;    // virtual ms
  uint64_t length;   // ms; until the next change or stop
};
const std::vector<Tone>& ToneLog();
// Every call to the speaker in order, a stop as frequency 0. Unlike the tone
// log it shows a stop followed by a new start in the same millisecond.
struct SpeakerEvent {
  uint64_t at;    // virtual ms
  int frequency;  // Hz; 0: stopped
  bool operator==(const SpeakerEvent&) const = default;
};
const std::vector<SpeakerEvent>& SpeakerLog();
bool SpeakerSounding();
// Empties the tone log and the speaker log.
void ClearToneLog();

// --- Random -----------------------------------------------------------------------
// Draws that Random returns next, in order (each taken modulo n). When none is
// queued, Random draws from a fixed-seed generator.
void QueueDraws(const std::vector<uint16_t>& draws);
size_t QueuedDraws();

// --- Video ------------------------------------------------------------------------
// Hardware detection result (9 by default) and an initialisation error (0: none).
void SetVideoDetect(int driver);
void SetVideoInitError(int code, const std::string& text);
bool VideoOpen();
int PresentCount();               // how often the picture was shown
void RequestQuit();               // as if the window had been closed
void RequestQuitAt(uint64_t at);  // the same, once virtual time reaches at
void EndSignalAt(uint64_t at);    // as if SIGTERM came at virtual time at
// The lines shown in a message window of their own (DeviceShowMessage), in order.
const std::vector<std::string>& ShownMessages();
// The task record the device holds for the next start (DeviceKeptTask,
// DeviceKeepTask): none after Reset.
void SetKeptTask(const std::vector<uint8_t>& record);
const std::vector<uint8_t>& KeptTask();
// The task code the game last gave the face to show beside the picture.
const std::string& ShownTaskCode();

// The screen as a PNG.
bool SaveScreen(const std::string& path);

}  // namespace bench
