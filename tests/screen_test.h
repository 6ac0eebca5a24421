// The fixture of the screen tests: each starts from the game as the start-up
// leaves it without TARN.HIS, on a fresh bench; after each the screen is
// saved when it failed, and every drawing call has shown the cursor again as
// often as it hid it.
#pragma once
#include <gtest/gtest.h>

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
};
