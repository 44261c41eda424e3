// Reading the players' entries from standard input.
//
// Entries are separated by blanks; an entry is taken one item at a time and
// whatever follows the item stays for the next read. Input is read straight
// from the stream's buffer, one character at a time, so no entry, however
// long, is ever held in memory.
#include <climits>
#include <iostream>

#include "../console/console.h"
#include "ecrane.h"

namespace {

using traits = std::char_traits<char>;

// The streams whose line is under way: an entry was taken from it and its
// line end is still to come. The next entry taken before that line end
// was typed on a line already shown.
struct Rand {
  std::streambuf *sursa;
  bool inceput;
};

// The streams' lines, and the entry being read, kept to be shown again
// when it comes from a line already shown (an entry on a terminal's line
// is never longer).
struct Citire {
  Rand randuri[4];
  char intrare[4096];
  std::size_t lungime;
  bool din_rand;
};
Citire intrari;

Rand &rand_curent() {
  std::streambuf *sursa = std::cin.rdbuf();
  for (Rand &r : intrari.randuri) {
    if (r.sursa == sursa) {
      return r;
    }
  }
  for (Rand &r : intrari.randuri) {
    if (r.sursa == nullptr) {
      r.sursa = sursa;
      return r;
    }
  }
  return intrari.randuri[0]; // never more streams than players: at worst shown once more
}

void pastrare(int ch) {
  if (intrari.lungime < sizeof intrari.intrare) {
    intrari.intrare[intrari.lungime++] = traits::to_char_type(ch);
  }
}

/* The entry is read: shown again if it came from a line already shown. */
void sfarsit_intrare() {
  if (intrari.din_rand) {
    ARATARE_INTRARE_DIN_RAND(intrari.intrare, intrari.lungime);
  }
  rand_curent().inceput = true;
}

bool cifra(int ch) {
  return ch >= '0' && ch <= '9';
}

/*
 * Everything written so far reaches the player before the program waits
 * for input; output that can no longer be written ends the program. Then
 * the blanks before the next entry are skipped: a line end among them
 * ends the line under way. Returns the entry's first character, left in
 * the stream, or EOF.
 */
int inceput_intrare() {
  std::cout.flush();
  if (!std::cout) {
    SFARSIT(1);
  }
  Rand &r = rand_curent();
  std::streambuf *in = std::cin.rdbuf();
  int ch = in->sgetc();
  while (!traits::eq_int_type(ch, traits::eof()) && alb(ch)) {
    if (ch == '\n') {
      r.inceput = false;
    }
    ch = in->snextc();
  }
  intrari.din_rand = r.inceput;
  intrari.lungime = 0;
  return ch;
}

/* Drops the rest of a rejected entry, up to the next blank. */
void aruncare_rest(int ch) {
  std::streambuf *in = std::cin.rdbuf();
  while (!traits::eq_int_type(ch, traits::eof()) && !alb(ch)) {
    pastrare(ch);
    ch = in->snextc();
  }
}

} // namespace

bool CITIRE_CARACTER(char &ch) {
  int urm = inceput_intrare();
  if (traits::eq_int_type(urm, traits::eof())) {
    return false;
  }
  ch = traits::to_char_type(urm);
  std::cin.rdbuf()->sbumpc();
  pastrare(urm);
  sfarsit_intrare();
  return true;
}

bool CITIRE_NUMAR(int &n) {
  int ch = inceput_intrare();
  if (traits::eq_int_type(ch, traits::eof())) {
    return false;
  }
  std::streambuf *in = std::cin.rdbuf();
  bool negativ = false;
  if (ch == '+' || ch == '-') {
    negativ = ch == '-';
    pastrare(ch);
    ch = in->snextc();
  }
  if (!cifra(ch)) {
    n = 0;
    aruncare_rest(ch);
    sfarsit_intrare();
    return true;
  }
  // The magnitude stops growing once it is past every int; the remaining
  // digits are still consumed.
  long long valoare = 0;
  const long long limita = static_cast<long long>(INT_MAX) + 1;
  while (cifra(ch)) {
    if (valoare <= limita) {
      valoare = valoare * 10 + (ch - '0');
    }
    pastrare(ch);
    ch = in->snextc();
  }
  if (negativ ? valoare > limita : valoare > INT_MAX) {
    n = negativ ? INT_MIN : INT_MAX;
    aruncare_rest(ch);
    sfarsit_intrare();
    return true;
  }
  n = static_cast<int>(negativ ? -valoare : valoare);
  sfarsit_intrare();
  return true;
}
