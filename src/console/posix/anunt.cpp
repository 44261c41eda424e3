// The notice that the other computer's player is to type.
#include "anunt.h"

#include <cstring>

#include "cursor.h"
#include "iesire.h"
#include "stari.h"

namespace {

bool aratat = false;
std::size_t celule = 0; // the cells it takes after the prompt

} // namespace

/*
 * The notice shows only where it fits on the cursor's row without reaching
 * its last column, so the cursor steps back over it on that row in every
 * terminal: the long form, else the short one, else none; the cursor is
 * hidden in any case.
 */
void anunt_aratat(const char *lung, const char *scurt) {
  if (aratat || activ == 0) {
    return;
  }
  const char *text = lung;
  celule = std::strlen(lung);
  if (cursor_ramas() <= static_cast<int>(celule)) {
    text = scurt;
    celule = std::strlen(scurt);
  }
  if (cursor_ramas() <= static_cast<int>(celule)) {
    celule = 0;
  }
  aratat = true;
  aratare("\x1b[?25l", 6);
  aratare(text, celule);
}

/* Back over the notice on its row, the row cleared from there, the cursor shown. */
void anunt_sters() {
  if (!aratat) {
    return;
  }
  aratat = false;
  for (std::size_t i = 0; i < celule; i++) {
    aratare("\b", 1);
  }
  if (celule > 0) {
    aratare("\x1b[K", 3);
  }
  aratare("\x1b[?25h", 6);
}

void anunt_uitat() {
  if (aratat) {
    aratat = false;
    aratare("\x1b[?25h", 6);
  }
}
