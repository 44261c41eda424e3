// Editing the typed line: erase a character, a word or the whole line, and
// show every character as it is shown safely (caractere.h), once all its
// bytes are in. A character is erased as it shows.
#include "linie.h"

#include "caractere.h"
#include "stergere.h"

namespace {

// The keys the line is edited with, and where it shows.
TasteEditare chei;
const Afisaj *afisaj = nullptr;

// Set while the line is being read: what is typed of it is on the screen.
bool in_curs = false;

// The line, one byte more for its line end.
char text[LINIE_MAX + 1];
std::size_t lungime = 0;
// How much of it is to show: a UTF-8 character whose bytes are not all in
// waits at the end. While a key is taken, the screen may still show more.
std::size_t lungime_aratata = 0;
std::size_t pe_ecran = 0;

// Where the line began on the screen, once any of it showed.
Loc inceput{0, 0, false};

/* Shows (or, with `pastrat`, keeps in the record) the characters from de_la to pana_la. */
void aratare_bucata(std::size_t de_la, std::size_t pana_la, bool pastrat) {
  text_sigur(text + de_la, pana_la - de_la, pastrat ? afisaj->pastrare : afisaj->aratare);
}

/* Nothing of the line shows yet: it will begin where the cursor is. */
void inceput_aici() {
  if (pe_ecran == 0) {
    int rand_ecran = 0;
    int coloane = 0;
    afisaj->unde(inceput, rand_ecran, coloane);
  }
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
    inceput_aici();
    aratare_bucata(lungime_aratata, pana_la, false);
  }
  lungime_aratata = pe_ecran = pana_la;
}

/*
 * The screen is made to show only the first `pana_la` bytes of the line,
 * shown before with more after them. Where the row they end on has
 * scrolled above the screen, the line begins anew at the top of the
 * screen, shown whole.
 */
void stergere_ecran(std::size_t pana_la) {
  if (!stergere_pana_la(*afisaj, text, pana_la, inceput)) {
    int rand_ecran = 0;
    int coloane = 0;
    afisaj->unde(inceput, rand_ecran, coloane);
    aratare_bucata(0, pana_la, false);
  }
}

/* What shows of the line ends after its first `pana_la` bytes. */
void inapoi_la(std::size_t pana_la) {
  if (pana_la < pe_ecran && chei.vizibile) {
    stergere_ecran(pana_la);
  }
  pe_ecran = pana_la;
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
    lungime_aratata = j - 1;
  }
}

/*
 * Erases the last character: an unfinished one at once, as a whole. The
 * screen follows once the key is taken (inapoi_la).
 */
void stergere_caracter() {
  if (lungime_aratata < lungime) {
    lungime = lungime_aratata;
  } else if (lungime > 0) {
    lungime = lungime_aratata = inceput_ultim();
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
    inceput_aici();
    aratare_bucata(lungime_aratata, lungime, false);
  }
  lungime_aratata = pe_ecran = lungime;
  if (chei.vizibile) {
    aratare_bucata(0, lungime, true);
  }
}

} // namespace

void linie_noua(const TasteEditare &t) {
  chei = t;
  lungime = 0;
  lungime_aratata = 0;
  pe_ecran = 0;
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
  inapoi_la(lungime_aratata);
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
    pe_ecran = 0;
    inceput_aici();
    aratare_bucata(0, lungime_aratata, false);
    pe_ecran = lungime_aratata;
  }
}
