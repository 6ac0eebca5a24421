#include "core/command_loop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game_files.h"
#include "core/kept_task.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/folder_lock.h"
#include "platform/mouse_driver.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "rules/task_code.h"
#include "screen/gauges.h"
#include "screen/help_pages.h"
#include "screen/hint_panel.h"
#include "screen/main_screen.h"
#include "screen/options_menu.h"
#include "screen/pause.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "store/high_scores.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "ui/tones.h"
#include "util/format.h"

namespace {

constexpr int32_t DaySeconds = 86400;

// From the start of the command loop until TARN.HIS has been saved at its
// end, the run holds scores that an end of the program must not lose.
bool RunUnsaved = false;

// The program ends without passing the end of the loop: the display went
// away under the game and its library ends the program. Nothing can be
// drawn any more, but the file can still be written.
// The page's face calls this whenever its tab may be gone next, and the task
// under way is kept for the next start as well.
void SaveOnUnexpectedExit() {
  if (!RunUnsaved) return;
  WriteHighScoreFile();
  KeepTaskForNextStart();
}

bool Ask(std::string_view question) { return Confirm(DialogBox, question); }

void Refuse() { PlaySignal(RefusalSignal); }

// Runs a command that only a running task allows; anything else is refused.
template <typename F>
void WhileRunning(F command) {
  if (GameState == Running) {
    command();
  } else {
    Refuse();
  }
}

// The scheme click of a button, taken where the button is released.
void SchemeClick(uint8_t button, void (*click)(SchemeCell)) {
  while (MouseButtonDown(button) && !DeviceQuitRequested()) {
  }
  // Where the button went up, even when a quick tap left the cursor moving on.
  click(SchemeCellAt(MouseReleaseX(button), MouseReleaseY(button)));
}

// A new task may replace the one that stands: at once, unless it is still running.
bool NewTaskWanted() { return GameState != Running || Ask("Wollen Sie eine neue Aufgabe beginnen?"); }

// Why a code gives no task; the game goes on as it stood.
void TellCodeFault(const TaskCodeReading& reading) {
  const auto lines = TaskCodeFaultText(reading);
  MessageBox(DialogBox, "HINWEIS:", Cp437(lines[0]), Cp437(lines[1]), true, 0, "OK");
}

void StartTaskOf(bool again, const CodedTask* coded) {
  Seconds = 0;
  LastPercent = 0;
  Assignment = "..........";
  for (auto& row : SchemeRow) row = "0123456789";
  TickCost = Level == Leicht ? 30 : Level == Schwer ? 10 : 20;
  if (again) {
    for (int i = 1; i <= 9; ++i) GridText[i] = FormatNumber(Grid[i], 4, 1, false);
    GameState = Running;
    ScoringActive = false;
    Points = 0;
  } else {
    Points = 9999;
    if (coded) {
      SetCodedTask(*coded);
    } else {
      GenerateTask();
      TaskLevel = Level;
    }
    ScoringActive = true;
    DeviceShowTaskCode(TaskCode(CurrentTask()).view());
  }
  DrawTask();
  DrawScheme();
  DrawGauges();
  NextTick = (TimeOfDaySeconds() + 1) % DaySeconds;
}

}  // namespace

bool TickDue(int32_t now, int32_t next) {
  // Between two ticks the clock reads the second of the last tick (next - 1)
  // or the one after it (next). Any other reading is due: two seconds have
  // passed, or many more, or the clock was set back or forward; the tick
  // then sets next from the clock's new reading.
  const int32_t behind = ((next - now) % DaySeconds + DaySeconds) % DaySeconds;
  return behind > 1;
}

void InitGame() {
  if (!MousePresent) FatalError("Maus ist nicht installiert...");
  // Two games in one folder would each write their own TARN.HIS over the
  // other's: the second one does not start.
  if (!HoldCurrentFolder()) FatalError(Cp437("Tarnzahl läuft in diesem Ordner schon. Bitte dort weiterspielen..."));
  StartGraphics();
  MouseReset();
  Randomize();
  ResetToStartValues();
  MouseShow();
  LoadHighScoreFile();
  LoadSymbolImages();
}

