// The game as the program's start-up leaves it, for tests that begin there:
// the bench fresh, the toolkit's settings, and the Game state's start values
// (those that stand when no TARN.HIS is read); and settings away from them,
// for tests that read them back.
#pragma once
#include <gtest/gtest.h>

#include "platform/headless/bench.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "store/high_scores.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

// A fresh bench with graphics started, the cursor shown, text centred, no
// screen area saved (a dialog an earlier test stopped may still hold one).
inline void AsAfterStartUp() {
  bench::Reset();
  SaveBuffer.reset();
  SetTextJustify(CenterText, CenterText);
  FaceColor = 7;
  SoundOn = true;
  MouseShow();
}

// The settings and the progress before the first task; empty Top Ten lists.
inline void StartValues() {
  ResetToStartValues();
  for (auto& list : HighScoreLists) list.fill(ScoreRecord{});
  SettingsRecord = ScoreRecord{};
}

// Every setting away from its start value: Schwer, the left button sets,
// the first symbol set, sound off, yellow, and the name given.
inline PlayerSettings EverySettingChanged(const char* name) { return {Schwer, true, 0, false, 14, name}; }

// The settings in force are `want`, the two buttons as its side gives them
// (with SetSide the left one sets and the right one strikes).
inline void ExpectSettings(const PlayerSettings& want) {
  EXPECT_EQ(Level, want.Level);
  EXPECT_EQ(SetSide, want.SetSide);
  EXPECT_EQ(SetButton, want.SetSide ? 1 : 2);
  EXPECT_EQ(StrikeButton, want.SetSide ? 2 : 1);
  EXPECT_EQ(SymbolSet, want.SymbolSet);
  EXPECT_EQ(SoundOn, want.SoundOn);
  EXPECT_EQ(BackgroundColor, want.BackgroundColor);
  EXPECT_EQ(LastName.str(), want.LastName.str());
}
