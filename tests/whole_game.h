// The whole program on the bench, for tests that play it as a person does:
// started as the program starts it, run pass by pass through the command
// loop, ended as the program ends; in a fresh folder that holds TARN.IMG
// and no TARN.HIS.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "core/command_loop.h"
#include "core/game_files.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "rules/game_state.h"
#include "screen/main_screen.h"
#include "tests/scheme_driving.h"
#include "tests/screen_reading.h"
#include "tests/temp_dir.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

class WholeGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    // As the program starts: no screen area saved (a dialog an earlier test
    // stopped may still hold one), and only TARN.HIS changes the set side.
    SaveBuffer.reset();
    SetSide = false;
    std::filesystem::copy_file(TARN_IMG_FILE, "TARN.IMG");
  }
  void TearDown() override { screen_reading::SaveScreenIfFailed(); }
  // The program's start, up to the first picture of the main screen.
  static void Start() {
    DetectMouse();
    InitGame();
    DrawMainScreen();
  }
  // The program's end after the loop.
  static void Finish() {
    SaveHighScoreFile();
    MouseHide();
    EndGraphics();
  }
  TempDir dir_;
};
