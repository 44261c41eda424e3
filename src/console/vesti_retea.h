// What the connection has to tell the player, done alike by either console:
// its passing news (a break, a return, a stranger turned away), which is
// not kept to be said again, then the end, if it came, kept as why the
// game ended.
#pragma once

#include "../retea/retea.h"
#include "mesaj_repetat.h"

// Does what is due on the connection and tells the player through spune,
// a count through numar.
inline void retea_la_zi(void (*spune)(const char *), void (*numar)(const char *)) {
  const Preluare p = RETEA_PRELUARE();
  bool numarata = false;
  for (const char *v = RETEA_VESTE(numarata); v != nullptr; v = RETEA_VESTE(numarata)) {
    (numarata ? numar : spune)(v);
    uitare_mesaj(); // not said again as the game ends: it is not why
  }
  if (p != PRELUARE_DATE) {
    spune(motiv_sfarsit(p));
  }
}
