// The line the player types, edited by the console itself while the game
// reads it: erase a character, a word or the whole line, and show every
// character as it is shown safely (caractere.cpp), once all its bytes are
// in. A key shows when it is taken, and a line typed ahead shows only when
// a prompt reads it, after that prompt. The editor only edits: it is
// handed the keys to edit with and where to show what it changes (an
// Afisaj), and knows nothing else of the terminal. A character is erased
// as it shows: within the cursor's row, back over its cells; else to the
// start of the row, up, right to where the line is to end, and all after
// it erased, never back over a row's end, where terminals differ.
#include "terminal.h"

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

/*
 * The screen, showing `text` from `inceput` and the cursor after it, is
 * made to show only its first n bytes, the cursor after them. False when
 * the row they end on has scrolled above the screen: the cursor is then
 * at the top left, all after it erased.
 */
bool stergere_pana_la(const Afisaj &a, const char *text, std::size_t n, Loc inceput) {
  Loc acum{};
  int rand_ecran = 0;
  int coloane = 0;
  a.unde(acum, rand_ecran, coloane);
  Loc tinta = loc_text(text, n, inceput, coloane, a.lat_ramane());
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
  a.stergere_jos();
  return vazut;
}

/* Shows (or, with `pastrat`, keeps in the record) the characters from de_la to pana_la. */
void aratare_bucata(std::size_t de_la, std::size_t pana_la, bool pastrat) {
  LinieTastata &ln = terminal.linie;
  text_sigur(ln.text + de_la, pana_la - de_la, pastrat ? ln.afisaj->pastrare : ln.afisaj->aratare);
}

/* Nothing of the line shows yet: it will begin where the cursor is. */
void inceput_aici() {
  LinieTastata &ln = terminal.linie;
  if (ln.pe_ecran == 0) {
    int rand_ecran = 0;
    int coloane = 0;
    ln.afisaj->unde(ln.inceput, rand_ecran, coloane);
  }
}

/* Shows what of the line is complete and not yet shown. */
void aratare_complete() {
  LinieTastata &ln = terminal.linie;
  std::size_t pana_la = ln.lungime_aratata;
  while (pana_la < ln.lungime) {
    long cod = 0;
    const std::size_t len = caracter(reinterpret_cast<const unsigned char *>(ln.text + pana_la),
                                     ln.lungime - pana_la, cod);
    if (len == 0) {
      break;
    }
    pana_la += len;
  }
  if (ln.chei.vizibile && pana_la > ln.lungime_aratata) {
    inceput_aici();
    aratare_bucata(ln.lungime_aratata, pana_la, false);
  }
  ln.lungime_aratata = ln.pe_ecran = pana_la;
}

/*
 * The screen is made to show only the first `pana_la` bytes of the line,
 * shown before with more after them. Where the row they end on has
 * scrolled above the screen, the line begins anew at the top of the
 * screen, shown whole.
 */
void stergere_ecran(std::size_t pana_la) {
  LinieTastata &ln = terminal.linie;
  if (!stergere_pana_la(*ln.afisaj, ln.text, pana_la, ln.inceput)) {
    int rand_ecran = 0;
    int coloane = 0;
    ln.afisaj->unde(ln.inceput, rand_ecran, coloane);
    aratare_bucata(0, pana_la, false);
  }
}

/* What shows of the line ends after its first `pana_la` bytes. */
void inapoi_la(std::size_t pana_la) {
  LinieTastata &ln = terminal.linie;
  if (pana_la < ln.pe_ecran && ln.chei.vizibile) {
    stergere_ecran(pana_la);
  }
  ln.pe_ecran = pana_la;
}

/*
 * Where the last character of the line starts: its lead byte and up to
 * three continuation bytes before the end, when together they form one
 * character; else the last byte alone.
 */
std::size_t inceput_ultim() {
  LinieTastata &ln = terminal.linie;
  if (!continuare(static_cast<unsigned char>(ln.text[ln.lungime - 1]))) {
    return ln.lungime - 1;
  }
  for (std::size_t k = 2; k <= 4 && k <= ln.lungime; k++) {
    long cod = 0;
    const std::size_t i = ln.lungime - k;
    const auto *p = reinterpret_cast<const unsigned char *>(ln.text + i);
    if (!continuare(p[0])) {
      return caracter(p, k, cod) == k ? i : ln.lungime - 1;
    }
  }
  return ln.lungime - 1;
}

/*
 * What is left may end in the start of a character, shown as ? because
 * the byte after it was none of its own: with that byte gone, it waits
 * unshown again, as if just typed, so that it shows as the character it
 * becomes. Each of its bytes showed as one ?.
 */
