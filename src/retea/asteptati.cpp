// Connections whose greetings are awaited, each with its own time to
// greet; the host hears out several at once, so silent ones never keep a
// player out.
#include <cstdio>
#include <cstring>

#include "masina.h"

// Keeps the connections whose greetings are still coming in an array in r, oldest first.
// asteptati_primire appends newcomers and greets them, salut reads what each has answered, and the
// caller drops an entry with asteptati_scoatere or asteptati_respingere. Deadlines are set and
// tested against r.acum, so the caller has to refresh it before each round.
Asteptat asteptare_noua(Retea &r, Legatura l, const char *de_la, const char *salut_trimis) {
  Asteptat a{};
  a.l = l;
  a.pana_la = r.acum + TIMP_SALUT_MS;
  std::snprintf(a.de_la, sizeof a.de_la, "%s", de_la);
  const std::size_t n = std::strlen(salut_trimis);
  if (r.margine.trimitere_la(l, salut_trimis, n) != static_cast<long>(n)) {
    a.pana_la = r.acum; // a fresh connection that takes no greeting: given up at once
  }
  return a;
}

Salut salut(Retea &r, Asteptat &a, bool de_oaspete) {
  for (;;) {
    const int cum = salut_primit(a.primit, a.n);
    if (cum > 0) {
      return !de_oaspete || r.margine.deschisa(a.l) ? BUN : INCHIS;
    }
    if (cum == 0) {
      return GRESIT;
    }
    const long k = r.margine.citire_de_la(a.l, a.primit + a.n, 1);
    if (k == 1) {
      a.n++;
      continue;
    }
    if (k == 0 || k == -2) {
      return INCHIS;
    }
    // The deadline is tested only once reading has yielded nothing, so a greeting that has already
    // arrived whole still counts when it is looked at late.
    return r.acum >= a.pana_la ? TACUT : NECUNOSCUT;
  }
}

int pana_la_primul(const Asteptat *a, std::size_t n, long long acum) {
  long long ms = -1;
  for (std::size_t i = 0; i < n; i++) {
    // With pana_la 10000 and acum 9990 this gives 11 ms, just past the moment salut calls TACUT.
    const long long ramas = a[i].pana_la - acum + 1;
    const long long r = ramas < 0 ? 0 : ramas;
    ms = ms < 0 || r < ms ? r : ms;
  }
  return static_cast<int>(ms);
}

void asteptati_scoatere(Retea &r, std::size_t i) {
  // Closing the gap keeps the oldest at index 0. i must be below asteptati_numar, or the size
  // wraps around.
  std::memmove(r.asteptati + i, r.asteptati + i + 1,
               (r.asteptati_numar - i - 1) * sizeof r.asteptati[0]);
  r.asteptati_numar--;
}

void asteptati_respingere(Retea &r, std::size_t i, const char *format, char *text,
                          std::size_t max) {
  // Written before the removal, which overwrites this entry's de_la.
  std::snprintf(text, max, format, r.asteptati[i].de_la);
  r.margine.inchidere_a(r.asteptati[i].l);
  asteptati_scoatere(r, i);
}

void asteptati_inchidere(Retea &r) {
  for (std::size_t i = 0; i < r.asteptati_numar; i++) {
    r.margine.inchidere_a(r.asteptati[i].l);
  }
  r.asteptati_numar = 0;
}

bool asteptati_primire(Retea &r) {
  for (;;) {
    char de_la[DE_LA_MAX];
    const Legatura l = r.margine.acceptare(de_la, sizeof de_la);
    if (l == -1) {
      return true;
    }
    if (l < 0) {
      return false;
    }
    if (r.asteptati_numar == ASTEPTATI_MAX) {
      r.margine.inchidere_a(r.asteptati[0].l); // the oldest gives way, without a word
      asteptati_scoatere(r, 0);
    }
    Asteptat &a = r.asteptati[r.asteptati_numar++];
    a = asteptare_noua(r, l, de_la, r.cu_cod ? SALUT_PECETLUIT : SALUT);
    if (r.cu_cod) {
      recunoastere_inceput(r, a);
    }
  }
}
