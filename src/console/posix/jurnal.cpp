// The record of the window: kept as the game writes, within a fixed size.
#include "jurnal.h"
#include "terminal.h"

#include <cstring>

namespace {

/*
 * Makes room for n more bytes: when the record is full, its older half is
 * dropped, up to a line end, and the attribute in force there is kept.
 */
void loc(std::size_t n) {
  Jurnal &j = terminal.jurnal;
  if (j.lungime + n <= sizeof j.text) {
    return;
  }
  int a = -1;
  std::size_t i = 0;
  bool la_capat = false;
  while (i < j.lungime && !la_capat) {
    if (j.text[i] == JURNAL_ATRIBUT && i + 1 < j.lungime) {
      a = static_cast<unsigned char>(j.text[i + 1]);
      i += 2;
    } else {
      la_capat = i >= sizeof j.text / 2 && j.text[i] == '\n';
      i++;
    }
  }
  std::size_t inceput = 0;
  if (a >= 0) {
    j.text[0] = JURNAL_ATRIBUT;
    j.text[1] = static_cast<char>(a);
    inceput = 2;
  }
  std::memmove(j.text + inceput, j.text + i, j.lungime - i);
  j.lungime = inceput + (j.lungime - i);
  if (j.lungime + n > sizeof j.text) {
    j.lungime = 0; // one piece larger than the record: only the newest text stays
    j.atribut = -1;
  }
}

} // namespace

/* A piece longer than a quarter of the record keeps only its end. */
void jurnal_pastrare(int a, const char *s, std::size_t n) {
  Jurnal &j = terminal.jurnal;
  if (n > sizeof j.text / 4) {
    s += n - sizeof j.text / 4;
    n = sizeof j.text / 4;
  }
  loc(n + 2);
  if (a >= 0 && a != j.atribut) {
    j.text[j.lungime++] = JURNAL_ATRIBUT;
    j.text[j.lungime++] = static_cast<char>(a);
    j.atribut = a;
  }
  std::memcpy(j.text + j.lungime, s, n);
  j.lungime += n;
}

void jurnal_inapoi(std::size_t n) {
  Jurnal &j = terminal.jurnal;
  j.lungime = n < j.lungime ? n : j.lungime;
}

void jurnal_nou() {
  Jurnal &j = terminal.jurnal;
  j.lungime = 0;
  j.atribut = -1;
}

const char *jurnal_text() {
  Jurnal &j = terminal.jurnal;
  return j.text;
}

std::size_t jurnal_lungime() {
  Jurnal &j = terminal.jurnal;
  return j.lungime;
}

/*
 * The record is read from its start: an attribute's value may be any
 * byte, a line end's too, so only a reading in order tells them apart.
 */
void rand_deschis(RandDeschis &r) {
  Jurnal &j = terminal.jurnal;
  std::size_t inceput = 0;
  int a = -1;
  r.atribut = -1;
  for (std::size_t i = 0; i < j.lungime; i++) {
    if (j.text[i] == JURNAL_ATRIBUT && i + 1 < j.lungime) {
      a = static_cast<unsigned char>(j.text[++i]);
    } else if (j.text[i] == '\n') {
      inceput = i + 1;
      r.atribut = a;
    }
  }
  const std::size_t n = j.lungime - inceput;
  r.n = n <= sizeof r.text ? n : 0; // a row longer than that is not shown again
  std::memcpy(r.text, j.text + inceput, r.n);
}
