// Coming back after a break. The guest starts a connection every two
// seconds until one is made (a connection started during the break may
// hang on the system's slow retries), greets with its token, and waits
// for the host's greeting; the host hears every connection out as before
// the game, and takes back only the token it gave.
#include <cstdio>
#include <cstring>

#include "../limba/limba.h"
#include "masina.h"

namespace {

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
 * addresses in a row. Nothing listens there: its game is gone. A refusal
 * from this computer's own address is no such word: there a forward to
 * the host (an SSH tunnel) is gone, maybe for a while, and the seat is
 * still kept; it counts as a try that failed.
 */
bool refuzat_peste_tot(Retea &r, int c) {
  if (c == -2 && r.tinta.ultima_locala) {
    c = -1;
  }
  std::size_t &refuzate = r.incercare.refuzate;
  refuzate = c == -2 ? refuzate + 1 : c == 0 ? refuzate : 0;
  const bool peste_tot = refuzate > 0 && refuzate >= r.tinta.numar;
  refuzate = peste_tot ? 0 : refuzate;
  return peste_tot;
}

} // namespace

void revenire_oaspete_oprire(Retea &r) {
  Incercare &i = r.incercare;
  if (i.a.l >= 0) {
    r.margine.abandon(i.a.l);
  }
  i.a.l = -1;
  i.conectata = false;
}

Legatura revenire_oaspete(Retea &r) {
  Incercare &i = r.incercare;
  if (i.a.l >= 0 && !i.conectata) {
    int c = r.margine.conectata(i.a.l);
    if (c == 0 && r.acum - i.pornita >= INCERCARE_MS) {
      c = -1; // unanswered in its time: no refusal, whatever came before
    }
    if (c > 0) {
      char salut_trimis[SALUT_MAX];
      std::snprintf(salut_trimis, sizeof salut_trimis, "XSIO 2 %.32s %llu\n", r.jeton,
                    r.primire.numar);
      i.a = asteptare_noua(r, i.a.l, "", r.forma == 3 ? SALUT_PECETLUIT : salut_trimis);
      i.conectata = true;
    } else if (c < 0) {
      revenire_oaspete_oprire(r);
    }
    if (refuzat_peste_tot(r, c)) {
      return -2;
    }
  }
  if (i.conectata) {
    Salut s = salut(r, i.a, false);
    const int forma = s == BUN ? salut_primit(i.a.primit, i.a.n) : 0;
    if (forma == 3 && r.forma == 3) {
      // The host proves it holds this game, and this side that it is its guest.
      s = recunoastere_oaspete(r, i.a, true);
      if (s == BUN) {
        recunoastere_legare(r, i.a);
      }
    }
    if (s == BUN && forma == r.forma) {
      const Legatura l = i.a.l;
      i.a.l = -1;
      i.conectata = false;
      return l;
    }
    if (s != NECUNOSCUT) {
      revenire_oaspete_oprire(r);
    }
  }
  if (i.a.l < 0 && r.acum - i.pornita >= INCERCARE_MS) {
    const Legatura l = tinta_urmatoare(r);
    i.pornita = r.acum;
    i.a.l = l >= 0 ? l : -1;
    if (l < 0 && refuzat_peste_tot(r, static_cast<int>(l))) {
      return -2;
    }
  }
  return -1;
}

