// The terminal's input: read only once the wait has seen it, on a file
// description that never blocks, and cleared of click reports byte by
// byte as it comes, so that a report cut by the reads never shows.
#include "tastatura.h"
#include "terminal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "../../retea/ceas.h"
#include "clic.h"
#include "culori.h"
#include "cursor.h"
#include "descriptor.h"
#include "iesire.h"
#include "moduri.h"

namespace {

// Room a read is made for at the least: below it, what is taken is moved
// to the front first, and the terminal is not read until the game takes
// some.
const std::size_t loc_citire = CLIC_OCTETI_MAX + 8;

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
  Taste &ts = terminal.taste;
  const Apasare a{c, ceas_ms()};
  const bool da = clic_dublu(ts.ultima_apasare, a);
  ts.ultima_apasare = a;
  return da;
}

/*
 * A left press on cell k: the terminal is asked where its cursor is, and
 * the cell waits for the answer.
 */
void clic_pe_casuta(int k) {
  Taste &ts = terminal.taste;
  ts.lat_intrebat = false; // one question at a time: the click's
  cerere_pozitie();
  ts.casuta_asteptata = k;
  cursor_ecran(ts.rand_intrebat, ts.coloana_intrebata);
  ts.scrise_intrebat = cursor_scrise();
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
  Taste &ts = terminal.taste;
  if (ts.lat_intrebat) {
    ts.lat_intrebat = false;
    if (cursor_scrise() == ts.scrise_lat) {
      cursor_lat(p.rand - 1, p.coloana - 1);
    }
    return;
  }
  const int k = ts.casuta_asteptata;
  ts.casuta_asteptata = 0;
  if (k == 0) {
    return; // not asked for, or the click given up
  }
  if (p.rand - 1 == ts.rand_intrebat && p.coloana - 1 == ts.coloana_intrebata) {
    if (cu_clic && ts.inceput == ts.sfarsit) {
      ts.tastat[ts.sfarsit++] = static_cast<char>('0' + k);
      ts.tastat[ts.sfarsit++] = '\n';
    }
  } else if (cursor_scrise() == ts.scrise_intrebat) {
    cursor_reluat(p.rand - 1, p.coloana - 1);
  }
}

} // namespace

bool tastatura_urmarita() {
  Taste &ts = terminal.taste;
  return !ts.incheiat && ts.sfarsit - ts.inceput + loc_citire < sizeof ts.tastat;
}

/* What is read is taken through the click decoder into the typed bytes. */
bool tastatura_preluare(bool cu_clic) {
  Taste &ts = terminal.taste;
  if (ts.inceput == ts.sfarsit) {
    ts.inceput = ts.sfarsit = 0;
  } else if (sizeof ts.tastat - ts.sfarsit < loc_citire) {
    std::memmove(ts.tastat, ts.tastat + ts.inceput, ts.sfarsit - ts.inceput);
    ts.sfarsit -= ts.inceput;
    ts.inceput = 0;
  }
  cu_clic = cu_clic && ts.inceput == ts.sfarsit;
  char citit[sizeof ts.tastat];
  const std::size_t loc = sizeof ts.tastat - ts.sfarsit;
  // Each byte read may come out with the bytes held back before it.
  const ssize_t n =
      read(terminal_citire(), citit, loc > CLIC_OCTETI_MAX ? loc - CLIC_OCTETI_MAX : 0);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    ts.sfarsit += clic_eliberare(ts.tastat + ts.sfarsit);
    ts.incheiat = true;
    ts.eroare = n < 0 || inchis(terminal_citire());
    return false;
  }
  if (n < 0) {
    return true; // nothing yet
  }
  if (!moduri_pastrate()) {
    // Not the terminal: no clicks come, the bytes are taken as they are.
    for (ssize_t i = 0; i < n; i++) {
      ts.tastat[ts.sfarsit++] = citit[i];
    }
    return true;
  }
  culori_termen(ceas_ms());
  for (ssize_t i = 0; i < n; i++) {
    Clic c{};
    bool gata = false;
    const std::size_t tastate =
        clic_octet(static_cast<unsigned char>(citit[i]), ts.tastat + ts.sfarsit, c, gata);
    ts.sfarsit += tastate;
    if (tastate > 0) {
      ts.casuta_asteptata = 0; // typed after a click: the click is given up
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
        gata && cu_clic && ts.inceput == ts.sfarsit && tabla_rand(sus) ? clic_casuta(c, sus) : 0;
    if (k > 0 && !dublu(c)) {
      clic_pe_casuta(k);
    }
  }
  return true;
}

bool tastatura_eroare() {
  Taste &ts = terminal.taste;
  return ts.eroare;
}

bool tastatura_tinut() {
  return clic_inceput();
}

void tastatura_eliberare() {
  Taste &ts = terminal.taste;
  if (ts.inceput == ts.sfarsit) {
    ts.inceput = ts.sfarsit = 0;
  }
  if (sizeof ts.tastat - ts.sfarsit >= CLIC_TINUT_MAX) {
    ts.sfarsit += clic_eliberare(ts.tastat + ts.sfarsit);
  }
}

bool tastatura_are() {
  Taste &ts = terminal.taste;
  return ts.inceput < ts.sfarsit;
}

unsigned char tastatura_urmator() {
  Taste &ts = terminal.taste;
  return static_cast<unsigned char>(ts.tastat[ts.inceput++]);
}

/*
 * A wide character was just carried whole onto the next row, where some
 * terminals keep it on its own row instead: the terminal is asked where
 * its cursor is, unless a click waits for its own answer.
 */
void tastatura_intrebare_lat() {
  Taste &ts = terminal.taste;
  if (!terminal.cursor.lat_de_intrebat || ts.lat_intrebat || ts.casuta_asteptata != 0) {
    return;
  }
  terminal.cursor.lat_de_intrebat = false;
  cerere_pozitie();
  ts.lat_intrebat = true;
  ts.scrise_lat = cursor_scrise();
}
