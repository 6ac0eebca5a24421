#include "screen/help_pages.h"

#include "core/game_state.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "mouse/mouse.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/main_screen.h"
#include "screen/pause.h"
#include "ui/buttons.h"
#include "util/format.h"

namespace {

// Each page's lines as they stand on the screen, hyphenated by hand. The
// sizes are checked below, so a line lost or added shows at once.

// Page 1, over the scheme: the puzzle itself and the left half of the screen.
constexpr std::string_view Page1[] = {
    "Tarnzahl ist eines jener Rechen-",
    "rätsel, die Sie aus vielen Zeit-",
    "schriften kennen: Jede Ziffer ist",
    "durch ein Symbol verschlüsselt,",
    "gleiche Symbole bedeuten gleiche",
    "Ziffern. Gelöst ist die Aufgabe,",
    "wenn alle Additionen waagerecht",
    "und alle Subtraktionen senkrecht",
    "aufgehen.",
    "",
    "Links oben zeigen drei Balken die",
    "Punkte, die bisher verbrauchte Zeit",
    "und den schon gelösten Anteil in",
    "Prozent. Die Punkte schwinden, je",
    "länger Sie rechnen. Wer richtig",
    "löst und noch Punkte übrig hat,",
    "kommt mit ihnen in die Top Ten",
    "seines Levels.",
    "",
    "Darunter steht die verschlüsselte",
    "Aufgabe. Die Ziffern, die Sie im",
    "Schema setzen, treten dort nach und",
    "nach an die Stelle ihrer Symbole.",
};

// Page 2, over the task: the scheme and setting a digit.
constexpr std::string_view Page2[] = {
    "Rechts steht das Lösungsschema.",
    "Hier halten Sie fest, was Sie über",
    "die Symbole schon herausgefunden",
    "haben: Jede Zeile gehört zu dem",
    "Symbol vor ihr, jede Spalte zu",
    "einer Ziffer von 0 bis 9.",
    "",
    "Ein Klick mit der RECHTEN Maustaste",
    "auf eine Ziffer ordnet sie dem Sym-",
    "bol vor dieser Zeile zu. Die Ziffer",
    "ersetzt dann das Symbol überall in",
    "der Aufgabe und verschwindet aus",
    "allen anderen Zeilen des Schemas,",
    "denn zu einem zweiten Symbol kann",
    "sie nicht mehr gehören.",
};

// Page 3, over the task: striking a digit, and where the buttons are swapped.
constexpr std::string_view Page3[] = {
    "Ein Klick mit der LINKEN Maustaste",
    "auf eine Ziffer streicht sie aus",
    "der Zeile. Das tun Sie, wenn die",
    "Ziffer zu diesem Symbol sicher",
    "nicht gehört. So behalten Sie im",
    "Blick, welche Ziffern für jedes",
    "Symbol noch in Frage kommen.",
    "",
    "Hinweis: LINKS (streichen) und",
    "RECHTS (setzen) gelten für die vor-",
    "eingestellte Belegung der Maus-",
    "tasten. Unter OPTIONEN lassen sich",
    "die beiden Tasten vertauschen; die",
    "Zeile unter dem Schema zeigt stets,",
    "welche Taste gerade setzt.",
};

// Page 4, over the scheme: the four kinds of help and what they cost.
constexpr std::string_view Page4[] = {
    "Tarnzahl bietet vier Hilfen an, und",
    "jede kostet Punkte:",
    "",
    "SYM. VERRATEN nennt die Ziffer",
    "eines Symbols, ZIF. VERRATEN das",
    "Symbol einer Ziffer, für je 1000",
    "Punkte.",
    "",
    "JA / NEIN verrät für 200 Punkte, ob",
    "eine vermutete Zuordnung von Sym-",
    "bol und Ziffer stimmt.",
    "",
    "Ein Klick auf das SYMBOL vor einer",
    "Zeile des Schemas nimmt für 500",
    "Punkte alles Setzen und Streichen",
    "in dieser Zeile zurück; eine dort",
    "gesetzte Ziffer macht in der Auf-",
    "gabe wieder ihrem Symbol Platz. So",
    "lässt sich das ganze Schema Zeile",
    "für Zeile wiederherstellen.",
    "",
    "Viel Spaß beim Knobeln!",
};

static_assert(std::size(Page1) == 23 && std::size(Page2) == 15 && std::size(Page3) == 15 &&
              std::size(Page4) == 22);

constexpr std::array<std::string_view, 75> JoinPages() {
  std::array<std::string_view, 75> lines{};
  auto next = lines.begin();
  next = std::copy(std::begin(Page1), std::end(Page1), next);
  next = std::copy(std::begin(Page2), std::end(Page2), next);
  next = std::copy(std::begin(Page3), std::end(Page3), next);
  std::copy(std::begin(Page4), std::end(Page4), next);
  return lines;
}

struct HelpPage {
  uint8_t FirstLine;
  uint8_t LineCount;
  int16_t X1, Y1, X2, Y2;  // exactly the panel the page covers
  int16_t FirstY;          // y of the page's first line
};

constexpr HelpPage Pages[4] = {
    {0, 23, 325, SchemeTop, 630, SchemeTop + 355, 90},
    {23, 15, 10, TaskTop, 315, TaskTop + 245, 195},
    {38, 15, 10, TaskTop, 315, TaskTop + 245, 195},
    {53, 22, 325, SchemeTop, 630, SchemeTop + 355, 90},
};

constexpr int16_t At(int value) { return static_cast<int16_t>(value); }

}  // namespace

