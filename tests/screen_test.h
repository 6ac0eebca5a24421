// The fixture of the screen tests: each starts from the game as the start-up
// leaves it without TARN.HIS, on a fresh bench; after each the screen is
// saved when it failed, and every drawing call has shown the cursor again as
// often as it hid it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "tests/screen_reading.h"
#include "tests/start_state.h"
#include "ui/mouse.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AsAfterStartUp();
    StartValues();
  }
  void TearDown() override {
    screen_reading::SaveScreenIfFailed();
    EXPECT_EQ(MouseShowCounter(), 0);
  }

  // The bench's own time limit after a reset: ten minutes.
  static constexpr uint64_t BenchLimit = 600000;
  // Runs a call that waits (for the pointer, a key, its time) until the bench
  // stops it `ms` on, so that the screen can be read while the call still
  // waits; the time limit is `limit` again afterwards.
  template <typename F>
  static void RunUntilStopped(F call, uint64_t ms, uint64_t limit = BenchLimit) {
    bench::SetTimeLimit(bench::Now() + ms);
    EXPECT_THROW(call(), bench::TimeLimit);
    bench::SetTimeLimit(limit);
  }
  // The same for a call that the stop may catch with the cursor hidden: it is
  // shown again as often as the call hid it.
  template <typename F>
  static void StoppedAfter(F call, uint64_t ms, uint64_t limit = BenchLimit) {
    RunUntilStopped(call, ms, limit);
    while (MouseShowCounter() < 0) MouseShow();
  }
};
