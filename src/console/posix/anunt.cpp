// The notice that the other computer's player is to type.
#include "anunt.h"

#include <cstdio>
#include <cstring>

#include "../../retea/retea.h"

#include "../../limba/limba.h"
#include "caractere.h"
#include "cursor.h"
#include "iesire.h"
#include "terminal.h"

/*
 * The notice shows only where it fits on the cursor's row without reaching
 * its last column, so the cursor steps back over it on that row in every
 * terminal: the long form, else the short one, else none; the cursor is
 * hidden in any case.
 */
void anunt_aratat(const char *lung, const char *scurt) {
  Anunt &an = terminal.anunt;
  if (an.aratat || terminal.semnale.activ == 0) {
    return;
  }
  const char *text = lung;
  an.celule = std::strlen(lung);
  if (cursor_ramas() <= static_cast<int>(an.celule)) {
    text = scurt;
    an.celule = std::strlen(scurt);
  }
  if (cursor_ramas() <= static_cast<int>(an.celule)) {
    an.celule = 0;
  }
  an.aratat = true;
  aratare("\x1b[?25l", 6);
  aratare(text, an.celule);
}

/* Back over the notice on its row, the row cleared from there, the cursor shown. */
void anunt_sters() {
  Anunt &an = terminal.anunt;
  if (!an.aratat) {
    return;
  }
  an.aratat = false;
  for (std::size_t i = 0; i < an.celule; i++) {
    aratare("\b", 1);
  }
  if (an.celule > 0 && terminal.pictura) {
    // A terminal that erases in its own colours: blanks over the notice.
    blancuri(static_cast<long>(an.celule), aratare);
    for (std::size_t i = 0; i < an.celule; i++) {
      aratare("\b", 1);
    }
  } else if (an.celule > 0) {
    aratare("\x1b[K", 3);
  }
  aratare("\x1b[?25h", 6);
}

void anunt_uitat() {
  Anunt &an = terminal.anunt;
  if (an.aratat) {
    an.aratat = false;
    aratare("\x1b[?25h", 6);
  }
}

namespace {

/*
 * Shows the notice `lung` (or `scurt` where the row has no room), in
 * place of another one that shows.
 */
void anunt_schimbat(const char *lung, const char *scurt) {
  if (std::strcmp(lung, terminal.anunt.text) != 0) {
    anunt_sters();
    std::snprintf(terminal.anunt.text, sizeof terminal.anunt.text, "%s", lung);
  }
  anunt_aratat(lung, scurt);
}

} // namespace

/*
 * Player `jucator`, at the other computer, is to type: no prompt here to
 * answer. In a break, the notice says how long the seat is still kept, as
 * it runs. Where the row has no room for it whole, a shorter form names
 * the player alone.
 */
void anunt_retea(int jucator) {
  char lung[sizeof terminal.anunt.text];
  char scurt[sizeof terminal.anunt.text];
  const int ramas = RETEA_RAMAS_S();
  if (ramas >= 0) {
    std::snprintf(lung, sizeof lung,
                  _(" (se asteapta JUCATORUL %d, la celalalt calculator: inca %d s)"), jucator,
                  ramas);
    std::snprintf(scurt, sizeof scurt, _(" (se asteapta JUCATORUL %d: inca %d s)"), jucator, ramas);
  } else {
    std::snprintf(lung, sizeof lung, _(" (se asteapta JUCATORUL %d, la celalalt calculator)"),
                  jucator);
    std::snprintf(scurt, sizeof scurt, _(" (se asteapta JUCATORUL %d)"), jucator);
  }
  anunt_schimbat(lung, scurt);
}

/*
 * In a break, what this player typed last waits for the connection to
 * reach the other side (the answer that ended the game, say): the notice
 * says so, and how long the seat is still kept, as it runs.
 */
void anunt_trimitere() {
  const int ramas = RETEA_RAMAS_S();
  if (ramas < 0) {
    return;
  }
  char lung[sizeof terminal.anunt.text];
  char scurt[sizeof terminal.anunt.text];
  std::snprintf(lung, sizeof lung,
                _(" (se trimite celuilalt calculator cand revine legatura: inca %d s)"), ramas);
  std::snprintf(scurt, sizeof scurt, _(" (se trimite: inca %d s)"), ramas);
  anunt_schimbat(lung, scurt);
}
