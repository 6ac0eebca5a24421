// The game as the program's start-up leaves it, for tests that begin there:
// the bench fresh, the toolkit's settings, and the Game state's start values
// (those that stand when no TARN.HIS is read).
#pragma once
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
