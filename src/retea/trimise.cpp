// What this side sends in the framed form. The player's lines are kept in
// a ring, each with its mark, until the other side confirms it has them;
// after a break they are sent again from the first it lacks. The
// connection's own lines go between the player's, never inside one.
#include "trimise.h"

#include <cstring>

namespace {

// The lines kept: positions count bytes since the game began; the ring
// holds those from `inceput` to `sfarsit`, and those up to `trimis` have
// been handed to the connection.
constexpr std::size_t INEL_MAX = 16384;
char inel[INEL_MAX];
unsigned long long inceput = 0;
unsigned long long trimis = 0;
unsigned long long sfarsit = 0;
unsigned long long puse = 0;
unsigned long long confirmate = 0;

// The connection's own line on its way, and how much of it is sent.
char proprie[SALUT_MAX + 8];
std::size_t proprie_n = 0;
std::size_t proprie_dat = 0;

/* Whether the connection is between two of the player's lines. */
bool intre_linii() {
  return trimis == inceput || inel[(trimis - 1) % INEL_MAX] == '\n';
}

} // namespace

void trimise_noi() {
  inceput = trimis = sfarsit = puse = confirmate = 0;
  proprie_n = proprie_dat = 0;
}

bool trimise_loc(std::size_t n) {
  return INEL_MAX - (sfarsit - inceput) >= n + 1;
}

void trimise_punere(const char *s, std::size_t n) {
  inel[sfarsit++ % INEL_MAX] = 'L';
  for (std::size_t i = 0; i < n; i++) {
    inel[sfarsit++ % INEL_MAX] = s[i];
  }
  puse++;
}

bool trimise_confirmare(unsigned long long m) {
  if (m > puse) {
    return false;
  }
  while (confirmate < m) {
    while (inel[inceput++ % INEL_MAX] != '\n') {
    }
    confirmate++;
  }
  if (trimis < inceput) {
    trimis = inceput;
  }
  return true;
}

void trimise_de_la_capat() {
  trimis = inceput;
  proprie_n = proprie_dat = 0;
}

bool trimise_proprie(const char *text) {
  const std::size_t n = std::strlen(text);
  if (proprie_n != 0 || n > sizeof proprie) {
    return false;
  }
  std::memcpy(proprie, text, n);
  proprie_n = n;
  proprie_dat = 0;
  return true;
}

long trimise_golire(Legatura l) {
  long dat = 0;
  for (;;) {
    if (proprie_n != 0 && (proprie_dat > 0 || intre_linii())) {
      const long k = retea_trimitere_la(l, proprie + proprie_dat, proprie_n - proprie_dat);
      if (k < 0) {
        return -1;
      }
      dat += k;
      proprie_dat += static_cast<std::size_t>(k);
      if (proprie_dat < proprie_n) {
        return dat;
      }
      proprie_n = proprie_dat = 0;
      continue;
    }
    if (trimis == sfarsit) {
      return dat;
    }
    const std::size_t de_la = static_cast<std::size_t>(trimis % INEL_MAX);
    const unsigned long long ramas = sfarsit - trimis;
    std::size_t bucata = INEL_MAX - de_la;
    if (ramas < bucata) {
      bucata = static_cast<std::size_t>(ramas);
    }
    if (proprie_n != 0) {
      // Only to the end of the line under way: the own line goes next.
      const void *nl = std::memchr(inel + de_la, '\n', bucata);
      if (nl != nullptr) {
        bucata = static_cast<std::size_t>(static_cast<const char *>(nl) - (inel + de_la)) + 1;
      }
    }
    const long k = retea_trimitere_la(l, inel + de_la, bucata);
    if (k < 0) {
      return -1;
    }
    dat += k;
    trimis += static_cast<unsigned long long>(k);
    if (static_cast<std::size_t>(k) < bucata) {
      return dat;
    }
  }
}

bool trimise_golite() {
  return proprie_n == 0 && trimis == sfarsit;
}

bool trimise_confirmate() {
  return inceput == sfarsit;
}
