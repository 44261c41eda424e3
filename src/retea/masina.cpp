// The machine's events: the game's connection starts, the player sends a
// line or ends its input, a turn of the loop comes; and what the loop
// waits on, and until when.
#include <cstdio>

#include "masina.h"

void masina_noua(Retea &r, const Margine &margine, long long loc_ms) {
  r = Retea{};
  r.margine = margine;
  r.acum = 0;
  r.stare = NICIUNA;
  r.forma = 1;
  r.gazda = false;
  r.loc_pastrat_ms = loc_ms;
  r.conexiune = -1;
  r.ascultare = false;
  r.are_jeton = false;
  r.numar_datorat = r.asteapta_numar = r.sfarsit_cerut = r.sfarsit_trimis = r.loc_cerut = false;
  r.de_spus = PRELUARE_DATE;
  r.respinse = 0;
  primire_noua(r.primire, 1);
  trimise_noi(r.trimise);
  r.asteptati_numar = 0;
  r.incercare.a.l = -1;
  r.incercare.conectata = false;
  r.incercare.pornita = -INCERCARE_MS; // the first try in a break goes at once
  r.incercare.refuzate = 0;
  r.vesti.puse = r.vesti.luate = 0;
  r.tinta.numar = r.tinta.urmatoarea = 0;
  r.cu_cod = false;
  r.cod[0] = '\0';
  r.coduri_gresite = 0;
  r.plecare_pusa = false;
}

void masina_pornire(Retea &r, Legatura l, int f, bool g, long long acum) {
  r.acum = acum;
  r.conexiune = l;
  r.margine.paza(l);
  r.forma = f;
  r.gazda = g;
  r.stare = LEGAT;
  primire_noua(r.primire, f);
  trimise_noi(r.trimise);
  r.ultima_primire = r.ultima_trimitere = acum;
  r.ascultare = r.margine.ascultator() >= 0;
  if (f == 2 && g && jeton_nou(r)) {
    char j[SALUT_MAX];
    // The token, and how long the seat is kept: the guest tries as long.
    std::snprintf(j, sizeof j, "J %s\nT %lld\n", r.jeton, r.loc_pastrat_ms / 1000);
    trimise_proprie(r.trimise, j);
    sesiune_trimitere(r);
  } else if (f == 3 && g) {
    char t[SALUT_MAX];
    std::snprintf(t, sizeof t, "T %lld\n", r.loc_pastrat_ms / 1000); // sealed: no token
    trimise_proprie(r.trimise, t);
    sesiune_trimitere(r);
  }
}

long masina_linie(Retea &r, const char *s, std::size_t n, long long acum) {
  r.acum = acum;
  if (r.forma == 1) {
    const long k = r.conexiune >= 0 ? r.margine.trimitere_la(r.conexiune, s, n) : -1;
    // If 3 of 10 bytes are taken, the caller gets 3 and keeps the rest, and masina_urmarite starts
    // watching for room to write. A failure asks for no such watch.
    r.loc_cerut = k >= 0 && static_cast<std::size_t>(k) < n;
    return k;
  }
  if (r.stare != LEGAT && r.stare != CAZUT) {
    return -1;
  }
  if (!trimise_loc(r.trimise, n)) {
    // Nothing of the line has been queued, so the caller can offer the whole of it again later.
    return 0;
  }
  trimise_punere(r.trimise, s, n);
  sesiune_trimitere(r);
  // Means queued, not delivered: during a break lines are accepted too, as long as there is room.
  return static_cast<long>(n);
}

void masina_sfarsit_linii(Retea &r, long long acum) {
  r.acum = acum;
  if (r.forma == 1) {
    if (r.conexiune >= 0) {
      r.margine.sfarsit_la(r.conexiune);
    }
    return;
  }
  // Only a request; masina_in_curs stays true until sfarsit_trimis is set or the session is over.
  r.sfarsit_cerut = true;
  sesiune_trimitere(r);
}

void masina_plecare(const Retea &r) {
  if (r.conexiune >= 0) {
    if (r.forma == 3 && r.stare == LEGAT) {
      canal_plecare(r, r.conexiune);
    }
    r.margine.sfarsit_la(r.conexiune);
  }
}

bool masina_in_curs(const Retea &r) {
  return r.forma >= 2 && r.sfarsit_cerut && !r.sfarsit_trimis &&
         (r.stare == LEGAT || r.stare == CAZUT);
}

Preluare masina_pas(Retea &r, long long acum) {
  r.acum = acum;
  if (r.forma >= 2 && r.gazda && (r.stare == LEGAT || r.stare == CAZUT)) {
    sesiune_gazda(r);
  }
  if (r.stare == LEGAT) {
    sesiune_citire(r);
    sesiune_trimitere(r);
  }
  if (r.stare == CAZUT) {
    sesiune_cadere(r);
  }
  const Preluare p = r.de_spus;
  r.de_spus = PRELUARE_DATE;
  return p;
}

std::size_t masina_urmarite(const Retea &r, Urmarit *u) {
  std::size_t n = 0;
  const bool citire_ok = r.stare == LEGAT && !primire_plina(r.primire) && !r.primire.inchis;
  const bool scriere =
      r.forma == 1 ? r.loc_cerut
                   : r.stare == LEGAT && !r.asteapta_numar &&
                         (!trimise_golite(r.trimise) || !canal_golit(r.canal));
  if (r.conexiune >= 0 && (citire_ok || scriere)) {
    u[n++] = {r.conexiune, citire_ok, scriere};
  }
  if (r.forma >= 2 && (r.stare == LEGAT || r.stare == CAZUT)) {
    n += revenire_urmarite(r, u + n, URMARITE_MAX - n);
  }
  return n;
}

int masina_termen_ms(const Retea &r, long long acum) {
  if (r.forma == 1 || (r.stare != LEGAT && r.stare != CAZUT)) {
    return -1;
  }
  long long t = -1;
  const auto cel_mult = [&](long long la) {
    const long long ramas = la - acum < 0 ? 0 : la - acum;
    t = t < 0 || ramas < t ? ramas : t;
  };
  if (r.stare == LEGAT && !r.asteapta_numar && trimise_golite(r.trimise)) {
    cel_mult(r.ultima_trimitere + SEMN_MS);
  }
  if (r.stare == LEGAT && !primire_plina(r.primire)) {
    cel_mult(r.ultima_primire + TACERE_MS);
    if (r.forma == 3 && canal_de_deschis(r.canal)) {
      cel_mult(acum); // a record read whole and not yet opened: at once
    }
  }
  if (r.stare == CAZUT) {
    // The seat's time, and each second of it, so the time left shows as it runs.
    const long long trecut = acum - r.cazut_la;
    cel_mult(r.cazut_la + (trecut / 1000 + 1) * 1000);
    cel_mult(r.cazut_la + r.loc_pastrat_ms);
  }
  const int rev = revenire_termen_ms(r, acum);
  if (rev >= 0) {
    cel_mult(acum + rev);
  }
  return static_cast<int>(t);
}

bool masina_urmarita(const Retea &r) {
  if (r.forma == 1) {
    return r.stare == LEGAT && r.conexiune >= 0 && !primire_plina(r.primire);
  }
  return r.stare == LEGAT || r.stare == CAZUT;
}

int masina_ramas_s(const Retea &r, long long acum) {
  if (r.forma < 2 || r.stare != CAZUT) {
    return -1;
  }
  const long long ramas = r.cazut_la + r.loc_pastrat_ms - acum;
  return ramas <= 0 ? 0 : static_cast<int>((ramas + 999) / 1000);
}
