// The record of the window: kept as the game writes, within a fixed size.
#include "jurnal.h"

#include <cstring>

namespace {

char jurnal[65536];
std::size_t lungime = 0;
int atribut_jurnal = -1; // the attribute of the last text kept

/*
 * Makes room for n more bytes: when the record is full, its older half is
 * dropped, up to a line end, and the attribute in force there is kept.
 */
void loc(std::size_t n) {
  if (lungime + n <= sizeof jurnal) {
    return;
  }
  int a = -1;
  std::size_t i = 0;
  bool la_capat = false;
  while (i < lungime && !la_capat) {
    if (jurnal[i] == JURNAL_ATRIBUT && i + 1 < lungime) {
      a = static_cast<unsigned char>(jurnal[i + 1]);
      i += 2;
    } else {
      la_capat = i >= sizeof jurnal / 2 && jurnal[i] == '\n';
      i++;
    }
  }
  std::size_t inceput = 0;
  if (a >= 0) {
    jurnal[0] = JURNAL_ATRIBUT;
    jurnal[1] = static_cast<char>(a);
    inceput = 2;
  }
  std::memmove(jurnal + inceput, jurnal + i, lungime - i);
  lungime = inceput + (lungime - i);
  if (lungime + n > sizeof jurnal) {
    lungime = 0; // one piece larger than the record: only the newest text stays
    atribut_jurnal = -1;
  }
}

} // namespace

/* A piece longer than a quarter of the record keeps only its end. */
void jurnal_pastrare(int a, const char *s, std::size_t n) {
  if (n > sizeof jurnal / 4) {
    s += n - sizeof jurnal / 4;
    n = sizeof jurnal / 4;
  }
  loc(n + 2);
  if (a >= 0 && a != atribut_jurnal) {
    jurnal[lungime++] = JURNAL_ATRIBUT;
    jurnal[lungime++] = static_cast<char>(a);
    atribut_jurnal = a;
  }
  std::memcpy(jurnal + lungime, s, n);
  lungime += n;
}

void jurnal_inapoi(std::size_t n) {
  lungime = n < lungime ? n : lungime;
}

void jurnal_nou() {
  lungime = 0;
  atribut_jurnal = -1;
}

const char *jurnal_text() {
  return jurnal;
}

std::size_t jurnal_lungime() {
  return lungime;
}
