// Click reports taken out of what the terminal sends: a report is
// recognised byte by byte, however the reads cut it, and never reaches the
// line as text; every other byte passes as typed.
#include "clic.h"

#include <cstring>

#include "../../tabla/tabla.h"

namespace {

// Where the decoder is: nothing begun; after ESC; after ESC [; inside a
// click report (after ESC [ <); inside the cursor's place (after ESC [ and
// a digit).
// inside an answer about a colour (after ESC ]), and after an ESC in it.
enum Decodare { NIMIC, ESC, PARANTEZA, RAPORT, POZITIE, CULOARE, CULOARE_ESC };

Decodare decodare = NIMIC;
// The bytes of a place begun, held back: typed text if it is none.
char tinut[CLIC_TINUT_MAX];
std::size_t tinute = 0;
int numere[3];
int numar = 0;        // which number is being read, 0 to 2
int cifre = 0;        // digits of that number so far
bool stricat = false; // the report is no click report: it is dropped whole

// An answer about a colour: whether one is awaited, and its text so far.
bool culori_asteptate = false;
char culoare[CLIC_CULOARE_MAX + 1];
std::size_t culoare_n = 0;

/*
 * Whether byte b, after the text held so far, may still begin one of the
 * answers asked for: "4;7;", "11;" or "12;" and a colour.
 */
bool inceput_de_culoare(unsigned char b) {
  static const char *const inceputuri[] = {"4;7;", "11;", "12;"};
  for (const char *i : inceputuri) {
    const std::size_t n = std::strlen(i);
    if (culoare_n >= n ? std::strncmp(culoare, i, n) == 0
                       : std::strncmp(culoare, i, culoare_n) == 0 && b == i[culoare_n]) {
      return true;
    }
  }
  return false;
}

/*
 * A byte of an answer about a colour: its text, up to BEL or ESC \\. A
 * byte no such answer holds (a control character typed) drops the answer
 * begun, and is typed.
 */
std::size_t in_culoare(unsigned char b, char *out, Clic &c, bool &gata) {
  if (decodare == CULOARE_ESC || b == 0x07) {
    decodare = NIMIC;
    if ((b == '\\' || b == 0x07) && !stricat) {
      culoare[culoare_n] = '\0';
      c = Clic{0, 0, 0, false, false, true};
      gata = true;
      return 0;
    }
    return b == '\\' || b == 0x07 ? 0 : clic_octet(b, out, c, gata);
  }
  if (b == 0x1b) {
    decodare = CULOARE_ESC;
    return 0;
  }
  if (!inceput_de_culoare(b)) {
    // Not an answer the terminal was asked for: typed text after all,
    // what was held back included.
    decodare = NIMIC;
    out[0] = '\x1b';
    out[1] = ']';
    for (std::size_t i = 0; i < culoare_n; i++) {
      out[2 + i] = culoare[i];
    }
    return 2 + culoare_n + clic_octet(b, out + 2 + culoare_n, c, gata);
  }
  if (b < 0x20 || b == 0x7f) {
    decodare = NIMIC;
    return clic_octet(b, out, c, gata);
  }
  if (culoare_n < CLIC_CULOARE_MAX) {
    culoare[culoare_n++] = static_cast<char>(b);
  } else {
    stricat = true;
  }
  return 0;
}

void inceput_raport() {
  decodare = RAPORT;
  numere[0] = numere[1] = numere[2] = 0;
  numar = 0;
  cifre = 0;
  stricat = false;
}

/*
 * A report's byte. A report ends, as every control sequence does, at its
 * first byte from '@' to '~'; until then digits and ';' make its three
 * numbers, and any other byte from blank to '?' spoils it. False for a
 * byte no control sequence holds: the report is dropped, the byte typed.
 */
bool in_raport(unsigned char b, Clic &c, bool &gata) {
  if (b >= '0' && b <= '9') {
    numere[numar] = numere[numar] >= CLIC_MAX / 10 ? CLIC_MAX : numere[numar] * 10 + (b - '0');
    cifre++;
  } else if (b == ';' && numar < 2 && cifre > 0) {
    numar++;
    cifre = 0;
  } else if (b >= 0x20 && b <= 0x3f) {
    stricat = true;
  } else if (b >= 0x40 && b <= 0x7e) {
    if (!stricat && numar == 2 && cifre > 0 && (b == 'M' || b == 'm')) {
      c = Clic{numere[0], numere[1], numere[2], b == 'M'};
      gata = true;
    }
    decodare = NIMIC;
  } else {
    return false;
  }
  return true;
}

/*
 * A byte of the cursor's place: digits, one ';' between its two numbers,
 * and R at the end. Any other byte, or a number too long, shows the
 * sequence was something else: what was held back is typed, with this
 * byte after it.
 */
std::size_t in_pozitie(unsigned char b, char *out, Clic &c, bool &gata) {
  if (b >= '0' && b <= '9' && static_cast<std::size_t>(cifre) < CLIC_CIFRE_POZITIE) {
    numere[numar] = numere[numar] * 10 + (b - '0');
    cifre++;
    tinut[tinute++] = static_cast<char>(b);
    return 0;
  }
  if (b == ';' && numar == 0 && cifre > 0) {
    numar = 1;
    cifre = 0;
    tinut[tinute++] = static_cast<char>(b);
    return 0;
  }
  decodare = NIMIC;
  if (b == 'R' && numar == 1 && cifre > 0) {
    c = Clic{0, numere[1], numere[0], false, true};
    gata = true;
    return 0;
  }
  for (std::size_t i = 0; i < tinute; i++) {
    out[i] = tinut[i];
  }
  if (b == 0x1b) {
    return tinute + clic_octet(b, out + tinute, c, gata);
  }
  out[tinute] = static_cast<char>(b);
  return tinute + 1;
}

} // namespace

