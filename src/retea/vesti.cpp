// The lines the connection has for the player, in order.
#include <cstdio>

#include "masina.h"

void vestire(Vesti &v, const char *text, bool numarata) {
  if (v.puse - v.luate == VESTI_MAX) {
    v.luate++; // the oldest gives way: the newest says how things stand now
  }
  v.numarate[v.puse % VESTI_MAX] = numarata;
  std::snprintf(v.text[v.puse++ % VESTI_MAX], MESAJ_MAX, "%s", text);
}

const char *masina_veste(Retea &r, bool &numarata) {
  Vesti &v = r.vesti;
  if (v.luate == v.puse) {
    return nullptr;
  }
  numarata = v.numarate[v.luate % VESTI_MAX];
  std::snprintf(v.luata, sizeof v.luata, "%s", v.text[v.luate++ % VESTI_MAX]);
  return v.luata;
}
