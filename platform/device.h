// The device: the old PC's services that a face (SDL window or headless bench)
// provides. It knows nothing of the game. Exactly one face is linked in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

// --- Video -------------------------------------------------------------
// Hardware detection: 9 (VGA) when a display for the window can be had,
// a negative number when there is none.
int VideoDetect();
// Opens the 640 x 480 picture (the window). 0 on success, else a negative
// error code whose text VideoErrorText gives.
int VideoInit();
std::string VideoErrorText(int code);
// Closes the picture; no effect when it is not open.
void VideoClose();

// --- Events ------------------------------------------------------------
// Pumps the window's events and shows the picture when it changed. Called by
// every poll of pointer and keyboard. Once the game has looked at everything
// and found nothing new, a poll gives the processor back: it waits for the
// window's events until the next thing falls due (the second ClockDueAt
// said), so a click is still seen at once.
void DevicePoll();
// Takes, without waiting or showing anything, what the window system has
// delivered and no poll has read yet: the keys into the keyboard's queue, the
// pointer into the mouse driver. A screen that opens or closes calls it, so
// that what was typed or clicked before that moment is dropped as such, under
// the rules of the keyboard and the mouse driver.
void DeviceTakeEvents();
// A request to end the program (window closed, SIGTERM, SIGINT, SIGHUP) was seen.
bool DeviceQuitRequested();
// The request came from outside, by a signal: the program saves at once,
// with no notice and no wait first.
bool DeviceEndSignalled();

// --- A task kept across an end without notice ------------------------------
// Where the program may be ended at any moment without its own end (the
// page's tab discarded or closed), the game hands the face the record of its
// running task (core/kept_task.h) to keep beside TARN.HIS for the next start.
// The window ends only through the game's own end: it keeps nothing and gives
// nothing back (the bench keeps the record for its tests).
// The record kept for this start, or none (empty).
std::vector<uint8_t> DeviceKeptTask();
// Keeps the record for the next start; an empty one drops what was kept.
void DeviceKeepTask(const std::vector<uint8_t>& record);

// --- Messages ------------------------------------------------------------
// Shows a line of UTF-8 text in a window of its own until the player
// dismisses it: for an end that nobody would see on a terminal (a start
// from the desktop's menu). Nothing shows where there is no display.
void DeviceShowMessage(std::string_view text);

// --- Keyboard (feeds platform/keyboard.h) ----------------------------------
// The game reads a line of text from now on (true) or no longer (false):
// where the keys are on the screen (a phone's), they show meanwhile.
void DeviceReadsText(bool reading);
// The code of the task that stands (UTF-8), shown outside the 640 x 480
// picture: in the window's title, beside the page's canvas. Empty: no task.
void DeviceShowTaskCode(std::string_view code);

// --- Pointer (feeds the mouse driver, platform/mouse_driver.h) -----------
// Whether a pointing device is there.
bool DevicePointerPresent();
// Puts the pointer at a screen position (the driver's "set position").
void DeviceWarpPointer(int x, int y);

// --- Speaker and timing ---------------------------------------------------
void SpeakerSound(int frequency);  // a square tone of frequency Hz until changed
void SpeakerNoSound();
// Blocking wait; keeps the window alive meanwhile.
void Delay(unsigned milliseconds);
// Monotonic milliseconds since some start.
uint64_t Millis();

// --- Clock and calendar (the time of day and the date: platform/clock.h) ---
// A loop that waits for the time of day says so in each of its passes: its
// next thing falls due once TimeOfDaySeconds() returns `second`. Until then a
// poll that finds nothing new may sleep; a loop that does not say it waits
// for input alone. Shared by every face (platform/clock_due.cpp), which reads
// what was said last and how many times anything was said.
void ClockDueAt(int32_t second);
struct ClockDue {
  int32_t second = -1;
  uint32_t said = 0;
};
extern ClockDue ClockDueSaid;
