// Connections whose greetings are awaited, each with its own time to
// greet; the host hears out several at once, so silent ones never keep a
// player out.
#include "asteptati.h"

#include <cstdio>
#include <cstring>

#include "ceas.h"

Asteptat asteptati[ASTEPTATI_MAX];
std::size_t asteptati_numar = 0;

Asteptat asteptare_noua(Legatura l, const char *de_la, const char *salut_trimis) {
  Asteptat a{};
  a.l = l;
  a.pana_la = ceas_ms() + TIMP_SALUT_MS;
  std::snprintf(a.de_la, sizeof a.de_la, "%s", de_la);
  const std::size_t n = std::strlen(salut_trimis);
  if (retea_trimitere_la(l, salut_trimis, n) != static_cast<long>(n)) {
    a.pana_la = ceas_ms(); // a fresh connection that takes no greeting: given up at once
  }
  return a;
}

Salut salut(Asteptat &a, bool de_oaspete) {
  for (;;) {
    const int cum = salut_primit(a.primit, a.n);
    if (cum > 0) {
      return !de_oaspete || retea_deschisa(a.l) ? BUN : INCHIS;
    }
    if (cum == 0) {
      return GRESIT;
    }
    const long k = retea_citire_de_la(a.l, a.primit + a.n, 1);
    if (k == 1) {
      a.n++;
      continue;
    }
    if (k == 0 || k == -2) {
      return INCHIS;
    }
    return ceas_ms() >= a.pana_la ? TACUT : NECUNOSCUT;
  }
}

int pana_la_primul(const Asteptat *a, std::size_t n) {
  long long ms = -1;
  for (std::size_t i = 0; i < n; i++) {
    const long long ramas = a[i].pana_la - ceas_ms() + 1;
    const long long r = ramas < 0 ? 0 : ramas;
    ms = ms < 0 || r < ms ? r : ms;
  }
  return static_cast<int>(ms);
}

void asteptati_scoatere(std::size_t i) {
  std::memmove(asteptati + i, asteptati + i + 1, (asteptati_numar - i - 1) * sizeof asteptati[0]);
  asteptati_numar--;
}

void asteptati_respingere(std::size_t i, const char *format, char *text, std::size_t max) {
  std::snprintf(text, max, format, asteptati[i].de_la);
  retea_inchidere_a(asteptati[i].l);
  asteptati_scoatere(i);
}

void asteptati_inchidere() {
  for (std::size_t i = 0; i < asteptati_numar; i++) {
    retea_inchidere_a(asteptati[i].l);
  }
  asteptati_numar = 0;
}

bool asteptati_primire() {
  for (;;) {
    char de_la[DE_LA_MAX];
    const Legatura l = retea_acceptare(de_la, sizeof de_la);
    if (l == -1) {
      return true;
    }
    if (l < 0) {
      return false;
    }
    if (asteptati_numar == ASTEPTATI_MAX) {
      retea_inchidere_a(asteptati[0].l); // the oldest gives way, without a word
      asteptati_scoatere(0);
    }
    asteptati[asteptati_numar++] = asteptare_noua(l, de_la, SALUT);
  }
}