Legatura revenire_gazda(Retea &r, Asteptat &intors, char *veste, std::size_t max,
                        bool &respins) {
  veste[0] = '\0';
  respins = false;
  if (r.ascultare && !asteptati_primire(r)) {
    r.ascultare = false; // nobody more can come back; the listener goes
    r.margine.fara_ascultare();
    std::snprintf(veste, max, "%s", _("xsio: nu mai pot astepta jucatori"));
    return -1;
  }
  // While the game's connection is up: when something last came on it.
  const long long legat_din = r.stare == LEGAT ? r.ultima_primire : -1;
  for (std::size_t i = 0; i < r.asteptati_numar;) {
    Salut s = salut(r, r.asteptati[i], true);
    if (s == NECUNOSCUT) {
      i++;
      continue;
    }
    if (s == INCHIS) {
      // Closed before it greeted, or after: nobody is there to turn
      // away. So go the guest's own tries that it gave up while this
      // side did not answer (stopped, say): no stranger to tell of.
      r.margine.inchidere_a(r.asteptati[i].l);
      asteptati_scoatere(r, i);
      continue;
    }
    Asteptat &a = r.asteptati[i];
    if (r.forma == 3 && s == BUN && salut_primit(a.primit, a.n) == 3) {
      // Sealed: only the guest's proof of the return secret takes the seat,
      // at once, from a connection still open.
      s = recunoastere_gazda(r, a);
      if (s == NECUNOSCUT) {
        i++;
        continue;
      }
      if (s == BUN && r.margine.deschisa(a.l)) {
        intors = a;
        asteptati_scoatere(r, i);
        return intors.l;
      }
      if (s == INCHIS || s == BUN) {
        r.margine.inchidere_a(a.l); // a try the guest gave up itself
        asteptati_scoatere(r, i);
        continue;
      }
      s = s == TACUT ? TACUT : BUN; // told as a guest turned away
    } else if (r.forma != 2 || s != BUN || salut_primit(a.primit, a.n) != 4) {
      s = s == BUN && salut_primit(a.primit, a.n) == 3 ? GRESIT : s; // no sealed game here
    } else {
      char al_lui[JETON_LUNG + 1];
      const bool al_locului = salut_revenire(a.primit, a.n, al_lui, a.numar) &&
                              acelasi_jeton(al_lui, r.jeton);
      if (al_locului && legat_din >= 0 && a.tinut_din == 0) {
        a.tinut_din = r.acum; // the game's connection seems up: does it answer?
        a.pana_la = a.tinut_din + TINUT_MS;
      }
      const bool raspunde = al_locului && legat_din >= 0 && legat_din > a.tinut_din;
      if (al_locului && !raspunde && legat_din >= 0 && r.acum < a.pana_la) {
        i++;
        continue;
      }
      if (al_locului && !raspunde) {
        intors = a;
        asteptati_scoatere(r, i);
        return intors.l;
      }
    }
    if (r.forma == 2 && s == BUN && salut_primit(a.primit, a.n) >= 2) {
      r.margine.trimitere_la(a.l, "R\n", 2); // a guest of this game: told why
    }
    respins = true;
    asteptati_respingere(r, i,
                         s == BUN     ? _("xsio: conexiune respinsa de la %s: locul jucatorului 2 "
                                              "este ocupat")
                         : s == TACUT ? _("xsio: conexiune de la %s: nu raspunde")
                                      : _("xsio: conexiune respinsa de la %s: nu este un joc xsio"),
                         veste, max);
    return -1;
  }
  return -1;
}

std::size_t revenire_urmarite(const Retea &r, Urmarit *u, std::size_t max) {
  std::size_t n = 0;
  const Incercare &i = r.incercare;
  if (i.a.l >= 0 && n < max) {
    u[n++] = {i.a.l, i.conectata, !i.conectata};
  }
  const Legatura a = r.margine.ascultator();
  if (a >= 0 && n < max) {
    u[n++] = {a, true, false};
  }
  for (std::size_t k = 0; k < r.asteptati_numar && n < max; k++) {
    u[n++] = {r.asteptati[k].l, true, false};
  }
  return n;
}

int revenire_termen_ms(const Retea &r, long long acum) {
  const Incercare &i = r.incercare;
  const bool oaspete = !r.gazda && r.stare == CAZUT; // the guest is connecting again
  int ms = pana_la_primul(r.asteptati, r.asteptati_numar, acum);
  int t = -1;
  if (oaspete && i.conectata) {
    t = pana_la_primul(&i.a, 1, acum);
  } else if (oaspete) {
    const long long ramas = i.pornita + INCERCARE_MS - acum;
    t = ramas < 0 ? 0 : static_cast<int>(ramas);
  }
  return t >= 0 && (ms < 0 || t < ms) ? t : ms;
}
