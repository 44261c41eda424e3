// A line from the other computer, made safe to show: one rule for both
// consoles, kept here once.
#include "linie_distanta.h"

void linie_distanta(const char *s, std::size_t n, void (*scrie)(const char *s, std::size_t n)) {
  char buf[256];
  std::size_t plin = 0;
  for (std::size_t i = 0; i < n; i++) {
    if (plin + 2 > sizeof buf) {
      scrie(buf, plin);
      plin = 0;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) {
      buf[plin++] = '^';
      buf[plin++] = static_cast<char>(b ^ 0x40);
    } else {
      buf[plin++] = b >= 0x80 ? '?' : static_cast<char>(b);
    }
  }
  if (plin > 0) {
    scrie(buf, plin);
  }
}
