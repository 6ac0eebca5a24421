// How long a wait of a face may last for the game's clock: arithmetic on the
// time of day alone, kept apart from the faces so that tests can check it.
#pragma once
#include <algorithm>
#include <cstdint>

namespace wait_deadline {

constexpr int32_t DaySeconds = 86400;
// A wait for a second ends this long after it has begun, so that the clock
// surely reads the new second on waking.
constexpr int64_t PastTheSecondUs = 1000;
// The longest wait for the clock. The time of day can be set while the face
// sleeps on the steady clock; a wait that long at most finds that out.
constexpr int64_t LongestClockWaitUs = 3000000;

// Microseconds from `micros` into the time of day `now` until the time of day
// `due` has surely begun. A due second that has begun already (or lies behind,
// up to half a day) is due at once, but only once: `wokeForIt` says that the
// last wait ended for this very second and it is still due, so the loop
// compares otherwise and the clock's next whole second is the soonest it can
// see anything new.
inline int64_t MicrosUntilSecond(int32_t now, int64_t micros, int32_t due, bool wokeForIt) {
  const int32_t ahead = ((due - now) % DaySeconds + DaySeconds) % DaySeconds;
  const int64_t toNextSecond = 1000000 - std::clamp<int64_t>(micros, 0, 999999) + PastTheSecondUs;
  if (ahead == 0 || ahead >= DaySeconds / 2) return wokeForIt ? toNextSecond : 0;
  return std::min(LongestClockWaitUs, toNextSecond + int64_t{ahead - 1} * 1000000);
}

// The soonest of two waits in microseconds, -1 standing for none.
inline int64_t Sooner(int64_t a, int64_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace wait_deadline
