// The decoder of what the terminal sends: its reports (clicks, the
// cursor's place, answers about its colours) are recognised byte by byte,
// however the reads cut them, and never reach the line as text; every
// other byte passes as typed. Each byte is answered at once: typed text,
// held back (more may come), or a report, complete.
#include <cstring>

#include "terminal.h"

namespace {

/*
 * Whether byte b, after the text held so far, may still begin one of the
 * answers asked for: "4;7;", "11;", "12;" or "10;" and a colour.
 */
bool inceput_de_culoare(unsigned char b) {
  Decodor &d = terminal.decodor;
  static const char inceputuri[][5] = {"4;7;", "11;", "12;", "10;"};
  for (const char *i : inceputuri) {
    const std::size_t n = std::strlen(i);
    if (d.culoare_n >= n ? std::strncmp(d.culoare, i, n) == 0
                         : std::strncmp(d.culoare, i, d.culoare_n) == 0 && b == i[d.culoare_n]) {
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
std::size_t in_culoare(unsigned char b, char *out, Raport &c, bool &gata) {
  Decodor &d = terminal.decodor;
  if (d.decodare == CULOARE_ESC || b == 0x07) {
    d.decodare = NIMIC;
    if ((b == '\\' || b == 0x07) && !d.stricat) {
      d.culoare[d.culoare_n] = '\0';
      c = Raport{0, 0, 0, false, false, true};
      gata = true;
      return 0;
    }
    return b == '\\' || b == 0x07 ? 0 : decodare_octet(b, out, c, gata);
  }
  if (b == 0x1b) {
    d.decodare = CULOARE_ESC;
    return 0;
  }
  if (!inceput_de_culoare(b)) {
    // Not an answer the terminal was asked for: typed text after all,
    // what was held back included.
    d.decodare = NIMIC;
    out[0] = '\x1b';
    out[1] = ']';
    for (std::size_t i = 0; i < d.culoare_n; i++) {
      out[2 + i] = d.culoare[i];
    }
    return 2 + d.culoare_n + decodare_octet(b, out + 2 + d.culoare_n, c, gata);
  }
  if (b < 0x20 || b == 0x7f) {
    d.decodare = NIMIC;
    return decodare_octet(b, out, c, gata);
  }
  if (d.culoare_n < RAPORT_CULOARE_MAX) {
    d.culoare[d.culoare_n++] = static_cast<char>(b);
  } else {
    d.stricat = true;
  }
  return 0;
}

void inceput_raport() {
  Decodor &d = terminal.decodor;
  d.decodare = RAPORT;
  d.numere[0] = d.numere[1] = d.numere[2] = 0;
  d.numar = 0;
  d.cifre = 0;
  d.stricat = false;
}

/*
 * A report's byte. A report ends, as every control sequence does, at its
 * first byte from '@' to '~'; until then digits and ';' make its three
 * numbers, and any other byte from blank to '?' spoils it. False for a
 * byte no control sequence holds: the report is dropped, the byte typed.
 */
bool in_raport(unsigned char b, Raport &c, bool &gata) {
  Decodor &d = terminal.decodor;
  if (b >= '0' && b <= '9') {
    d.numere[d.numar] =
        d.numere[d.numar] >= CLIC_MAX / 10 ? CLIC_MAX : d.numere[d.numar] * 10 + (b - '0');
    d.cifre++;
  } else if (b == ';' && d.numar < 2 && d.cifre > 0) {
    d.numar++;
    d.cifre = 0;
  } else if (b >= 0x20 && b <= 0x3f) {
    d.stricat = true;
  } else if (b >= 0x40 && b <= 0x7e) {
    if (!d.stricat && d.numar == 2 && d.cifre > 0 && (b == 'M' || b == 'm')) {
      c = Raport{d.numere[0], d.numere[1], d.numere[2], b == 'M', false, false};
      gata = true;
    }
    d.decodare = NIMIC;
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
std::size_t in_pozitie(unsigned char b, char *out, Raport &c, bool &gata) {
  Decodor &d = terminal.decodor;
  if (b >= '0' && b <= '9' && static_cast<std::size_t>(d.cifre) < RAPORT_CIFRE_POZITIE) {
    d.numere[d.numar] = d.numere[d.numar] * 10 + (b - '0');
    d.cifre++;
    d.tinut[d.tinute++] = static_cast<char>(b);
    return 0;
  }
  if (b == ';' && d.numar == 0 && d.cifre > 0) {
    d.numar = 1;
    d.cifre = 0;
    d.tinut[d.tinute++] = static_cast<char>(b);
    return 0;
  }
  d.decodare = NIMIC;
  if (b == 'R' && d.numar == 1 && d.cifre > 0) {
    c = Raport{0, d.numere[1], d.numere[0], false, true, false};
    gata = true;
    return 0;
  }
  for (std::size_t i = 0; i < d.tinute; i++) {
    out[i] = d.tinut[i];
  }
  if (b == 0x1b) {
    return d.tinute + decodare_octet(b, out + d.tinute, c, gata);
  }
  out[d.tinute] = static_cast<char>(b);
  return d.tinute + 1;
}

} // namespace

std::size_t decodare_octet(unsigned char b, char *out, Raport &c, bool &gata) {
  Decodor &d = terminal.decodor;
  gata = false;
  switch (d.decodare) {
  case NIMIC:
    if (b == 0x1b) {
      d.decodare = ESC;
      return 0;
    }
    out[0] = static_cast<char>(b);
    return 1;
  case ESC:
    if (b == '[') {
      d.decodare = PARANTEZA;
      return 0;
    }
    if (b == ']' && d.culori_asteptate) {
      d.decodare = CULOARE;
      d.culoare_n = 0;
      d.stricat = false;
      return 0;
    }
    d.decodare = NIMIC;
    out[0] = '\x1b';
    return 1 + decodare_octet(b, out + 1, c, gata);
  case PARANTEZA:
    if (b == '<') {
      inceput_raport();
      return 0;
    }
    if (b >= '0' && b <= '9') {
      inceput_raport();
      d.decodare = POZITIE;
      d.tinut[0] = '\x1b';
      d.tinut[1] = '[';
      d.tinute = 2;
      return in_pozitie(b, out, c, gata);
    }
    d.decodare = NIMIC;
    out[0] = '\x1b';
    out[1] = '[';
    return 2 + decodare_octet(b, out + 2, c, gata);
  case RAPORT:
    if (in_raport(b, c, gata)) {
      return 0;
    }
    d.decodare = NIMIC; // not a report after all: dropped, and this byte is typed
    return decodare_octet(b, out, c, gata);
  case POZITIE:
    return in_pozitie(b, out, c, gata);
  case CULOARE:
  case CULOARE_ESC:
    return in_culoare(b, out, c, gata);
  }
  return 0;
}

void culori_asteptate(bool da) {
  terminal.decodor.culori_asteptate = da;
}

const char *raport_culoare() {
  return terminal.decodor.culoare;
}

bool decodare_inceputa() {
  Decodor &d = terminal.decodor;
  return d.decodare != NIMIC;
}

std::size_t decodare_eliberare(char *out) {
  Decodor &d = terminal.decodor;
  std::size_t n = 0;
  if (d.decodare == ESC || d.decodare == PARANTEZA) {
    out[n++] = '\x1b';
  }
  if (d.decodare == PARANTEZA) {
    out[n++] = '[';
  }
  if (d.decodare == POZITIE) {
    for (; n < d.tinute; n++) {
      out[n] = d.tinut[n];
    }
  }
  d.decodare = NIMIC;
  return n;
}