void StartTask(bool again) { StartTaskOf(again, nullptr); }

void StartCodedTask(const CodedTask& task) {
  // Played at its own level, into that level's Top Ten, as if the level
  // button had been set to it.
  Level = task.level;
  ShowLevelBar();
  StartTaskOf(false, &task);
}

void AskNewTask() {
  if (NewTaskWanted()) StartTask(false);
}

void AskCodedTask() {
  Text255 typed = AskText(NameEntryBox, "Aufgabencode - Eingabe", "Bitte geben Sie den Code ein:", "", 20);
  // A closed window ends the entry as Esc does: nothing starts on the way out.
  if (typed.view() == CancelMark || DeviceQuitRequested()) return;
  const TaskCodeReading reading = ReadTaskCode(typed.view());
  // An empty field confirmed is a change of mind, as Esc.
  if (reading.fault == TaskCodeFault::Empty) return;
  if (reading.fault != TaskCodeFault::None) {
    TellCodeFault(reading);
  } else if (NewTaskWanted()) {
    StartCodedTask(reading.task);
  }
}

void AskRestart() {
  if (GameState == NoTask || GameState == Solved || GameState == SolutionShown) {
    Refuse();
    return;
  }
  if (GameState == Failed || Ask("Diese Aufgabe noch einmal beginnen?")) StartTask(true);
}

void AskShowSolution() {
  if (GameState == NoTask || GameState == Solved || GameState == SolutionShown) {
    Refuse();
    return;
  }
  if (GameState == Failed || Ask(Cp437("Wollen Sie die Auflösung sehen?"))) {
    GameState = SolutionShown;
    Points = 0;
    UpdatePoints(false, true);
    ShowPercentSolved();
    ShowSolution();
    DrawTask();
    DrawScheme();
  }
}

void ShowSolution() {
  for (int i = 1; i <= 9; ++i) GridText[i] = FormatNumber(Grid[i], 4, 1, false);
  for (uint8_t d = 0; d <= 9; ++d)
    for (int i = 1; i <= 9; ++i)
      for (std::size_t j = 0; j < GridText[i].size(); ++j)
        if (GridText[i][j] == DigitChar(d)) GridText[i][j] = static_cast<char>('A' + d);
  Assignment = SymbolDigits;
  for (uint8_t k = 0; k <= 9; ++k) {
    SchemeRow[k] = "..........";
    char digit = SymbolDigits[k];
    SchemeRow[k][static_cast<std::size_t>(TextToInt(std::string_view(&digit, 1)))] = digit;
  }
}

void SchemeClickStep() {
  // A finger's tap between the cells goes to the nearest cell's hit zone.
  MouseDriverTouchTable(SchemeColX.data(), SchemeColX.size(), SchemeRowY.data(), SchemeRowY.size(), 1, 20, 20);
  // The renew click is always made with the left button.
  if (MousePressedInRect(SchemeColX[10], SchemeRowY[0], Offset(SchemeColX[10], 20), Offset(SchemeRowY[9], 20)))
    SchemeClick(1, RenewRow);
  // The digit area; a quick tap counts where it was pressed, not where the
  // cursor has gone since.
  const auto left = static_cast<uint16_t>(SchemeColX[0]), top = static_cast<uint16_t>(SchemePanel.Y1);
  const auto right = static_cast<uint16_t>(SchemePanel.X2), bottom = static_cast<uint16_t>(SchemePanel.Y2);
  if (MouseButtonPressedInRect(SetButton, left, top, right, bottom)) SchemeClick(SetButton, SchemeSetClick);
  if (MouseButtonPressedInRect(StrikeButton, left, top, right, bottom))
    SchemeClick(StrikeButton, SchemeStrikeClick);
}

