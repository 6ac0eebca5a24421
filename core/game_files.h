// The game's two files at the start and the end, and what the player is told
// about them: the store reads and writes the bytes, these show its outcome.
#pragma once

// Reads TARN.HIS (which may replace the settings); a file that is missing or
// not whole gets a timed notice that the main screen, drawn next, covers.
void LoadHighScoreFile();
// Writes TARN.HIS after "Bitte warten:", or says that it cannot be written;
// never stops the program.
void SaveHighScoreFile();
// Reads TARN.IMG; ends the program through FatalError when it cannot.
void LoadSymbolImages();
