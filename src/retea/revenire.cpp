// Coming back after a break. The guest starts a connection every two
// seconds until one is made (a connection started during the break may
// hang on the system's slow retries), greets with its token, and waits
// for the host's greeting; the host hears every connection out as before
// the game, and takes back only the token it gave.
#include "revenire.h"

#include <cstdio>
#include <cstring>

#include "asteptati.h"
#include "ceas.h"

namespace {

// The guest's connection being made, and when it was started.
Asteptat incercare{-1, {}, 0, 0, {}, 0};
bool conectata = false;
long long pornita = 0;
std::size_t refuzate = 0; // tries in a row refused: nothing listens there

/* Whether two tokens are the same, looked at whole whatever they hold. */
bool acelasi_jeton(const char *a, const char *b) {
  unsigned char d = 0;
  for (std::size_t i = 0; i < JETON_LUNG; i++) {
    d |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return d == 0;
}

/*
 * One more try's outcome c (1 made, 0 not yet, -1 failed, -2 refused):
 * whether the host's computer has now refused a try at each of its
 * addresses in a row. Nothing listens there: its game is gone.
 */
bool refuzat_peste_tot(int c) {
  refuzate = c == -2 ? refuzate + 1 : c == 0 ? refuzate : 0;
  const bool peste_tot = refuzate > 0 && refuzate >= retea_tinte();
  refuzate = peste_tot ? 0 : refuzate;
  return peste_tot;
}

} // namespace

void revenire_oaspete_oprire() {
  if (incercare.l >= 0) {
    retea_abandon(incercare.l);
  }
  incercare.l = -1;
  conectata = false;
}

Legatura revenire_oaspete(const char *jeton, unsigned long long primite) {
  const long long acum = ceas_ms();
  if (incercare.l >= 0 && !conectata) {
    const int c = retea_conectata(incercare.l);
    if (c > 0) {
      char salut_trimis[SALUT_MAX];
      std::snprintf(salut_trimis, sizeof salut_trimis, "XSIO 2 %.32s %llu\n", jeton, primite);
      const Legatura l = incercare.l;
      incercare = asteptare_noua(l, "", salut_trimis);
      conectata = true;
    } else if (c < 0 || acum - pornita >= INCERCARE_MS) {
      revenire_oaspete_oprire();
    }
    if (refuzat_peste_tot(c)) {
      return -2;
    }
  }
  if (conectata) {
    const Salut s = salut(incercare, false);
    if (s == BUN && salut_primit(incercare.primit, incercare.n) == 2) {
      const Legatura l = incercare.l;
      incercare.l = -1;
      conectata = false;
      return l;
    }
    if (s != NECUNOSCUT) {
      revenire_oaspete_oprire();
    }
  }
  if (incercare.l < 0 && acum - pornita >= INCERCARE_MS) {
    const Legatura l = retea_reconectare();
    pornita = acum;
    incercare.l = l >= 0 ? l : -1;
    if (l < 0 && refuzat_peste_tot(static_cast<int>(l))) {
      return -2;
    }
  }
  return -1;
}

Legatura revenire_gazda(const char *jeton, long long legat_din, unsigned long long &primite,
                        char *veste, std::size_t max, bool &ascultare, bool &respins) {
  veste[0] = '\0';
  respins = false;
  if (ascultare && !asteptati_primire()) {
    ascultare = false; // nobody more can come back; the listener goes
    retea_fara_ascultare();
    std::snprintf(veste, max, "xsio: nu mai pot astepta jucatori");
    return -1;
  }
  for (std::size_t i = 0; i < asteptati_numar;) {
    const Salut s = salut(asteptati[i], true);
    if (s == NECUNOSCUT) {
      i++;
      continue;
    }
    if (s == INCHIS) {
      // Closed before it greeted, or after: nobody is there to turn
      // away. So go the guest's own tries that it gave up while this
      // side did not answer (stopped, say): no stranger to tell of.
      retea_inchidere_a(asteptati[i].l);
      asteptati_scoatere(i);
      continue;
    }
    char al_lui[JETON_LUNG + 1];
    Asteptat &a = asteptati[i];
    const bool al_locului =
        s == BUN && salut_revenire(a.primit, a.n, al_lui, primite) && acelasi_jeton(al_lui, jeton);
    if (al_locului && legat_din >= 0 && a.tinut_din == 0) {
      a.tinut_din = ceas_ms(); // the game's connection seems up: does it answer?
      a.pana_la = a.tinut_din + TINUT_MS;
    }
    const bool raspunde = al_locului && legat_din >= 0 && legat_din > a.tinut_din;
    if (al_locului && !raspunde && legat_din >= 0 && ceas_ms() < a.pana_la) {
      i++;
      continue;
    }
    if (al_locului && !raspunde) {
      const Legatura l = a.l;
      asteptati_scoatere(i);
      return l;
    }
    if (s == BUN && salut_primit(asteptati[i].primit, asteptati[i].n) >= 2) {
      retea_trimitere_la(asteptati[i].l, "R\n", 2); // a guest of this game: told why
    }
    respins = true;
    asteptati_respingere(i,
                         s == BUN     ? "xsio: conexiune respinsa de la %s: locul jucatorului 2 "
                                        "este ocupat"
                         : s == TACUT ? "xsio: conexiune de la %s: nu raspunde"
                                      : "xsio: conexiune respinsa de la %s: nu este un joc xsio",
                         veste, max);
    return -1;
  }
  return -1;
}

std::size_t revenire_urmarite(Urmarit *u, std::size_t max) {
  std::size_t n = 0;
  if (incercare.l >= 0 && n < max) {
    u[n++] = {incercare.l, conectata, !conectata};
  }
  const Legatura a = retea_ascultator();
  if (a >= 0 && n < max) {
    u[n++] = {a, true, false};
  }
  for (std::size_t i = 0; i < asteptati_numar && n < max; i++) {
    u[n++] = {asteptati[i].l, true, false};
  }
  return n;
}

int revenire_termen_ms(bool oaspete) {
  int ms = pana_la_primul(asteptati, asteptati_numar);
  int t = -1;
  if (oaspete && conectata) {
    t = pana_la_primul(&incercare, 1);
  } else if (oaspete) {
    const long long ramas = pornita + INCERCARE_MS - ceas_ms();
    t = ramas < 0 ? 0 : static_cast<int>(ramas);
  }
  return t >= 0 && (ms < 0 || t < ms) ? t : ms;
}
