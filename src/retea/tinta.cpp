// The host a guest joins, the same on every platform: the name typed is
// kept and looked up again each time its addresses have all been tried,
// so a host whose address changed is found at its new one.
#include <cstdio>

#include "masina.h"

namespace {

/*
 * Looks the target up: its addresses replace those known, unless it has
 * none now (a name server out of reach during a break): then the old ones
 * are tried again.
 */
void cautare(Retea &r) {
  Tinta &t = r.tinta;
  Adresa gasite[TINTA_ADRESE_MAX];
  const std::size_t n = r.margine.cautare(t.nume, t.port, gasite, TINTA_ADRESE_MAX);
  for (std::size_t i = 0; i < n; i++) {
    t.adrese[i] = gasite[i];
  }
  if (n > 0) {
    t.numar = n;
  }
}

} // namespace

std::size_t tinta_noua(Retea &r, const char *adresa, const char *port) {
  Tinta &t = r.tinta;
  std::snprintf(t.nume, sizeof t.nume, "%s", adresa);
  std::snprintf(t.port, sizeof t.port, "%s", port);
  t.numar = 0;
  t.urmatoarea = 0;
  cautare(r);
  return t.numar;
}

Legatura tinta_urmatoare(Retea &r) {
  Tinta &t = r.tinta;
  if (t.urmatoarea >= t.numar) {
    t.urmatoarea = 0;
    cautare(r);
  }
  if (t.numar == 0) {
    return -1;
  }
  t.ultima_locala = t.adrese[t.urmatoarea].locala;
  return r.margine.conectare_la(t.adrese[t.urmatoarea++]);
}
