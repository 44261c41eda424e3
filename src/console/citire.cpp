// Reading the players' entries from standard input.
//
// Entries are separated by blanks; an entry is taken one item at a time and
// whatever follows the item stays for the next read. Input is read straight
// from the stream's buffer, one character at a time, so no entry, however
// long, is ever held in memory.
#include <climits>
#include <iostream>

#include "console.h"

namespace {

using traits = std::char_traits<char>;

bool alb(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool cifra(int ch) {
  return ch >= '0' && ch <= '9';
}

/*
 * Everything written so far reaches the player before the program waits
 * for input; output that can no longer be written ends the program. Then
 * the blanks before the next entry are skipped. Returns the entry's first
 * character, left in the stream, or EOF.
 */
int inceput_intrare() {
  std::cout.flush();
  if (!std::cout) {
    SFARSIT(1);
  }
  std::streambuf *in = std::cin.rdbuf();
  int ch = in->sgetc();
  while (!traits::eq_int_type(ch, traits::eof()) && alb(ch)) {
    ch = in->snextc();
  }
  return ch;
}

/* Drops the rest of a rejected entry, up to the next blank. */
void aruncare_rest(int ch) {
  std::streambuf *in = std::cin.rdbuf();
  while (!traits::eq_int_type(ch, traits::eof()) && !alb(ch)) {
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
    ch = in->snextc();
  }
  if (!cifra(ch)) {
    n = 0;
    aruncare_rest(ch);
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
    ch = in->snextc();
  }
  if (negativ ? valoare > limita : valoare > INT_MAX) {
    n = negativ ? INT_MIN : INT_MAX;
    aruncare_rest(ch);
    return true;
  }
  n = static_cast<int>(negativ ? -valoare : valoare);
  return true;
}