std::size_t clic_octet(unsigned char b, char *out, Clic &c, bool &gata) {
  gata = false;
  switch (decodare) {
  case NIMIC:
    if (b == 0x1b) {
      decodare = ESC;
      return 0;
    }
    out[0] = static_cast<char>(b);
    return 1;
  case ESC:
    if (b == '[') {
      decodare = PARANTEZA;
      return 0;
    }
    if (b == ']' && culori_asteptate) {
      decodare = CULOARE;
      culoare_n = 0;
      stricat = false;
      return 0;
    }
    decodare = NIMIC;
    out[0] = '\x1b';
    return 1 + clic_octet(b, out + 1, c, gata);
  case PARANTEZA:
    if (b == '<') {
      inceput_raport();
      return 0;
    }
    if (b >= '0' && b <= '9') {
      inceput_raport();
      decodare = POZITIE;
      tinut[0] = '\x1b';
      tinut[1] = '[';
      tinute = 2;
      return in_pozitie(b, out, c, gata);
    }
    decodare = NIMIC;
    out[0] = '\x1b';
    out[1] = '[';
    return 2 + clic_octet(b, out + 2, c, gata);
  case RAPORT:
    if (in_raport(b, c, gata)) {
      return 0;
    }
    decodare = NIMIC; // not a report after all: dropped, and this byte is typed
    return clic_octet(b, out, c, gata);
  case POZITIE:
    return in_pozitie(b, out, c, gata);
  case CULOARE:
  case CULOARE_ESC:
    return in_culoare(b, out, c, gata);
  }
  return 0;
}

void clic_culori_asteptate(bool da) {
  culori_asteptate = da;
}

const char *clic_culoare() {
  return culoare;
}

bool clic_inceput() {
  return decodare != NIMIC;
}

std::size_t clic_eliberare(char *out) {
  std::size_t n = 0;
  if (decodare == ESC || decodare == PARANTEZA) {
    out[n++] = '\x1b';
  }
  if (decodare == PARANTEZA) {
    out[n++] = '[';
  }
  if (decodare == POZITIE) {
    for (; n < tinute; n++) {
      out[n] = tinut[n];
    }
  }
  decodare = NIMIC;
  return n;
}

bool clic_stanga(const Clic &c) {
  return !c.pozitie && c.apasat && c.buton == 0;
}

/*
 * A left press on the board: the rows and columns of the board's cells,
 * the bars between them left out, counted from the board's first line.
 */
int clic_casuta(const Clic &c, int sus) {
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
