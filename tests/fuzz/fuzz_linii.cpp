// Fuzz target: the receiving side of a game at two computers, on arbitrary
// bytes from the other side. The greeting is judged on every prefix; then
// the bytes come in pieces of every size and are taken a line at a time.
// After every run: no line is longer than the protocol allows, a line too
// long is caught before more is taken, and every line as a terminal shows
// it (as typed text is shown) is valid UTF-8 with no control character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/posix/caractere.h"
#include "retea/retea.h"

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
  const auto *p = reinterpret_cast<const unsigned char *>(aratat.data());
  std::size_t i = 0;
  while (i < aratat.size()) {
    long cod = 0;
    const std::size_t len = caracter(p + i, aratat.size() - i, cod);
    if (len == 0 || cod < 0) {
      greseala("bytes of no character shown");
    }
    if (cod < 0x20 || (cod >= 0x7f && cod < 0xa0)) {
      greseala("a control character shown as it came");
    }
    i += len;
  }
}

} // namespace

// The other side, as the fuzzer sends it: pieces of a size the input chose.
long RETEA_CITIRE(char *buf, std::size_t n) {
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

long long RETEA_DESCRIPTOR() {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  for (std::size_t n = 0; n <= size && n <= sizeof SALUT; n++) {
    const int s = salut_primit(reinterpret_cast<const char *>(data), n);
    const bool e = n == sizeof SALUT - 1 && std::memcmp(data, SALUT, n) == 0;
    if ((s == 1) != e) {
      greseala("the greeting judged wrong");
    }
  }
  if (size == 0) {
    return 0;
  }
  bucata = 1 + data[0] % 64;
  date = data + 1;
  ramas = size - 1;
  primire_noua();
  char linie[LINIE_RETEA_MAX];
  for (;;) {
    RETEA_PRELUARE();
    const long n = linie_primita(linie);
    if (n == -2 || n == -3) {
      break;
    }
    if (n == -1) {
      continue; // more is read at the next turn
    }
    if (n > static_cast<long>(LINIE_RETEA_MAX)) {
      greseala("a line longer than the protocol allows");
    }
    aratat.clear();
    text_sigur(linie, static_cast<std::size_t>(n), adaugare);
    verificare_aratat();
  }
  return 0;
}
