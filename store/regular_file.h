// Opening one of the game's files for reading without ever waiting on it.
#pragma once

// Opens name for reading only when it is a regular file: a FIFO or a device
// of that name could hold the game up, so the open itself does not block and
// anything else is closed again. The descriptor reads as a plain blocking one;
// -1 when there is no such file.
int OpenRegularFile(const char* name);
