// The terminal's input: read only once the wait has seen it, on a file
// description that never blocks, and cleared of click reports byte by
// byte as it comes, so that a report cut by the reads never shows.
#include "tastatura.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "ceas.h"
#include "clic.h"
#include "culori.h"
#include "cursor.h"
#include "descriptor.h"
#include "iesire.h"
#include "moduri.h"

namespace {

// Typed bytes read and not yet taken.
char tastat[4096];
std::size_t inceput = 0;
std::size_t sfarsit = 0;
bool incheiat = false; // the input ended, or cannot be read
bool eroare = false;   // it cannot be read

// Room a read is made for at the least: below it, what is taken is moved
// to the front first, and the terminal is not read until the game takes
// some.
const std::size_t loc_citire = CLIC_OCTETI_MAX + 8;

// A click on a cell waits for the terminal to say where its cursor is:
// the cell it plays, and where the cursor was followed to when it asked.
int casuta_asteptata = 0;
int rand_intrebat = 0;
int coloana_intrebata = 0;
unsigned long long scrise_intrebat = 0;

// The last press on a cell: one gesture is one move.
Apasare ultima_apasare{{}, -1};

/*
 * A terminal that has hung up reads as an empty end, but it is no end of
 * what was typed: the terminal itself is gone (every request to it fails).
 */
bool inchis(int fd) {
  struct termios t {};
  return tcgetattr(fd, &t) != 0 && errno == EIO;
}

/* Whether press c on a cell goes with the one before, as one gesture; it is kept as the last. */
bool dublu(const Clic &c) {
  const Apasare a{c, acum_ms()};
  const bool da = clic_dublu(ultima_apasare, a);
  ultima_apasare = a;
  return da;
}

/*
 * A left press on cell k: the terminal is asked where its cursor is, and
 * the cell waits for the answer.
 */
void clic_pe_casuta(int k) {
  cerere_pozitie();
  casuta_asteptata = k;
  cursor_ecran(rand_intrebat, coloana_intrebata);
  scrise_intrebat = cursor_scrise();
}

/*
 * The terminal says where its cursor is. Where it was followed to, the
 * board is where the game drew it, and the cell waiting plays, if nothing
 * was typed meanwhile. Elsewhere, something else wrote to the terminal:
 * the click plays nothing, and the cursor is followed from what the
 * terminal said, if the game wrote nothing since it asked (else the next
 * click asks again).
 */
void pozitie(const Clic &p, bool cu_clic) {
  const int k = casuta_asteptata;
  casuta_asteptata = 0;
  if (k == 0) {
    return; // not asked for, or the click given up
  }
  if (p.rand - 1 == rand_intrebat && p.coloana - 1 == coloana_intrebata) {
    if (cu_clic && inceput == sfarsit) {
      tastat[sfarsit++] = static_cast<char>('0' + k);
      tastat[sfarsit++] = '\n';
    }
  } else if (cursor_scrise() == scrise_intrebat) {
    cursor_reluat(p.rand - 1, p.coloana - 1);
  }
}

} // namespace

bool tastatura_urmarita() {
  return !incheiat && sfarsit - inceput + loc_citire < sizeof tastat;
}

/* What is read is taken through the click decoder into the typed bytes. */
bool tastatura_preluare(bool cu_clic) {
  if (inceput == sfarsit) {
    inceput = sfarsit = 0;
  } else if (sizeof tastat - sfarsit < loc_citire) {
    std::memmove(tastat, tastat + inceput, sfarsit - inceput);
    sfarsit -= inceput;
    inceput = 0;
  }
  cu_clic = cu_clic && inceput == sfarsit;
  char citit[sizeof tastat];
  const std::size_t loc = sizeof tastat - sfarsit;
  // Each byte read may come out with the bytes held back before it.
  const ssize_t n =
      read(terminal_citire(), citit, loc > CLIC_OCTETI_MAX ? loc - CLIC_OCTETI_MAX : 0);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    sfarsit += clic_eliberare(tastat + sfarsit);
    incheiat = true;
    eroare = n < 0 || inchis(terminal_citire());
    return false;
  }
  if (n < 0) {
    return true; // nothing yet
  }
  if (!moduri_pastrate()) {
    // Not the terminal: no clicks come, the bytes are taken as they are.
    for (ssize_t i = 0; i < n; i++) {
      tastat[sfarsit++] = citit[i];
    }
    return true;
  }
  culori_termen(acum_ms());
  for (ssize_t i = 0; i < n; i++) {
    Clic c{};
    bool gata = false;
    const std::size_t tastate =
        clic_octet(static_cast<unsigned char>(citit[i]), tastat + sfarsit, c, gata);
    sfarsit += tastate;
    if (tastate > 0) {
      casuta_asteptata = 0; // typed after a click: the click is given up
    }
    if (gata && c.pozitie) {
      pozitie(c, cu_clic);
      continue;
    }
    if (gata && c.culoare) {
      culori_raspuns(clic_culoare());
      continue;
    }
    int sus = 0;
    const int k =
        gata && cu_clic && inceput == sfarsit && tabla_rand(sus) ? clic_casuta(c, sus) : 0;
    if (k > 0 && !dublu(c)) {
      clic_pe_casuta(k);
    }
  }
  return true;
}

bool tastatura_eroare() {
  return eroare;
}

bool tastatura_tinut() {
  return clic_inceput();
}

void tastatura_eliberare() {
  if (inceput == sfarsit) {
    inceput = sfarsit = 0;
  }
  if (sizeof tastat - sfarsit >= CLIC_TINUT_MAX) {
    sfarsit += clic_eliberare(tastat + sfarsit);
  }
}

bool tastatura_are() {
  return inceput < sfarsit;
}

unsigned char tastatura_urmator() {
  return static_cast<unsigned char>(tastat[inceput++]);
}
