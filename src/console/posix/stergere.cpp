// Erasing the end of a typed line: within the cursor's row, back over the
// cells; else to the start of the row, up, right to where the line is to
// end, and all after it erased.
#include "stergere.h"

#include "terminal.h"

#include "caractere.h"
#include "sgr.h"

namespace {

/* Erases `celule` cells before the cursor, within its row. */
void inapoi(const Afisaj &a, int celule) {
  char buf[192];
  while (celule > 0) {
    std::size_t n = 0;
    for (; celule > 0 && n + 3 <= sizeof buf; celule--) {
      buf[n++] = '\b';
      buf[n++] = ' ';
      buf[n++] = '\b';
    }
    a.aratare(buf, n);
  }
}

} // namespace

Loc loc_text(const char *text, std::size_t n, Loc inceput, int coloane) {
  Loc l = inceput;
  std::size_t i = 0;
  while (i < n) {
    char buf[4];
    std::size_t m = 0;
    int w = 0;
    i += forma_urmatoare(text + i, n - i, buf, m, w);
    if (static_cast<unsigned char>(buf[0]) < 0x80) {
      for (std::size_t k = 0; k < m; k++) {
        loc_scris(l, 1, coloane, terminal.cursor.lat_ramane);
      }
    } else {
      loc_scris(l, w, coloane, terminal.cursor.lat_ramane);
    }
  }
  return l;
}

bool stergere_pana_la(const Afisaj &a, const char *text, std::size_t n, Loc inceput) {
  Loc acum{};
  int rand_ecran = 0;
  int coloane = 0;
  a.unde(acum, rand_ecran, coloane);
  Loc tinta = loc_text(text, n, inceput, coloane);
  if (tinta.margine) {
    // The next character goes on the next row: the cursor waits there.
    tinta = Loc{tinta.rand + 1, 0, false};
  }
  if (!acum.margine && acum.rand == tinta.rand && acum.coloana >= tinta.coloana) {
    inapoi(a, acum.coloana - tinta.coloana);
    return true;
  }
  const long long sus = acum.rand - tinta.rand;
  const bool vazut = sus <= rand_ecran;
  char buf[64];
  std::size_t k = 0;
  buf[k++] = '\r';
  if (!vazut) {
    k += rand_ecran > 0 ? miscare(buf + k, rand_ecran, 'A') : 0;
  } else {
    k += sus > 0 ? miscare(buf + k, sus, 'A') : 0;
    k += tinta.coloana > 0 ? miscare(buf + k, tinta.coloana, 'C') : 0;
  }
  a.aratare(buf, k);
  stergere_jos(a);
  return vazut;
}

void stergere_jos(const Afisaj &a) {
  if (!terminal.pictura) {
    a.aratare("\x1b[J", 3);
    return;
  }
  Loc acum{};
  int rand_ecran = 0;
  int coloane = 0;
  a.unde(acum, rand_ecran, coloane);
  const int sub = terminal.cursor.randuri - 1 - rand_ecran;
  const int coloana = acum.margine ? coloane - 1 : acum.coloana;
  // The last blank leaves the cursor in the last cell, scrolling nothing.
  blancuri(static_cast<long>(sub + 1) * coloane - coloana, a.aratare);
  char buf[32];
  std::size_t k = 0;
  k += sub > 0 ? miscare(buf + k, sub, 'A') : 0;
  buf[k++] = '\r';
  k += coloana > 0 ? miscare(buf + k, coloana, 'C') : 0;
  a.aratare(buf, k);
}
