// The folder the game runs in, held for the program's whole life, so that a
// second game started in the same folder can tell that one already runs
// there (and the two never write over each other's TARN.HIS).
#pragma once

// Takes the hold on the current folder (in a folder the player may not
// read, on its TARN.IMG). False only when another program holds it; a
// folder that cannot be held at all (a file system without locks) lets the
// game run.
bool HoldCurrentFolder();
// Lets the folder go before the program's end, for an end that writes
// nothing (a fatal error): a new start need not wait for its message.
void ReleaseFolder();
