// Sending bytes to the terminal. While the terminal takes nothing (nobody
// reads it, or its output is held), the program waits where a stop, a
// continue and a resize are let in; from a stop until the window is
// painted again, what is pending is dropped: the window is painted again,
// from its record, when the program is back in front.
#include "trimitere.h"

#include <cstring>

#include <poll.h>

#include "descriptor.h"
#include "semnale.h"
#include "terminal.h"

namespace {

/* Whether what is pending is written: not from a stop until the window is painted again. */
bool de_scris() {
  return (terminal.semnale.oprire == 0 && terminal.semnale.continuat == 0) || terminal.predat;
}

/*
 * The terminal takes nothing now: the program waits where a stop, a
 * continue and a resize are let in (the write that follows tells what is
 * wrong). Once a stop came the rest is not written: the loop stops the
 * program at its next turn.
 */
bool asteptare_loc(int fd) {
  const sigset_t in_asteptare = masca_asteptare();
  struct pollfd p {
    fd, POLLOUT, 0
  };
  ppoll(&p, 1, nullptr, &in_asteptare);
  return de_scris();
}

} // namespace

bool trimitere_scriere() {
  IesireTerminal &o = terminal.iesire;
  if (!o.esuat && de_scris()) {
    o.esuat = !scriere_completa(terminal_scriere(), o.tampon, o.plin, asteptare_loc);
  }
  o.plin = 0;
  return !o.esuat;
}

void trimitere(const char *s, std::size_t n) {
  IesireTerminal &o = terminal.iesire;
  while (n > 0) {
    if (o.plin == sizeof o.tampon) {
      trimitere_scriere();
    }
    const std::size_t bucata = sizeof o.tampon - o.plin < n ? sizeof o.tampon - o.plin : n;
    std::memcpy(o.tampon + o.plin, s, bucata);
    o.plin += bucata;
    s += bucata;
    n -= bucata;
  }
}