void inceput_neterminat() {
  LinieTastata &ln = terminal.linie;
  std::size_t j = ln.lungime;
  while (j > 0 && ln.lungime - j < 3 && continuare(static_cast<unsigned char>(ln.text[j - 1]))) {
    j--;
  }
  long cod = 0;
  if (j > 0 && j - 1 < ln.lungime_aratata &&
      caracter(reinterpret_cast<const unsigned char *>(ln.text + j - 1), ln.lungime - j + 1, cod) ==
          0) {
    ln.lungime_aratata = j - 1;
  }
}

/*
 * Erases the last character: an unfinished one at once, as a whole. The
 * screen follows once the key is taken (inapoi_la).
 */
void stergere_caracter() {
  LinieTastata &ln = terminal.linie;
  if (ln.lungime_aratata < ln.lungime) {
    ln.lungime = ln.lungime_aratata;
  } else if (ln.lungime > 0) {
    ln.lungime = ln.lungime_aratata = inceput_ultim();
  }
  inceput_neterminat();
}

/* Ctrl-W erases back over these, then over the word before them. */
bool intre_cuvinte(char ch) {
  return ch == ' ' || ch == '\t';
}

/* The line is complete: what is shown of it goes into the record. */
void linie_gata() {
  LinieTastata &ln = terminal.linie;
  if (ln.lungime_aratata < ln.lungime && ln.chei.vizibile) {
    inceput_aici();
    aratare_bucata(ln.lungime_aratata, ln.lungime, false);
  }
  ln.lungime_aratata = ln.pe_ecran = ln.lungime;
  if (ln.chei.vizibile) {
    aratare_bucata(0, ln.lungime, true);
  }
}

} // namespace

void linie_noua(const TasteEditare &t) {
  LinieTastata &ln = terminal.linie;
  ln.chei = t;
  ln.lungime = 0;
  ln.lungime_aratata = 0;
  ln.pe_ecran = 0;
  ln.in_curs = true;
}

StareLinie linie_octet(unsigned char b, const Afisaj &a) {
  LinieTastata &ln = terminal.linie;
  ln.afisaj = &a;
  if (b == '\n' || b == '\r') {
    linie_gata();
    ln.text[ln.lungime++] = '\n';
    if (ln.chei.vizibile) {
      a.aratare("\n", 1);
      a.pastrare("\n", 1);
    }
    ln.in_curs = false;
    return LINIE_GATA;
  }
  if (ln.chei.sfarsit != 0 && b == ln.chei.sfarsit) {
    if (ln.lungime > 0) {
      linie_gata();
    }
    ln.in_curs = false;
    return ln.lungime == 0 ? LINIE_FARA_INTRARE : LINIE_GATA;
  }
  if (b == 0x7f || b == '\b' || (ln.chei.stergere != 0 && b == ln.chei.stergere)) {
    stergere_caracter();
  } else if (ln.chei.linie != 0 && b == ln.chei.linie) {
    while (ln.lungime > 0) {
      stergere_caracter();
    }
  } else if (ln.chei.cuvant != 0 && b == ln.chei.cuvant) {
    while (ln.lungime > 0 && intre_cuvinte(ln.text[ln.lungime - 1])) {
      stergere_caracter();
    }
    while (ln.lungime > 0 && !intre_cuvinte(ln.text[ln.lungime - 1])) {
      stergere_caracter();
    }
  } else if (ln.lungime < LINIE_MAX) {
    ln.text[ln.lungime++] = static_cast<char>(b);
    aratare_complete();
  }
  inapoi_la(ln.lungime_aratata);
  return LINIE_IN_CURS;
}

const char *linie_text() {
  return terminal.linie.text;
}

std::size_t linie_lungime() {
  return terminal.linie.lungime;
}

void linie_parasita() {
  terminal.linie.in_curs = false;
}

void linie_reafisare(const Afisaj &a) {
  LinieTastata &ln = terminal.linie;
  ln.afisaj = &a;
  if (ln.in_curs && ln.chei.vizibile && ln.lungime_aratata > 0) {
    ln.pe_ecran = 0;
    inceput_aici();
    aratare_bucata(0, ln.lungime_aratata, false);
    ln.pe_ecran = ln.lungime_aratata;
  }
}

Loc loc_text(const char *text, std::size_t n, Loc inceput, int coloane, bool lat_ramane) {
  Loc l = inceput;
  std::size_t i = 0;
  while (i < n) {
    char buf[4];
    std::size_t m = 0;
    int w = 0;
    i += forma_urmatoare(text + i, n - i, buf, m, w);
    if (static_cast<unsigned char>(buf[0]) < 0x80) {
      for (std::size_t k = 0; k < m; k++) {
        loc_scris(l, 1, coloane, lat_ramane);
      }
    } else {
      loc_scris(l, w, coloane, lat_ramane);
    }
  }
  return l;
}
