// What this side sends in the framed form. The player's lines are kept in
// a ring, each with its mark, until the other side confirms it has them;
// after a break they are sent again from the first it lacks. The
// connection's own lines go between the player's, never inside one.
#include <cstring>

#include "masina.h"

namespace {

/* Whether the connection is between two of the player's lines. */
bool intre_linii(const Trimise &t) {
  return t.trimis == t.inceput || t.inel[(t.trimis - 1) % INEL_MAX] == '\n';
}

/*
 * Hands n bytes to connection l: sealed, as one record, taken whole or
 * not at all; else as the connection takes them.
 */
long trimitere(Retea &r, Legatura l, const char *s, std::size_t n) {
  return r.forma == 3 ? canal_trimitere(r, l, s, n) : r.margine.trimitere_la(l, s, n);
}

} // namespace

void trimise_noi(Trimise &t) {
  t.inceput = t.trimis = t.sfarsit = t.puse = t.confirmate = 0;
  t.proprie_n = t.proprie_dat = 0;
}

bool trimise_loc(const Trimise &t, std::size_t n) {
  return INEL_MAX - (t.sfarsit - t.inceput) >= n + 1;
}

void trimise_punere(Trimise &t, const char *s, std::size_t n) {
  t.inel[t.sfarsit++ % INEL_MAX] = 'L';
  for (std::size_t i = 0; i < n; i++) {
    t.inel[t.sfarsit++ % INEL_MAX] = s[i];
  }
  t.puse++;
}

bool trimise_confirmare(Trimise &t, unsigned long long m) {
  if (m > t.puse) {
    return false;
  }
  while (t.confirmate < m) {
    while (t.inel[t.inceput++ % INEL_MAX] != '\n') {
    }
    t.confirmate++;
  }
  if (t.trimis < t.inceput) {
    t.trimis = t.inceput;
  }
  return true;
}

void trimise_de_la_capat(Trimise &t) {
  t.trimis = t.inceput;
  t.proprie_n = t.proprie_dat = 0;
}

bool trimise_proprie(Trimise &t, const char *text) {
  const std::size_t n = std::strlen(text);
  if (t.proprie_n != 0 || n > sizeof t.proprie) {
    return false;
  }
  std::memcpy(t.proprie, text, n);
  t.proprie_n = n;
  t.proprie_dat = 0;
  return true;
}

long trimise_golire(Retea &r, Legatura l) {
  Trimise &t = r.trimise;
  long dat = 0;
  if (r.forma == 3 && canal_golire(r, l) < 0) {
    return -1; // what was sealed before goes first
  }
  for (;;) {
    if (t.proprie_n != 0 && (t.proprie_dat > 0 || intre_linii(t))) {
      const long k = trimitere(r, l, t.proprie + t.proprie_dat, t.proprie_n - t.proprie_dat);
      if (k < 0) {
        return -1;
      }
      dat += k;
      t.proprie_dat += static_cast<std::size_t>(k);
      if (t.proprie_dat < t.proprie_n) {
        return dat;
      }
      t.proprie_n = t.proprie_dat = 0;
      continue;
    }
    if (t.trimis == t.sfarsit) {
      return dat;
    }
    const std::size_t de_la = static_cast<std::size_t>(t.trimis % INEL_MAX);
    const unsigned long long ramas = t.sfarsit - t.trimis;
    std::size_t bucata = INEL_MAX - de_la;
    if (ramas < bucata) {
      bucata = static_cast<std::size_t>(ramas);
    }
    if (t.proprie_n != 0 || r.forma == 3) {
      // Only to the end of the line under way: the own line goes next,
      // and a sealed record holds whole lines, so the leaving record
      // always falls between two of them.
      const void *nl = std::memchr(t.inel + de_la, '\n', bucata);
      if (nl != nullptr) {
        bucata = static_cast<std::size_t>(static_cast<const char *>(nl) - (t.inel + de_la)) + 1;
      }
    }
    const long k = trimitere(r, l, t.inel + de_la, bucata);
    if (k < 0) {
      return -1;
    }
    dat += k;
    t.trimis += static_cast<unsigned long long>(k);
    if (static_cast<std::size_t>(k) < bucata) {
      return dat;
    }
  }
}

bool trimise_golite(const Trimise &t) {
  return t.proprie_n == 0 && t.trimis == t.sfarsit;
}

bool trimise_confirmate(const Trimise &t) {
  return t.inceput == t.sfarsit;
}
