#include "screen/help_pages.h"

#include "platform/palette.h"
#include "rules/game_state.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/raster.h"
#include "screen/button_ids.h"
#include "screen/main_screen.h"
#include "screen/scheme_view.h"
#include "screen/task_display.h"
#include "ui/buttons.h"
#include "ui/layout.h"
#include "ui/mouse.h"
#include "util/format.h"

namespace {

// Each page's lines as they stand on the screen, hyphenated by hand. The
// sizes are checked below, so a line lost or added shows at once. A page over
// the task holds 14 lines, one over the scheme 23: one more would stand next
// to the buttons below.

// Page 1, over the scheme: the puzzle, the gauges, the clock and the levels.
constexpr std::string_view Page1[] = {
    "Tarnzahl ist ein Rechenrätsel, wie",
    "Sie es aus Zeitschriften kennen:",
    "Jede Ziffer ist durch ein Symbol",
    "ersetzt, gleiche Symbole bedeuten",
    "gleiche Ziffern. Gelöst ist die",
    "Aufgabe links, wenn alle Rechnungen",
    "waagerecht und senkrecht stimmen.",
    "",
    "\"Prozent gelöst\" ist der Anteil der",
    "Stellen, die eine Ziffer zeigen, ob",
    "richtig oder falsch. Die \"Punkte\"",
    "beginnen bei 9999; bei 0 geht es",
    "ohne Abzug weiter. Der Balken",
    "\"Sekunden\" reicht bis 300. Die Uhr",
    "steht, solange eine Hilfe, eine",
    "Frage oder die Pause offen ist.",
    "",
    "Alle zwei Sekunden gehen Punkte ab:",
    "\"Leicht\" 30 bis 32, \"Normal\" 20 bis",
    "22, \"Schwer\" 10 bis 12, dafür mit",
    "schwereren Aufgaben. Ein Klick auf",
    "das Level oben rechts wechselt es",
    "ab der nächsten Aufgabe.",
};

// Page 2, over the task: the scheme's rows, their signs and setting a digit.
constexpr std::string_view Page2[] = {
    "Rechts steht das Lösungsschema:",
    "eine Zeile für jedes der zehn Sym-",
    "bole, eine Spalte für jede Ziffer.",
    "Symbole, die in der Aufgabe nicht",
    "vorkommen, brauchen keine Ziffer.",
    "Hinter dem Symbol steht \":\", bis es",
    "eine Ziffer hat, dann \"=\".",
    "",
    "Ein Klick mit der RECHTEN Maustaste",
    "auf eine Ziffer gibt sie dem Symbol",
    "vor der Zeile. Die Ziffer erscheint",
    "dann überall in der Aufgabe, wo das",
    "Symbol stand, und wird in allen an-",
    "deren Zeilen gestrichen.",
};

// Page 3, over the task: striking a digit, swapping the buttons, the verdict
// and the name entry.
constexpr std::string_view Page3[] = {
    "Ein Klick mit der LINKEN Maustaste",
    "streicht eine Ziffer, die Sie für",
    "das Symbol ausschließen; bleibt nur",
    "eine übrig, wird sie gesetzt. Unter",
    "\"Optionen\" tauschen Sie die Tasten.",
    "",
    "Hat jedes Symbol der Aufgabe eine",
    "Ziffer, wird bewertet. Ist alles",
    "richtig, kommen Sie mit den Punkten",
    "vielleicht in die Top Ten. Tippen",
    "überschreibt dort den letzten Namen",
    "(seine ersten 10 Zeichen); Einfg",
    "fügt ein, Strg+Ende leert das Feld,",
    "Esc lässt den Platz ohne Namen.",
};

// Page 4, over the scheme: the hints, renewing a row, and the task commands.
constexpr std::string_view Page4[] = {
    "Tarnzahl hilft Ihnen gegen Punkte:",
    "\"Sym. verraten\" nennt die Ziffer",
    "eines Symbols, \"Zif. verraten\" das",
    "Symbol einer Ziffer, für je 1000",
    "Punkte. \"Ja / Nein\" sagt für 200,",
    "ob ein Symbol für eine Ziffer steht",
    "(\"=\") oder nicht (\"<>\"). Ein \"=\"",
    "wird gleich eingesetzt, wenn das",
    "Schema es zulässt; \"<>\" streicht",
    "nichts.",
    "",
    "Ein Klick auf das SYMBOL vor einer",
    "Zeile, stets mit der LINKEN Taste,",
    "nimmt darin für 500 Punkte alles",
    "zurück. \"Prozent gelöst\" sinkt erst",
    "beim nächsten Setzen.",
    "",
    "\"Neue Aufgabe\" beginnt eine neue,",
    "\"Noch einmal\" dieselbe von vorn,",
    "ohne Punkte (nicht nach dem Lösen).",
    "\"Auflösung\" zeigt die Lösung, die",
    "Punkte verfallen. \"Pause\" und die",
    "Titelleiste verdecken die Aufgabe.",
};

// Page 5, over the scheme: the keyboard.
constexpr std::string_view Page5[] = {
    "TASTATUR - alles geht ohne Maus:",
    "F1 oder H  Hilfe   Esc  Ende",
    "N  Neue Aufgabe    W  Noch einmal",
    "A  Auflösung       P  Pause",
    "T  Titelleiste     L  Level",
    "O  Optionen        S  Sym. verraten",
    "Z  Zif. verraten   J  Ja / Nein",
    "C  eine Aufgabe nach ihrem Code",
    "Alt+Enter  Vollbild oder Fenster",
    "",
    "Im Schema führen Pfeiltasten, Pos1,",
    "Ende, Bild auf und ab einen Rahmen.",
    "Leertaste/Enter setzt, Entf/Rück-",
    "taste streicht, 0 bis 9 setzt diese",
    "Ziffer, E erneuert die Zeile.",
    "",
    "Fragen: J oder Enter = Ja, N oder",
    "Esc = Nein. OK, Weiter: Enter oder",
    "Leertaste; Abbrechen, Zurück: Esc.",
    "Pfeiltasten und Enter wählen aus.",
    "Optionen: S Sound, T Taste, W Sym-",
    "bole, F Farbe, H HighScore (darin",
    "L löschen). Pause: jede Taste.",
};

static_assert(std::size(Page1) == 23 && std::size(Page2) == 14 && std::size(Page3) == 14 &&
              std::size(Page4) == 23 && std::size(Page5) == 23);

constexpr std::array<std::string_view, HelpLineCount> JoinPages() {
  std::array<std::string_view, HelpLineCount> lines{};
  auto next = lines.begin();
  next = std::copy(std::begin(Page1), std::end(Page1), next);
  next = std::copy(std::begin(Page2), std::end(Page2), next);
  next = std::copy(std::begin(Page3), std::end(Page3), next);
  next = std::copy(std::begin(Page4), std::end(Page4), next);
  std::copy(std::begin(Page5), std::end(Page5), next);
  return lines;
}

struct HelpPage {
  uint8_t FirstLine;
  uint8_t LineCount;
  ScreenRect Box;  // exactly the panel the page covers
  int16_t FirstY;  // y of the page's first line
};

constexpr HelpPage Pages[HelpPageCount] = {
    {0, 23, SchemePanel, 90},
    {23, 14, TaskPanel, 195},
    {37, 14, TaskPanel, 195},
    {51, 23, SchemePanel, 90},
    {74, 23, SchemePanel, 90},
};

}  // namespace

