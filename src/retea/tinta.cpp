// The host a guest joins, the same on every platform: the name typed is
// kept and looked up again each time its addresses have all been tried,
// so a host whose address changed is found at its new one.
#include <cstdio>

#include "retea.h"

namespace {

// The host: its name or address and port as typed, and the addresses the
// last look-up gave, the next to try among them.
constexpr std::size_t TINTA_ADRESE_MAX = 4;
struct Tinta {
  char nume[256];
  char port[32];
  Adresa adrese[TINTA_ADRESE_MAX];
  std::size_t numar;
  std::size_t urmatoarea;
};
Tinta tinta{};

/*
 * Looks the target up: its addresses replace those known, unless it has
 * none now (a name server out of reach during a break): then the old ones
 * are tried again.
 */
void cautare() {
  Adresa gasite[TINTA_ADRESE_MAX];
  const std::size_t n = retea_cautare(tinta.nume, tinta.port, gasite, TINTA_ADRESE_MAX);
  for (std::size_t i = 0; i < n; i++) {
    tinta.adrese[i] = gasite[i];
  }
  if (n > 0) {
    tinta.numar = n;
  }
}

} // namespace

std::size_t retea_tinta(const char *adresa, const char *port) {
  std::snprintf(tinta.nume, sizeof tinta.nume, "%s", adresa);
  std::snprintf(tinta.port, sizeof tinta.port, "%s", port);
  tinta.numar = 0;
  tinta.urmatoarea = 0;
  cautare();
  return tinta.numar;
}

std::size_t retea_tinte() {
  return tinta.numar;
}

Legatura retea_reconectare() {
  if (tinta.urmatoarea >= tinta.numar) {
    tinta.urmatoarea = 0;
    cautare();
  }
  if (tinta.numar == 0) {
    return -1;
  }
  return retea_conectare_la(tinta.adrese[tinta.urmatoarea++]);
}
