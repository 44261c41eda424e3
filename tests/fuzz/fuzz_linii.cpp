// Fuzz target: the receiving side of a game at two computers, on arbitrary
// bytes from the other side. The greeting is judged on every prefix, against
// a plain reading of its three forms; then the bytes come in pieces of every
// size, in the plain or the framed form of the lines, and are taken a line
// at a time. After every run: no line is longer than the protocol allows, a
// line too long is caught before more is taken, no more lines are taken
// than were counted, and every line as either console shows it holds
// printable ASCII alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/linie_distanta.h"
#include "retea/masina.h"

namespace {

const uint8_t *date = nullptr;
std::size_t ramas = 0;
std::size_t bucata = 1;

void greseala(const char *ce) {
  std::fprintf(stderr, "%s\n", ce);
  std::abort();
}

// A line as it shows.
std::string aratat;

void adaugare(const char *s, std::size_t n) {
  aratat.append(s, n);
}

/* Valid UTF-8, and no C0 or C1 control character and no DEL in it. */
void verificare_aratat() {
  for (const char c : aratat) {
    if (c < 0x20 || c > 0x7e) {
      greseala("a byte shown that is no printable ASCII");
    }
  }
}

bool hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

/*
 * The greeting's form read plainly: 1 "XSIO 1", 2 "XSIO 2", 3 "XSIO 3", 4
 * "XSIO 2",
 * 32 hex digits and a count of 1 to 19 digits, each with its line end; 0
 * for anything else. With `inceput`, whether s is a start of one of them.
 */
int forma(const std::string &s, bool inceput) {
  const std::string forme[] = {"XSIO 1\n", "XSIO 2\n", "XSIO 3\n"};
  for (int i = 0; i < 3; i++) {
    if (s == forme[i] || (inceput && forme[i].compare(0, s.size(), s) == 0)) {
      return i + 1;
    }
  }
  const std::string cap = "XSIO 2 ";
  if (s.compare(0, cap.size(), cap) != 0) {
    return inceput && cap.compare(0, s.size(), s) == 0 ? 4 : 0;
  }
  std::size_t i = cap.size();
  for (std::size_t k = 0; k < 32; k++, i++) {
    if (i == s.size()) {
      return inceput ? 4 : 0;
    }
    if (!hex(s[i])) {
      return 0;
    }
  }
  if (i == s.size()) {
    return inceput ? 4 : 0;
  }
  if (s[i++] != ' ') {
    return 0;
  }
  std::size_t cifre = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    i++;
    cifre++;
  }
  if (i == s.size()) {
    return inceput && cifre <= 19 && s.size() < SALUT_MAX ? 4 : 0;
  }
  return s[i] == '\n' && i + 1 == s.size() && cifre >= 1 && cifre <= 19 ? 4 : 0;
}

} // namespace

namespace {

// The other side, as the fuzzer sends it: pieces of a size the input chose.
long citire_de_la(Legatura /*l*/, char *buf, std::size_t n) {
  if (ramas == 0) {
    return 0;
  }
  std::size_t k = n < bucata ? n : bucata;
  k = k < ramas ? k : ramas;
  std::memcpy(buf, date, k);
  date += k;
  ramas -= k;
  return static_cast<long>(k);
}

// Only reading is done here.
Margine margine() {
  Margine m{};
  m.citire_de_la = citire_de_la;
  return m;
}

const Margine MARGINE = margine();
Retea r{};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  for (std::size_t n = 0; n <= size && n <= SALUT_MAX; n++) {
    const std::string inceput(reinterpret_cast<const char *>(data), n);
    const int s = salut_primit(inceput.data(), n);
    if (s > 0 && s != forma(inceput, false)) {
      greseala("a greeting judged wrong");
    }
    if (s <= 0 && forma(inceput, false) != 0) {
      greseala("a greeting not taken");
    }
    if ((s == -1) != (forma(inceput, true) != 0 && forma(inceput, false) == 0)) {
      greseala("the start of a greeting judged wrong");
    }
  }
  if (size == 0) {
    return 0;
  }
  bucata = 1 + data[0] % 64;
  const int f = 1 + (data[0] >> 6) % 2;
  date = data + 1;
  ramas = size - 1;
  r.margine = MARGINE;
  primire_noua(r.primire, f);
  unsigned long long luate = 0;
  char linie[LINIE_RETEA_MAX];
  for (;;) {
    const Citit c = primire_de_la(r, 0);
    if (c == CITIT_INCHIS) {
      r.primire.inchis = true;
    }
    confirmare_luata(r.primire);
    char jeton[JETON_LUNG + 1];
    if (jeton_luat(r.primire, jeton) && std::strlen(jeton) != JETON_LUNG) {
      greseala("a token of another length");
    }
    const long n = linie_primita(r.primire, linie);
    if (n == -2 || n == -3) {
      break;
    }
    if (n == -1) {
      continue; // more is read at the next turn
    }
    if (n > static_cast<long>(LINIE_RETEA_MAX)) {
      greseala("a line longer than the protocol allows");
    }
    if (f == 2 && ++luate > r.primire.numar) {
      greseala("more lines taken than counted");
    }
    aratat.clear();
    linie_distanta(linie, static_cast<std::size_t>(n), adaugare);
    verificare_aratat();
  }
  return 0;
}
