// Editing the typed line: erase a character, a word or the whole line, and
// show every character so that none can act on the terminal. Control
// characters show as ^X, bytes that form no UTF-8 character as ?, and a
// UTF-8 character as itself once all its bytes are in, in as many cells as
// the C library says; one that takes no cell of its own shows as ?. A
// character is erased as it shows.
#include "linie.h"

#include <cstring>
#include <cwchar>

#include <locale.h>

unsigned char tasta_stergere = 0x7f;
unsigned char tasta_linie = 0x15;
unsigned char tasta_cuvant = 0x17;
unsigned char tasta_sfarsit = 0x04;
bool tastare_vizibila = true;

namespace {

// The line, one byte more for its line end.
char text[LINIE_MAX + 1];
std::size_t lungime = 0;
// How much of it is shown: a UTF-8 character whose bytes are not all in
// waits at the end.
std::size_t lungime_aratata = 0;

/*
 * The character at p, of at most n bytes: its length, with its code point
 * in cod (-1 for a byte that starts no character, which counts alone).
 * 0 when p holds the start of a character whose other bytes are not in.
 */
std::size_t caracter(const unsigned char *p, std::size_t n, long &cod) {
  const unsigned char b = p[0];
  cod = -1;
  if (b < 0x80) {
    cod = b;
    return 1;
  }
  std::size_t len = 0;
  long c = 0;
  long minim = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F, minim = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F, minim = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07, minim = 0x10000;
  } else {
    return 1;
  }
  for (std::size_t i = 1; i < len; i++) {
    if (i >= n) {
      return 0;
    }
    if ((p[i] & 0xC0) != 0x80) {
      return 1;
    }
    c = c << 6 | (p[i] & 0x3F);
  }
  if (c < minim || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    return 1;
  }
  cod = c;
  return len;
}

/*
 * The cells a character takes on the screen, from the C library's tables
 * for a UTF-8 character type: 2 (wide), 1, 0 (it joins the one before:
 * combining marks, joiners), or -1 (no printable character). Without such
 * a character type every character outside ASCII counts as none.
 */
int latime(long cod) {
  static const locale_t utf8 = [] {
    const char *const nume[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
    locale_t l = nullptr;
    for (std::size_t i = 0; l == nullptr && i < sizeof nume / sizeof *nume; i++) {
      l = newlocale(LC_CTYPE_MASK, nume[i], nullptr);
    }
    return l;
  }();
  if (utf8 == nullptr) {
    return -1;
  }
  const locale_t inainte = uselocale(utf8);
  const int w = wcwidth(static_cast<wchar_t>(cod));
  uselocale(inainte);
  return w;
}

/*
 * How the character at p (len bytes, code point cod) shows: its bytes go
 * to out (at most 4), and the cells it takes are returned.
 */
int forma(const char *p, std::size_t len, long cod, char *out, std::size_t &n) {
  if (cod == '\t') {
    out[0] = ' ';
    n = 1;
    return 1;
  }
  if (cod >= 0 && (cod < 0x20 || cod == 0x7f)) {
    out[0] = '^';
    out[1] = static_cast<char>(cod ^ 0x40);
    n = 2;
    return 2;
  }
  const int w = cod < 0 ? -1 : latime(cod);
  if (w <= 0) {
    // A byte of no character, a character that takes no cell of its own
    // or steers the text around it, one not printable: one ? each.
    out[0] = '?';
    n = 1;
    return 1;
  }
  std::memcpy(out, p, len);
  n = len;
  return w;
}

/* Shows (or, with `pastrat`, keeps in the record) the characters from de_la to pana_la. */
void aratare_bucata(std::size_t de_la, std::size_t pana_la, bool pastrat) {
  char buf[256];
  std::size_t plin = 0;
  std::size_t i = de_la;
  while (i < pana_la) {
    long cod = 0;
    std::size_t len = caracter(reinterpret_cast<const unsigned char *>(text + i), pana_la - i, cod);
    if (len == 0) {
      len = 1; // an unfinished character at the end of a finished line
    }
    if (plin + 4 > sizeof buf) {
      pastrat ? ecou(buf, plin) : aratare(buf, plin);
      plin = 0;
    }
    std::size_t n = 0;
    forma(text + i, len, cod, buf + plin, n);
    plin += n;
    i += len;
  }
  if (plin > 0) {
    pastrat ? ecou(buf, plin) : aratare(buf, plin);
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
  if (tastare_vizibila && pana_la > lungime_aratata) {
    aratare_bucata(lungime_aratata, pana_la, false);
  }
  lungime_aratata = pana_la;
}

/* Erases `celule` cells before the cursor. */
void stergere_celule(int celule) {
  if (!tastare_vizibila) {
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
    aratare(buf, n);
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

/* Erases the last character: an unfinished one at once, as a whole. */
void stergere_caracter() {
  if (lungime_aratata < lungime) {
    lungime = lungime_aratata;
    return;
  }
  if (lungime == 0) {
    return;
  }
  const std::size_t i = inceput_ultim();
  long cod = 0;
  const std::size_t len =
      caracter(reinterpret_cast<const unsigned char *>(text + i), lungime - i, cod);
  char buf[4];
  std::size_t n = 0;
  stergere_celule(forma(text + i, len, cod, buf, n));
  lungime = lungime_aratata = i;
}

bool alb(char ch) {
  return ch == ' ' || ch == '\t';
}

/* The line is complete: what is shown of it goes into the record. */
void linie_gata() {
  if (lungime_aratata < lungime && tastare_vizibila) {
    aratare_bucata(lungime_aratata, lungime, false);
  }
  lungime_aratata = lungime;
  if (tastare_vizibila) {
    aratare_bucata(0, lungime, true);
  }
}

} // namespace

void linie_noua() {
  lungime = 0;
  lungime_aratata = 0;
}

Tasta tasta(unsigned char b) {
  if (b == '\n' || b == '\r') {
    linie_gata();
    text[lungime++] = '\n';
    if (tastare_vizibila) {
      aratare("\n", 1);
      ecou("\n", 1);
    }
    return TASTA_LINIE_GATA;
  }
  if (tasta_sfarsit != 0 && b == tasta_sfarsit) {
    if (lungime == 0) {
      return TASTA_SFARSIT;
    }
    linie_gata();
    return TASTA_LINIE_GATA;
  }
  if (b == 0x7f || b == '\b' || (tasta_stergere != 0 && b == tasta_stergere)) {
    stergere_caracter();
  } else if (tasta_linie != 0 && b == tasta_linie) {
    while (lungime > 0) {
      stergere_caracter();
    }
  } else if (tasta_cuvant != 0 && b == tasta_cuvant) {
    while (lungime > 0 && alb(text[lungime - 1])) {
      stergere_caracter();
    }
    while (lungime > 0 && !alb(text[lungime - 1])) {
      stergere_caracter();
    }
  } else if (lungime < LINIE_MAX) {
    text[lungime++] = static_cast<char>(b);
    aratare_complete();
  }
  return TASTA_IN_LINIE;
}

const char *linie_text() {
  return text;
}

std::size_t linie_lungime() {
  return lungime;
}

void linie_reafisare() {
  if (tastare_vizibila && lungime_aratata > 0) {
    aratare_bucata(0, lungime_aratata, false);
  }
}
