#include "core/game_files.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "rules/game_state.h"
#include "store/high_scores.h"
#include "store/symbol_images.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/layout.h"

namespace {

void Notice(std::string_view line1, std::string_view line2, std::string_view line3, bool saveUnder,
            uint16_t ms) {
  MessageBox(DialogBox, line1, line2, line3, saveUnder, ms, "");
}

}  // namespace

void LoadHighScoreFile() {
  // The name comes from a whole file alone.
  LastName = "";
  switch (ReadHighScoreFile()) {
    case HighScoreRead::Whole: ApplySettings(SettingsOf(SettingsRecord, CurrentSettings())); break;
    case HighScoreRead::NotFound:
      Notice("HINWEIS:", "Datei TARN.HIS nicht gefunden. ", "Defaultwerte gesetzt ...", false, 3000);
      break;
    case HighScoreRead::Invalid:
      Notice("HINWEIS:", Cp437("Ungültige Datei TARN.HIS"), "Defaultwerte gesetzt ...", false, 3000);
      break;
  }
}

void SaveHighScoreFile() {
  // The player is told to wait only for a save that can succeed.
  bool ok = HighScoreFileWritable();
  if (ok) {
    Notice("Bitte warten:", "Schreibe HighScore-Datei", "TARN.HIS", true, 2000);
    ok = WriteHighScoreFile();
  }
  if (!ok) Notice("HINWEIS:", "HighScore-Datei TARN.HIS", "kann nicht geschrieben werden... ", true, 4000);
}

void LoadSymbolImages() {
  switch (ReadSymbolImages()) {
    case SymbolImagesRead::Whole: break;
    case SymbolImagesRead::NotFound: FatalError("TARN.IMG nicht gefunden. " + std::string(Title) + " beendet...");
    case SymbolImagesRead::TooShort:
      FatalError("Fehler beim Lesen von TARN.IMG. " + std::string(Title) + " beendet...");
  }
}
