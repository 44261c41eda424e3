// Editing the typed line: erase a character, a word or the whole line, and
// show every character as it is shown safely (caractere.h), once all its
// bytes are in. A character is erased as it shows.
#include "linie.h"

#include "caractere.h"

namespace {

// The keys the line is edited with, and where it shows.
TasteEditare chei;
const Afisaj *afisaj = nullptr;

// Set while the line is being read: what is typed of it is on the screen.
bool in_curs = false;

// The line, one byte more for its line end.
char text[LINIE_MAX + 1];
std::size_t lungime = 0;
// How much of it is shown: a UTF-8 character whose bytes are not all in
// waits at the end.
std::size_t lungime_aratata = 0;

/* Shows (or, with `pastrat`, keeps in the record) the characters from de_la to pana_la. */
void aratare_bucata(std::size_t de_la, std::size_t pana_la, bool pastrat) {
  text_sigur(text + de_la, pana_la - de_la, pastrat ? afisaj->pastrare : afisaj->aratare);
}

/* Shows what of the line is complete and not yet shown. */
void aratare_complete() {
  std::size_t pana_la = lungime_aratata;
  while (pana_la < lungime) {
    long cod = 0;
    const std::size_t len =
        caracter(reinterpret_cast<const unsigned char *>(text + pana_la), lungime - pana_la, cod);
    if (len == 0) {
      break;
    }
    pana_la += len;
  }
  if (chei.vizibile && pana_la > lungime_aratata) {
    aratare_bucata(lungime_aratata, pana_la, false);
  }
  lungime_aratata = pana_la;
}

/* Erases `celule` cells before the cursor. */
void stergere_celule(int celule) {
  if (!chei.vizibile) {
    return;
  }
  char buf[192];
  while (celule > 0) {
    std::size_t n = 0;
    for (; celule > 0 && n + 3 <= sizeof buf; celule--) {
      buf[n++] = '\b';
      buf[n++] = ' ';
      buf[n++] = '\b';
    }
    afisaj->aratare(buf, n);
  }
}

/*
 * Where the last character of the line starts: its lead byte and up to
 * three continuation bytes before the end, when together they form one
 * character; else the last byte alone.
 */
std::size_t inceput_ultim() {
  if ((static_cast<unsigned char>(text[lungime - 1]) & 0xC0) != 0x80) {
    return lungime - 1;
  }
  for (std::size_t k = 2; k <= 4 && k <= lungime; k++) {
    long cod = 0;
    const std::size_t i = lungime - k;
    const auto *p = reinterpret_cast<const unsigned char *>(text + i);
    if ((p[0] & 0xC0) != 0x80) {
      return caracter(p, k, cod) == k ? i : lungime - 1;
    }
  }
  return lungime - 1;
}

/*
 * What is left may end in the start of a character, shown as ? because
 * the byte after it was none of its own: with that byte gone, it waits
 * unshown again, as if just typed, so that it shows as the character it
 * becomes. Each of its bytes showed as one ?.
 */
void inceput_neterminat() {
  std::size_t j = lungime;
  while (j > 0 && lungime - j < 3 && (static_cast<unsigned char>(text[j - 1]) & 0xC0) == 0x80) {
    j--;
  }
  long cod = 0;
  if (j > 0 && j - 1 < lungime_aratata &&
      caracter(reinterpret_cast<const unsigned char *>(text + j - 1), lungime - j + 1, cod) == 0) {
    stergere_celule(static_cast<int>(lungime_aratata - (j - 1)));
    lungime_aratata = j - 1;
  }
}

/* Erases the last character: an unfinished one at once, as a whole. */
void stergere_caracter() {
  if (lungime_aratata < lungime) {
    lungime = lungime_aratata;
  } else if (lungime > 0) {
    const std::size_t i = inceput_ultim();
    long cod = 0;
    const std::size_t len =
        caracter(reinterpret_cast<const unsigned char *>(text + i), lungime - i, cod);
    char buf[4];
    std::size_t n = 0;
    stergere_celule(forma(text + i, len, cod, buf, n));
    lungime = lungime_aratata = i;
  }
  inceput_neterminat();
}

/* Ctrl-W erases back over these, then over the word before them. */
bool intre_cuvinte(char ch) {
  return ch == ' ' || ch == '\t';
}

/* The line is complete: what is shown of it goes into the record. */
void linie_gata() {
  if (lungime_aratata < lungime && chei.vizibile) {
    aratare_bucata(lungime_aratata, lungime, false);
  }
  lungime_aratata = lungime;
  if (chei.vizibile) {
    aratare_bucata(0, lungime, true);
  }
}

} // namespace

void linie_noua(const TasteEditare &t) {
  chei = t;
  lungime = 0;
  lungime_aratata = 0;
  in_curs = true;
}

StareLinie linie_octet(unsigned char b, const Afisaj &a) {
  afisaj = &a;
  if (b == '\n' || b == '\r') {
    linie_gata();
    text[lungime++] = '\n';
    if (chei.vizibile) {
      a.aratare("\n", 1);
      a.pastrare("\n", 1);
    }
    in_curs = false;
    return LINIE_GATA;
  }
  if (chei.sfarsit != 0 && b == chei.sfarsit) {
    if (lungime > 0) {
      linie_gata();
    }
    in_curs = false;
    return lungime == 0 ? LINIE_FARA_INTRARE : LINIE_GATA;
  }
  if (b == 0x7f || b == '\b' || (chei.stergere != 0 && b == chei.stergere)) {
    stergere_caracter();
  } else if (chei.linie != 0 && b == chei.linie) {
    while (lungime > 0) {
      stergere_caracter();
    }
  } else if (chei.cuvant != 0 && b == chei.cuvant) {
    while (lungime > 0 && intre_cuvinte(text[lungime - 1])) {
      stergere_caracter();
    }
    while (lungime > 0 && !intre_cuvinte(text[lungime - 1])) {
      stergere_caracter();
    }
  } else if (lungime < LINIE_MAX) {
    text[lungime++] = static_cast<char>(b);
    aratare_complete();
  }
  return LINIE_IN_CURS;
}

const char *linie_text() {
  return text;
}

std::size_t linie_lungime() {
  return lungime;
}

void linie_parasita() {
  in_curs = false;
}

void linie_reafisare(const Afisaj &a) {
  afisaj = &a;
  if (in_curs && chei.vizibile && lungime_aratata > 0) {
    aratare_bucata(0, lungime_aratata, false);
  }
}
