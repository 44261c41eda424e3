// What the game and the console call of the game's connection: sending a
// player's line, taking what came, and what to wait on and until when.
#include <cstdio>

#include "ceas.h"
#include "retea.h"
#include "revenire.h"
#include "sesiune.h"
#include "trimise.h"

void sesiune_pornire(Legatura l, int f, bool g) {
  conexiune = l;
  retea_paza(l);
  forma = f;
  gazda = g;
  stare = LEGAT;
  primire_noua(f);
  trimise_noi();
  ultima_primire = ultima_trimitere = ceas_ms();
  ascultare = retea_ascultator() >= 0;
  if (f == 2 && g && jeton_nou()) {
    char j[SALUT_MAX];
    // The token, and how long the seat is kept: the guest tries as long.
    std::snprintf(j, sizeof j, "J %s\nT %lld\n", jeton, loc_pastrat_ms / 1000);
    trimise_proprie(j);
    sesiune_trimitere();
  }
}

long RETEA_TRIMITERE(const char *s, std::size_t n) {
  if (forma == 1) {
    const long k = conexiune >= 0 ? retea_trimitere_la(conexiune, s, n) : -1;
    loc_cerut = k >= 0 && static_cast<std::size_t>(k) < n;
    return k;
  }
  if (stare != LEGAT && stare != CAZUT) {
    return -1;
  }
  if (!trimise_loc(n)) {
    return 0;
  }
  trimise_punere(s, n);
  sesiune_trimitere();
  return static_cast<long>(n);
}

void RETEA_SFARSIT_TRIMITERE() {
  if (forma == 1) {
    if (conexiune >= 0) {
      retea_sfarsit_la(conexiune);
    }
    return;
  }
  sfarsit_cerut = true;
  sesiune_trimitere();
}

void RETEA_PLECARE() {
  if (conexiune >= 0) {
    retea_sfarsit_la(conexiune);
  }
}

bool RETEA_TRIMITERE_IN_CURS() {
  return forma == 2 && sfarsit_cerut && !sfarsit_trimis && (stare == LEGAT || stare == CAZUT);
}

Preluare RETEA_PRELUARE() {
  if (forma == 2 && gazda && (stare == LEGAT || stare == CAZUT)) {
    sesiune_gazda();
  }
  if (stare == LEGAT) {
    sesiune_citire();
    sesiune_trimitere();
  }
  if (stare == CAZUT) {
    sesiune_cadere();
  }
  const Preluare p = de_spus;
  de_spus = PRELUARE_DATE;
  return p;
}

std::size_t RETEA_URMARITE(Urmarit *u) {
  std::size_t n = 0;
  const bool citire_ok = stare == LEGAT && !primire_plina() && !primire_incheiata();
  const bool scriere =
      forma == 1 ? loc_cerut : stare == LEGAT && !asteapta_numar && !trimise_golite();
  if (conexiune >= 0 && (citire_ok || scriere)) {
    u[n++] = {conexiune, citire_ok, scriere};
  }
  if (forma == 2 && (stare == LEGAT || stare == CAZUT)) {
    n += revenire_urmarite(u + n, URMARITE_MAX - n);
  }
  return n;
}

int RETEA_TERMEN_MS() {
  if (forma == 1 || (stare != LEGAT && stare != CAZUT)) {
    return -1;
  }
  const long long acum = ceas_ms();
  long long t = -1;
  const auto cel_mult = [&](long long la) {
    const long long r = la - acum < 0 ? 0 : la - acum;
    t = t < 0 || r < t ? r : t;
  };
  if (stare == LEGAT && !asteapta_numar && trimise_golite()) {
    cel_mult(ultima_trimitere + SEMN_MS);
  }
  if (stare == LEGAT && !primire_plina()) {
    cel_mult(ultima_primire + TACERE_MS);
  }
  if (stare == CAZUT) {
    // The seat's time, and each second of it, so the time left shows as it runs.
    const long long trecut = acum - cazut_la;
    cel_mult(cazut_la + (trecut / 1000 + 1) * 1000);
    cel_mult(cazut_la + loc_pastrat_ms);
  }
  const int r = revenire_termen_ms(!gazda && stare == CAZUT);
  if (r >= 0) {
    cel_mult(acum + r);
  }
  return static_cast<int>(t);
}

bool retea_urmarita() {
  if (forma == 1) {
    return stare == LEGAT && conexiune >= 0 && !primire_plina();
  }
  return stare == LEGAT || stare == CAZUT;
}

int RETEA_RAMAS_S() {
  if (forma != 2 || stare != CAZUT) {
    return -1;
  }
  const long long ramas = cazut_la + loc_pastrat_ms - ceas_ms();
  return ramas <= 0 ? 0 : static_cast<int>((ramas + 999) / 1000);
}