const std::array<std::string_view, HelpLineCount> HelpLines = JoinPages();

void ShowHelp() {
  bool cancelled = false;
  for (int p = 1; p <= HelpPageCount && !cancelled; ++p) {
    const HelpPage& page = Pages[p - 1];
    const bool last = p == HelpPageCount;
    const int16_t x1 = page.Box.X1, y1 = page.Box.Y1, x2 = page.Box.X2, y2 = page.Box.Y2;

    MouseWindow(page.Box);
    ShowButton(0, page.Box, "");
    std::string title = "H I L F E   ( Seite " + IntToText(p).str() + " von " + IntToText(HelpPageCount).str() + " )";
    ShowPanel(0, Offset(x1, 10), Offset(y1, 10), Offset(x2, -10), Offset(y1, 30), title, Colour::White);

    // Left-aligned, each line centred on its y; the centred setting comes back after.
    SetTextJustify(LeftText, CenterText);
    for (int k = 0; k < page.LineCount; ++k) {
      std::string_view line = HelpLines[static_cast<size_t>(page.FirstLine + k)];
      if (!line.empty()) WriteText(Offset(x1, 10), Offset(page.FirstY, 12 * k), Cp437(line), Colour::Black);
    }
    SetTextJustify(CenterText, CenterText);

    if (last) {
      ShowButton(HelpButton::Next, Offset(x1, 10), Offset(y2, -30), Offset(x2, -10), Offset(y2, -10), "OK");
    } else {
      ShowButton(HelpButton::Next, Offset(x1, 10), Offset(y2, -30), Offset(x1, 140), Offset(y2, -10), "Weiter ...");
      ShowButton(HelpButton::Cancel, Offset(x2, -140), Offset(y2, -30), Offset(x2, -10), Offset(y2, -10),
                 "Abbrechen...");
    }
    MouseMoveTo(Offset(x1, 50), Offset(y2, -20));
    ScreenChanged();

    // Keys typed before the help opened do not count; typed on a page, they
    // may already count for the next.
    if (p == 1) DropTypedKeys();
    const bool chosen = PollUntilChosen([&] {
      cancelled = !last && ButtonChosen(HelpButton::Cancel, {Key::Esc});
      return cancelled || ButtonChosen(HelpButton::Next, {Key::Enter, Key::Space, Key::Right, Key::PageDown}) ||
             (last && KeyTaken(Key::Esc));
    });
    // A closed window leaves the help as "Abbrechen..." does.
    if (!chosen) cancelled = true;

    // A page that the next one covers at once leaves its panel to the last.
    if (!last && !cancelled && Pages[p].Box.X1 == page.Box.X1) continue;
    if (page.Box.Y1 == SchemePanel.Y1) {
      // Before the first task the scheme panel holds the title picture, not
      // an empty scheme: it comes back as it was.
      if (GameState == NoTask) {
        DrawTitlePicture();
        DrawTask();
        ScreenChanged();
      } else {
        DrawScheme();
      }
    } else {
      DrawTask();
    }
  }
  MouseWindow(WholeScreen);
  ScreenChanged();
}
