// Fuzz target: the receiving side of a game at two computers, on arbitrary
// bytes from the other side. The greeting is judged on every prefix; then
// the bytes come in pieces of every size and are taken a line at a time.
// After every run: no line is longer than the protocol allows, a line too
// long is caught before more is taken, and every line as shown is plain
// printable ASCII.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "retea/retea.h"

namespace {

const uint8_t *date = nullptr;
std::size_t ramas = 0;
std::size_t bucata = 1;

void greseala(const char *ce) {
  std::fprintf(stderr, "%s\n", ce);
  std::abort();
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
  char aratat[2 * LINIE_RETEA_MAX + 1];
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
    const std::size_t k = forma_sigura(linie, static_cast<std::size_t>(n), aratat);
    for (std::size_t i = 0; i < k; i++) {
      if (aratat[i] < 0x20 || aratat[i] > 0x7e) {
        greseala("a byte shown as it came");
      }
    }
  }
  return 0;
}
