#include "rules/game_state.h"

Difficulty Level = Leicht;
bool SetSide = false;
uint8_t SetButton = 2;
uint8_t StrikeButton = 1;
uint8_t SymbolSet = 3;
uint8_t BackgroundColor = 1;
ShortString<10> LastName;
bool SoundOn = false;
uint8_t FaceColor = 0;

// Before the first task the grid holds no digit, so every digit counts as unused.
std::array<int16_t, 10> Grid{};
std::array<ShortString<4>, 10> GridText = {"    ", "    ", "    ", "    ", "    ",
                                           "    ", "    ", "    ", "    ", "    "};
ShortString<10> SymbolDigits = "0123456789";
ShortString<10> UnusedDigits = "0123456789";
uint8_t SymbolCount = 0;
Difficulty TaskLevel = Leicht;

TaskPhase GameState = NoTask;
std::array<ShortString<10>, 10> SchemeRow = {
    "0123456789", "0123456789", "0123456789", "0123456789", "0123456789",
    "0123456789", "0123456789", "0123456789", "0123456789", "0123456789"};
ShortString<10> Assignment = "..........";
uint8_t LastPercent = 0;

int16_t Points = 0;
int16_t Seconds = 0;
uint8_t TickCost = 30;  // the cost of the default level; set anew at every task start
bool ScoringActive = true;
int32_t NextTick = 0;

bool QuitRequested = false;

void ResetToStartValues() {
  Level = Leicht;
  SetSide = false;
  SetButton = 2;
  StrikeButton = 1;
  SymbolSet = 3;
  SoundOn = true;
  BackgroundColor = 1;  // blue
  FaceColor = 7;        // light grey
  LastName = "";
  GameState = NoTask;
  ScoringActive = true;
  QuitRequested = false;
  Points = 0;
  Seconds = 0;
  LastPercent = 0;
  for (auto& t : GridText) t = "    ";
  Assignment = "..........";
  for (auto& row : SchemeRow) row = "0123456789";
}

PlayerSettings CurrentSettings() { return {Level, SetSide, SymbolSet, SoundOn, BackgroundColor, LastName}; }

void ApplySettings(const PlayerSettings& settings) {
  Level = settings.Level;
  SetSide = settings.SetSide;
  if (SetSide) {
    SetButton = 1;
    StrikeButton = 2;
  }
  SymbolSet = settings.SymbolSet;
  SoundOn = settings.SoundOn;
  BackgroundColor = settings.BackgroundColor;
  LastName = settings.LastName;
}
