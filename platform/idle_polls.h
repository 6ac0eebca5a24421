// When a face's poll may give the processor back, shared by the faces that
// wait (the window and the page). A poll that finds nothing new returns at
// once until the game has looked at everything: then the next poll waits.
// After input that takes a quick run of polls (more than any screen makes in
// one pass over its buttons); a gap between two polls (the game drew, played
// a signal, worked) starts the run again. After a wait that ended for the
// clock alone nothing but the time has changed, and the game has looked once
// it has said again when its next thing is due (ClockDueAt).
#pragma once
#include <cstdint>

#include "platform/device.h"

class IdlePolls {
 public:
  static constexpr int EmptyPollsBeforeWait = 64;
  static constexpr int64_t RunGapUs = 1000;

  // A poll at nowUs found input (or showed the picture) or not: whether it
  // should wait now.
  bool ShouldWait(int64_t nowUs, bool activity) {
    if (nowUs - lastPollUs_ > RunGapUs) emptyPolls_ = 0;
    lastPollUs_ = nowUs;
    if (activity) {
      emptyPolls_ = 0;
      wokeForClock_ = false;
      return false;
    }
    const bool lookedAtClock = wokeForClock_ && ClockDueSaid.said != saidAtWake_;
    if (!lookedAtClock && ++emptyPolls_ < EmptyPollsBeforeWait) return false;
    emptyPolls_ = 0;
    return true;
  }
  // Right after a wait that ended for the clock, until the game has looked at
  // its clock again: nothing but the time can have changed.
  bool JustWokeForClock() const { return wokeForClock_ && ClockDueSaid.said == saidAtWake_; }
  // The clock counts for a wait only when the loop said since the last wait
  // when its thing is due: a dialog or a page does not look at the clock.
  bool ClockSaid() const { return ClockDueSaid.said != saidAtWake_; }
  // Whether the last wait ended for this very second, which is then still due.
  bool WokeFor(int32_t second) const { return second == wokeForSecond_; }
  // The wait ended at nowUs, for the clock's second due or for input.
  void Woke(int64_t nowUs, bool forClock, int32_t due) {
    wokeForClock_ = forClock;
    wokeForSecond_ = forClock ? due : -1;
    saidAtWake_ = ClockDueSaid.said;
    lastPollUs_ = nowUs;
  }

 private:
  int emptyPolls_ = 0;
  int64_t lastPollUs_ = 0;
  bool wokeForClock_ = false;
  uint32_t saidAtWake_ = 0;   // what ClockDueAt had said when the last wait ended
  int32_t wokeForSecond_ = -1;  // the second the last wait ended for; -1: input
};