const std::array<std::string_view, 75> HelpLines = JoinPages();

void ShowHelp() {
  bool cancelled = false;
  for (int p = 1; p <= 4 && !cancelled; ++p) {
    const HelpPage& page = Pages[p - 1];
    const bool last = p == 4;
    const int x1 = page.X1, y1 = page.Y1, x2 = page.X2, y2 = page.Y2;

    MouseWindow(page.X1, page.Y1, page.X2, page.Y2);
    ShowButton(0, page.X1, page.Y1, page.X2, page.Y2, "");
    std::string title = "H I L F E   ( Seite " + IntToText(p).str() + " von 4 )";
    ShowPanel(0, At(x1 + 10), At(y1 + 10), At(x2 - 10), At(y1 + 30), title, 15);

    // Left-aligned, each line centred on its y; the centred setting comes back after.
    SetTextJustify(LeftText, CenterText);
    for (int k = 0; k < page.LineCount; ++k) {
      std::string_view line = HelpLines[static_cast<size_t>(page.FirstLine + k)];
      if (!line.empty()) WriteText(At(x1 + 10), At(page.FirstY + 12 * k), Cp437(line), 0);
    }
    SetTextJustify(CenterText, CenterText);

    if (last) {
      ShowButton(20, At(x1 + 10), At(y2 - 30), At(x2 - 10), At(y2 - 10), "OK");
    } else {
      ShowButton(20, At(x1 + 10), At(y2 - 30), At(x1 + 140), At(y2 - 10), "Weiter ...");
      ShowButton(21, At(x2 - 140), At(y2 - 30), At(x2 - 10), At(y2 - 10), "Abbrechen...");
    }
    MouseMoveTo(At(x1 + 50), At(y2 - 20));

    while (true) {
      if (!last && ButtonClicked(21)) {
        cancelled = true;
        break;
      }
      if (ButtonClicked(20)) break;
      // A closed window leaves the help as "Abbrechen..." does.
      if (DeviceQuitRequested()) {
        cancelled = true;
        break;
      }
    }

    // Page 3 covers page 2's panel at once, so page 2 repairs it only when it is the last.
    if (p == 1 || p == 4) {
      // Before the first task the scheme panel holds the title picture, not
      // an empty scheme: it comes back as it was.
      if (GameState == NoTask) {
        PauseScreen(false);
      } else {
        DrawScheme();
      }
    } else if (p == 3 || cancelled) {
      DrawTask();
    }
  }
  MouseWindow(0, 0, 639, 479);
}
