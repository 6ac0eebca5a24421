// The spine of the game: the start, the command loop over the main screen's
// buttons and the scheme, the task commands and their questions, the end.
#pragma once
#include <cstdint>

struct CodedTask;

// The whole program from the mouse test to the end; returns the exit code.
// With a task's code it starts with that task, or says why the code gives none.
int RunGame(const char* startCode = nullptr);

void InitGame();
// One pass of the command loop.
void CommandStep();
// The scheme's clicks of one pass: a left press in the symbol column renews
// its row, a press of the set or the strike button in the digit area sets or
// strikes; each waits for the release and counts where it was released.
void SchemeClickStep();
// again: the same task once more, without scoring.
void StartTask(bool again);
// A new task of the code's own level; the level button shows it.
void StartCodedTask(const CodedTask& task);
void AskNewTask();
// Asks for a task's code and starts its task (after the question while a task runs).
void AskCodedTask();
void AskRestart();
void AskShowSolution();
void ShowSolution();

// Whether the game clock's next tick is due at the time of day now: unless
// now is next or the second before it, counted round the clock. So ticks go
// on across midnight, after a screen left open for hours, and after the
// clock was set back or forward.
bool TickDue(int32_t now, int32_t next);
