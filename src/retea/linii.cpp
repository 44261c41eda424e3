// The lines on the connection: the greeting, the receiving buffer, and what
// of a received line may be shown.
#include <cstring>

#include "retea.h"

namespace {

// Received and not yet taken: at most a line and its line end, and a little
// more, whatever the other side sends.
char primit[2 * (LINIE_RETEA_MAX + 1)];
std::size_t plin = 0;
bool inchis = false;

} // namespace

int salut_primit(const char *s, std::size_t n) {
  const std::size_t lung = sizeof SALUT - 1;
  if (std::memcmp(s, SALUT, n < lung ? n : lung) != 0) {
    return 0;
  }
  return n < lung ? -1 : n == lung ? 1 : 0;
}

void primire_noua() {
  plin = 0;
  inchis = false;
}

bool retea_urmarita() {
  return !inchis && plin < sizeof primit && RETEA_DESCRIPTOR() >= 0;
}

Preluare RETEA_PRELUARE() {
  while (retea_urmarita()) {
    const long n = RETEA_CITIRE(primit + plin, sizeof primit - plin);
    if (n == -1) {
      break;
    }
    if (n <= 0) {
      inchis = true;
      return n == 0 ? PRELUARE_INCHISA : n == -3 ? PRELUARE_TACERE : PRELUARE_PIERDUTA;
    }
    plin += static_cast<std::size_t>(n);
  }
  return PRELUARE_DATE;
}

const char *motiv_sfarsit(Preluare p) {
  return p == PRELUARE_INCHISA ? "xsio: celalalt jucator a iesit din joc"
         : p == PRELUARE_TACERE
             ? "xsio: celalalt calculator nu mai raspunde; jocul se incheie la randul lui"
             : "xsio: legatura cu celalalt jucator s-a pierdut";
}

long linie_primita(char *out) {
  const void *sfarsit = std::memchr(primit, '\n', plin);
  std::size_t lung = 0;
  std::size_t luat = 0;
  if (sfarsit != nullptr) {
    lung = static_cast<std::size_t>(static_cast<const char *>(sfarsit) - primit);
    luat = lung + 1;
  } else if (plin > LINIE_RETEA_MAX) {
    return -3;
  } else if (inchis && plin > 0) {
    lung = luat = plin; // a last line cut short by the close
  } else {
    return inchis ? -2 : -1;
  }
  if (lung > LINIE_RETEA_MAX) {
    return -3;
  }
  std::memcpy(out, primit, lung);
  std::memmove(primit, primit + luat, plin - luat);
  plin -= luat;
  return static_cast<long>(lung);
}
