// The lines the connection has for the player, in order.
#include "vesti.h"

#include <cstdio>

#include "asteptati.h"
#include "retea.h"

namespace {

constexpr std::size_t VESTI_MAX = 4;
char vesti[VESTI_MAX][MESAJ_MAX];
bool numarate[VESTI_MAX];
std::size_t puse = 0;
std::size_t luate = 0;
char luata[MESAJ_MAX];

} // namespace

void vestire(const char *text, bool numarata) {
  if (puse - luate == VESTI_MAX) {
    luate++; // the oldest gives way: the newest says how things stand now
  }
  numarate[puse % VESTI_MAX] = numarata;
  std::snprintf(vesti[puse++ % VESTI_MAX], MESAJ_MAX, "%s", text);
}

const char *RETEA_VESTE(bool &numarata) {
  if (luate == puse) {
    return nullptr;
  }
  numarata = numarate[luate % VESTI_MAX];
  std::snprintf(luata, sizeof luata, "%s", vesti[luate++ % VESTI_MAX]);
  return luata;
}
