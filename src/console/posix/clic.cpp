// Clicks on the board's cells. A left press on a cell, at a move prompt
// of this keyboard's player with nothing typed, asks the terminal where
// its cursor is, since other programs may write to it too: when it says
// the cursor is where the console followed it to, the board is where the
// game drew it, and the cell's number and Enter go among the typed bytes,
// as if typed. A second press close by, soon after, is the same gesture.
#include "../../retea/ceas.h"
#include "../../tabla/tabla.h"
#include "terminal.h"

namespace {

/* Whether press c on a cell goes with the one before, as one gesture; it is kept as the last. */
bool dublu(const Raport &c) {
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
void pozitie(const Raport &p, bool cu_clic) {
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

bool clic_stanga(const Raport &c) {
  return !c.pozitie && c.apasat && c.buton == 0;
}

/*
 * A left press on the board: the rows and columns of the board's cells,
 * the bars between them left out, counted from the board's first line.
 */
int clic_casuta(const Raport &c, int sus) {
  if (!clic_stanga(c)) {
    return 0;
  }
  const int r = c.rand - 1 - sus;
  const int k = c.coloana - 1;
  if (r < 0 || r >= LATURA * CASUTA_RANDURI || k < 0 || k >= LATURA * CASUTA_PAS ||
      k % CASUTA_PAS >= CASUTA_COLOANE) {
    return 0;
  }
  return casuta_la(r / CASUTA_RANDURI, k / CASUTA_PAS);
}

bool clic_dublu(const Apasare &inainte, const Apasare &acum) {
  const int dc = acum.c.coloana - inainte.c.coloana;
  const int dr = acum.c.rand - inainte.c.rand;
  return inainte.ms >= 0 && acum.ms - inainte.ms < CLIC_DUBLU_MS && dc >= -1 && dc <= 1 &&
         dr >= -1 && dr <= 1;
}

void clic_primit(const Raport &c, bool cu_clic) {
  if (c.pozitie) {
    pozitie(c, cu_clic);
    return;
  }
  Taste &ts = terminal.taste;
  int sus = 0;
  const int k = cu_clic && ts.inceput == ts.sfarsit && tabla_rand(sus) ? clic_casuta(c, sus) : 0;
  if (k > 0 && !dublu(c)) {
    clic_pe_casuta(k);
  }
}

/*
 * A wide character was just carried whole onto the next row, where some
 * terminals keep it on its own row instead: the terminal is asked where
 * its cursor is, unless a click waits for its own answer.
 */
void intrebare_lat() {
  Taste &ts = terminal.taste;
  if (!terminal.cursor.lat_de_intrebat || ts.lat_intrebat || ts.casuta_asteptata != 0) {
    return;
  }
  terminal.cursor.lat_de_intrebat = false;
  cerere_pozitie();
  ts.lat_intrebat = true;
  ts.scrise_lat = cursor_scrise();
}
