// What the files of the SDL face share among themselves: the picture (video),
// the event pump (events), the speaker and the clock. Nothing outside
// platform/sdl includes this.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace sdl_face {

// --- Picture (sdl_video.cpp) ------------------------------------------------
// Brings up SDL's video subsystem once (shared by the pointer test, the
// detection and the window). False when there is no video device.
bool VideoSubsystemUp();
SDL_Window* Window();  // nullptr while the picture is closed
void ToggleFullScreen();
// The window was resized, exposed or moved to another display: lay the picture
// out again and show it at the next chance.
void WindowChanged();
// Shows the picture when the raster or the cursor changed (or the window needs
// it) and the last show is at least the minimum gap ago. True when it showed.
bool PresentIfDue();
// Microseconds until a waiting change may be shown; -1 when nothing waits.
int64_t MicrosUntilPresent();
// A position in window coordinates (points) to a screen pixel of the picture,
// clamped to the screen.
void WindowToScreen(int wx, int wy, int& x, int& y);

// The X11 connection behind the window: its file descriptor, and the
// connection itself into display; -1 when the window system is another
// (sdl_x11.cpp).
int DisplayConnection(SDL_Window* window, void*& display);
// Events the X library has read off the connection that nobody took yet.
int DisplayQueuedEvents(void* display);
// Whether a window manager looks after the window (true where it cannot be
// told): without one nobody acts on a request for full screen.
bool WindowManagerPresent(SDL_Window* window);
// The window's title, in UTF-8 and in plain ASCII (for X11's WM_NAME, which
// programs that read no other name show).
void SetWindowTitle(SDL_Window* window, const std::string& title, const std::string& ascii);
// Sends a few small rectangles of the window's surface to an X11 window
// without waiting for the server. False when it did not (too much, another
// window system, pixels the window does not take as they are): SDL's own
// update does it then.
bool SendSmallShow(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count);

// --- Events (sdl_events.cpp) ---------------------------------------------------
// Takes every waiting event. True when there was at least one.
bool PumpEvents();
// Something outside a pump talked to the window system (and may have read
// its events off the connection): the next poll pumps.
void EventsMayBeQueued();
// Handles one event taken by a wait.
void HandleEvent(const SDL_Event& event);
// Forgets the held buttons (the window lost the focus or closed).
void ReleaseButtons();
// The window was opened or closed: find out anew what to wait on.
void EventSourceChanged();

// --- Speaker (sdl_speaker.cpp) --------------------------------------------------
// With the picture. The audio device itself opens with the first tone;
// silent when there is none.
void SpeakerOpen();
void SpeakerClose();
// Called when the game waits: closes the audio device once the speaker's
// stop has been played, and takes the audio subsystem down (and the threads
// of its driver with it) after a short rest; a device through a sound server
// closes, with the subsystem, only once no tone has come for a long rest.
void SpeakerRest();
// Microseconds until SpeakerRest has something to do; -1 when nothing.
int64_t MicrosUntilSpeakerRest();
// A Delay of this many milliseconds passes on the speaker's own time line.
void SpeakerAdvance(unsigned milliseconds);

// --- Clock (sdl_clock.cpp) ---------------------------------------------------------
int64_t MicrosNow();  // monotonic, high resolution
// Microseconds until the time of day `second` has surely begun, at most a few
// seconds (wait_deadline.h tells the rule, and what wokeForIt changes).
int64_t MicrosUntilTimeOfDay(int32_t second, bool wokeForIt);

}  // namespace sdl_face