void CommandStep() {
  // A closed window (or a signal to end) ends the game as "Ende" does
  // when nothing is at stake: without a question.
  if (DeviceQuitRequested()) {
    QuitRequested = true;
    return;
  }
  if (GameState == Running && TickDue(TimeOfDaySeconds(), NextTick)) ClockTick();
  // Until the second after NextTick nothing here falls due without input.
  if (GameState == Running) ClockDueAt((NextTick + 1) % DaySeconds);

  // Each command by a click or its key: F1 the help, Esc the end, the rest
  // by a letter of its caption.
  NextPassKey();
  if (ButtonChosen(MainButton::NewTask, {'N'})) AskNewTask();
  if (ButtonChosen(MainButton::Restart, {'W'})) AskRestart();
  if (ButtonChosen(MainButton::Help, {Key::F1, 'H'})) {
    ShowHelp();
    ScreenClosed();
  }
  if (ButtonChosen(MainButton::Solution, {'A'})) AskShowSolution();
  if (ButtonChosen(MainButton::LevelBar, {'L'})) CycleLevel();
  if (ButtonChosen(MainButton::Pause, {'P'})) WhileRunning([] { PauseScreen(); });
  if (ButtonChosen(MainButton::Options, {'O'})) OptionsMenu();
  if (ButtonChosen(MainButton::RevealSymbol, {'S'})) WhileRunning([] { HintDialog(HintKind::RevealSymbol); });
  if (ButtonChosen(MainButton::RevealDigit, {'Z'})) WhileRunning([] { HintDialog(HintKind::RevealDigit); });
  if (ButtonChosen(MainButton::CheckGuess, {'J'})) WhileRunning([] { HintDialog(HintKind::CheckGuess); });
  if (ButtonChosen(MainButton::End, {Key::Esc})) {
    if (GameState != Running || Ask("Wollen Sie " + std::string(Title) + " beenden?")) QuitRequested = true;
  }
  if (ButtonChosen(MainButton::TitleBar, {'T'})) PauseScreen();
  // A task by its code has no button: the screen stays as it always was.
  if (KeyTaken('C')) AskCodedTask();
  SchemeKey();
  SchemeClickStep();
  // A task that has ended takes the keyboard cursor's frame off its scheme.
  if (GameState != Running) WipeSchemeCursor();
  if (DeviceQuitRequested()) QuitRequested = true;
}

int RunGame(const char* startCode) {
  DetectMouse();
  InitGame();
  static bool registered = false;
  if (!registered) registered = std::atexit(SaveOnUnexpectedExit) == 0;
  RunUnsaved = true;
  if (!ResumeKeptTask()) DrawMainScreen();
  if (startCode) {
    const TaskCodeReading reading = ReadTaskCode(startCode);
    if (reading.fault == TaskCodeFault::None) {
      // Over a task taken back from the last run only when the player says so.
      if (NewTaskWanted()) StartCodedTask(reading.task);
    } else {
      const auto lines = TaskCodeFaultText(reading);
      std::string told = "tarnzahl: --aufgabe " + std::string(startCode) + ": " + lines[0];
      if (!lines[1].empty()) told += " " + lines[1];
      told += '\n';
      std::fwrite(told.data(), 1, told.size(), stderr);
      TellCodeFault(reading);
    }
  }
  do {
    CommandStep();
  } while (!QuitRequested);
  // Ended from outside (a logout, a closed terminal): the file is written
  // at once, before anything that shows a notice or waits.
  if (DeviceEndSignalled()) {
    WriteHighScoreFile();
  } else {
    SaveHighScoreFile();
  }
  RunUnsaved = false;
  // A task ended with the program is abandoned: no later start takes it back.
  DeviceKeepTask({});
  MouseHide();
  EndGraphics();
  MouseReset();
  return 0;
}
