// The sealed records on the game's connection. Each direction has its key
// and counts its records: a record opens only with its own number, so one
// that is changed, cut, replayed, reordered or left out opens nothing,
// and the connection is taken for broken.
#include <cstring>

#include "masina.h"

namespace {

// The leaving line, the last text a side sends.
constexpr char PLECARE[] = "Q\n";

/* Seals n bytes of text as the next record at `la` (2 + n + ETICHETA_LUNG bytes). */
void pecetluire(Canal &c, const unsigned char *s, std::size_t n, unsigned char *la) {
  const std::size_t lung = n + ETICHETA_LUNG;
  la[0] = static_cast<unsigned char>(lung >> 8);
  la[1] = static_cast<unsigned char>(lung & 0xff);
  cifru_pecetluire(c.cheie_trimitere, c.trimise, la, 2, s, n, la + 2);
}

/* The leaving record, sealed as the one after those sealed so far. */
void plecare_pregatita(Canal &c) {
  pecetluire(c, reinterpret_cast<const unsigned char *>(PLECARE), sizeof PLECARE - 1, c.plecare);
}

} // namespace

void canal_nou(Canal &c, const unsigned char *secret, bool gazda) {
  cifru_derivare(secret, gazda ? 1 : 2, c.cheie_trimitere);
  cifru_derivare(secret, gazda ? 2 : 1, c.cheie_primire);
  c.trimise = c.primite = 0;
  c.iesire_n = c.iesire_dat = c.intrare_n = 0;
  plecare_pregatita(c);
}

bool canal_golit(const Canal &c) {
  return c.iesire_dat == c.iesire_n;
}

long canal_golire(Retea &r, Legatura l) {
  Canal &c = r.canal;
  if (canal_golit(c)) {
    return 0;
  }
  const long k = r.margine.trimitere_la(l, reinterpret_cast<const char *>(c.iesire + c.iesire_dat),
                                        c.iesire_n - c.iesire_dat);
  if (k < 0) {
    return -1;
  }
  c.iesire_dat += static_cast<std::size_t>(k);
  if (canal_golit(c)) {
    c.iesire_n = c.iesire_dat = 0;
  }
  return k;
}

long canal_trimitere(Retea &r, Legatura l, const char *s, std::size_t n) {
  Canal &c = r.canal;
  if (n > PECETE_TEXT_MAX) {
    n = PECETE_TEXT_MAX;
  }
  const std::size_t lung = 2 + n + ETICHETA_LUNG;
  if (sizeof c.iesire - c.iesire_n < lung) {
    if (canal_golire(r, l) < 0) {
      return -1;
    }
    if (c.iesire_dat > 0) {
      std::memmove(c.iesire, c.iesire + c.iesire_dat, c.iesire_n - c.iesire_dat);
      c.iesire_n -= c.iesire_dat;
      c.iesire_dat = 0;
    }
    if (sizeof c.iesire - c.iesire_n < lung) {
      return 0;
    }
  }
  pecetluire(c, reinterpret_cast<const unsigned char *>(s), n, c.iesire + c.iesire_n);
  c.iesire_n += lung;
  c.trimise++;
  plecare_pregatita(c);
  return canal_golire(r, l) < 0 ? -1 : static_cast<long>(n);
}

namespace {

/* The length of the record at the start of what came: 0 while unknown. */
std::size_t lungime(const Canal &c) {
  return c.intrare_n < 2 ? 0 : (std::size_t{c.intrare[0]} << 8) | c.intrare[1];
}

} // namespace

bool canal_de_deschis(const Canal &c) {
  const std::size_t lung = lungime(c);
  return lung != 0 && c.intrare_n >= 2 + lung;
}

long canal_citire(Retea &r, Legatura l, char *buf, std::size_t n) {
  Canal &c = r.canal;
  std::size_t dat = 0;
  for (;;) {
    const std::size_t lung = lungime(c);
    if (c.intrare_n >= 2 && (lung < ETICHETA_LUNG || lung > PECETE_TEXT_MAX + ETICHETA_LUNG)) {
      return -2; // no record of ours is that long
    }
    if (canal_de_deschis(c) && lung - ETICHETA_LUNG <= n - dat) {
      if (!cifru_deschidere(c.cheie_primire, c.primite, c.intrare, 2, c.intrare + 2, lung,
                            reinterpret_cast<unsigned char *>(buf + dat))) {
        return -2;
      }
      c.primite++;
      dat += lung - ETICHETA_LUNG;
      std::memmove(c.intrare, c.intrare + 2 + lung, c.intrare_n - 2 - lung);
      c.intrare_n -= 2 + lung;
      continue;
    }
    if (dat > 0 || canal_de_deschis(c) || c.intrare_n == sizeof c.intrare) {
      return dat > 0 ? static_cast<long>(dat) : -1; // (never a read of nothing)
    }
    const long k = r.margine.citire_de_la(l, reinterpret_cast<char *>(c.intrare + c.intrare_n),
                                          sizeof c.intrare - c.intrare_n);
    if (k <= 0) {
      return k;
    }
    c.intrare_n += static_cast<std::size_t>(k);
  }
}

void canal_plecare(const Retea &r, Legatura l) {
  const Canal &c = r.canal;
  if (c.iesire_dat < c.iesire_n) {
    r.margine.trimitere_la(l, reinterpret_cast<const char *>(c.iesire + c.iesire_dat),
                           c.iesire_n - c.iesire_dat);
  }
  r.margine.trimitere_la(l, reinterpret_cast<const char *>(c.plecare), sizeof c.plecare);
}
