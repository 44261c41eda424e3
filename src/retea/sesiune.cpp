// The game's connection, the same on every platform. In the plain form it
// carries the players' lines and nothing else, and its end is the game's.
// In the framed form each side sends a sign of life every second; a
// connection that says nothing for 11 seconds, or fails, is a break, not
// an end: the host keeps player 2's seat for 2 minutes, the guest connects
// again meanwhile, and once it is back each side sends again the lines
// the other lacks. Only a close (the other player left) or the 2 minutes
// end it.
#include <cstdio>
#include <cstring>

#include "asteptati.h"
#include "ceas.h"
#include "retea.h"
#include "revenire.h"
#include "sesiune.h"
#include "trimise.h"
#include "vesti.h"

Stare stare = NICIUNA;
long long loc_pastrat_ms = LOC_PASTRAT_MS;
int forma = 1;
bool gazda = false;
Legatura conexiune = -1;
bool ascultare = false;
char jeton[JETON_LUNG + 1];
bool are_jeton = false;
long long ultima_primire = 0;
long long ultima_trimitere = 0;
long long cazut_la = 0;
bool numar_datorat = false;
bool asteapta_numar = false;
bool sfarsit_cerut = false;
bool sfarsit_trimis = false;
bool loc_cerut = false;
Preluare de_spus = PRELUARE_DATE;

namespace {

unsigned long long respinse = 0; // connections turned away during the game

// What a return is told as, on either side.
const char intors[] = "xsio: celalalt calculator s-a intors; jocul continua";

/*
 * The count of lines received goes next, between the player's lines;
 * false when another line of the connection's own is on its way.
 */
bool numar_pus() {
  char c[SALUT_MAX];
  std::snprintf(c, sizeof c, "C %llu\n", primire_numar());
  return trimise_proprie(c);
}

/* Connection l is the game's from now on, in place of any broken one. */
void legare(Legatura l) {
  if (conexiune >= 0) {
    retea_abandon(conexiune);
  }
  conexiune = l;
  retea_paza(l);
  primire_reluata();
  stare = LEGAT;
  ultima_primire = ultima_trimitere = ceas_ms();
}

/*
 * The connection broke (silence, a reset, a failure): the host keeps the
 * seat and the guest connects again. An end of this player's input already
 * sent, or a guest without a token, cannot come back.
 */
void cadere(Citit cum) {
  const Preluare p = cum == CITIT_TACERE ? PRELUARE_TACERE : PRELUARE_PIERDUTA;
  if (sfarsit_trimis || !are_jeton) {
    sesiune_incheiere(p);
    return;
  }
  // The break dates from when a side that runs would have noticed it: a
  // side that was stopped meanwhile (Ctrl-Z) counts the time it was
  // away, as the other side did, and a break older than the seat's time
  // ends the game now: the other side has given it up.
  const long long acum = ceas_ms();
  cazut_la = ultima_primire + TACERE_MS < acum ? ultima_primire + TACERE_MS : acum;
  if (acum - cazut_la >= loc_pastrat_ms) {
    sesiune_incheiere(PRELUARE_EXPIRAT);
    return;
  }
  retea_abandon(conexiune);
  conexiune = -1;
  primire_reluata();
  stare = CAZUT;
  asteapta_numar = false;
  char text[MESAJ_MAX];
  // One line, within 80 columns.
  std::snprintf(text, sizeof text, "xsio: %s; %s %lld s (Ctrl-C: iesire)",
                cum == CITIT_TACERE ? "celalalt calculator nu raspunde" : "legatura s-a intrerupt",
                gazda ? "ii tin locul" : "reincerc", loc_pastrat_ms / 1000);
  vestire(text);
}

/*
 * Connection l takes the place of the broken one; the other side has the
 * first `lor` of this side's lines. The host sends its own count first,
 * and a new token: one read off the network before is worth nothing now.
 */
void luare_inapoi(Legatura l, unsigned long long lor) {
  if (!trimise_confirmare(lor)) {
    retea_inchidere_a(l);
    vestire("xsio: conexiune respinsa: spune ca are linii netrimise");
    return;
  }
  vestire(intors); // also when this side never saw the break: it was stopped meanwhile
  legare(l);
  trimise_de_la_capat();
  char c[SALUT_MAX + 8];
  if (jeton_nou()) {
    std::snprintf(c, sizeof c, "C %llu\nJ %s\n", primire_numar(), jeton);
  } else {
    std::snprintf(c, sizeof c, "C %llu\n", primire_numar());
  }
  trimise_proprie(c);
  numar_datorat = false;
}

} // namespace

bool jeton_nou() {
  unsigned char b[JETON_LUNG / 2];
  if (!retea_aleator(b, sizeof b)) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof b; i++) {
    std::snprintf(jeton + 2 * i, 3, "%02x", b[i]);
  }
  are_jeton = true;
  return true;
}

/* The game at two computers has ended, for the reason p, told once. */
void sesiune_incheiere(Preluare p) {
  stare = INCHEIAT;
  primire_sfarsit();
  de_spus = p;
  if (forma == 2) {
    if (conexiune >= 0) {
      retea_inchidere_a(conexiune);
      conexiune = -1;
    }
    revenire_oaspete_oprire();
    asteptati_inchidere();
    retea_fara_ascultare();
  }
}

/*
 * Sends what waits, a sign of life when due, and the end once all is had.
 * The plain form has none of these: its lines are the players' alone, and
 * go as the game sends them.
 */
void sesiune_trimitere() {
  if (forma != 2 || stare != LEGAT || asteapta_numar) {
    return;
  }
  const long long acum = ceas_ms();
  if (numar_datorat || acum - ultima_trimitere >= SEMN_MS) {
    const bool pus = numar_pus();
    numar_datorat = numar_datorat && !pus;
  }
  const long k = trimise_golire(conexiune);
  if (k < 0) {
    cadere(CITIT_PIERDUT);
    return;
  }
  if (k > 0) {
    ultima_trimitere = acum;
  }
  if (sfarsit_cerut && !sfarsit_trimis && trimise_golite() && trimise_confirmate()) {
    retea_sfarsit_la(conexiune);
    sfarsit_trimis = true;
  }
}

/* What came on the game's connection. */
void sesiune_citire() {
  const unsigned long long inainte = primire_numar();
  const Citit c = primire_plina() ? CITIT_NIMIC : primire_de_la(conexiune);
  if (c == CITIT_INCHIS) {
    // The lines that came with the close are taken first: a count among
    // them may say this side's last lines are had, and then, this player's
    // input having ended, the close is the game's own end, not a player
    // who left.
    const long long m = confirmare_luata();
    const bool numar_bun = m < 0 || trimise_confirmare(static_cast<unsigned long long>(m));
    const bool tot_primit = numar_bun && trimise_golite() && trimise_confirmate();
    const bool ocupat = !gazda && ocupat_luat(); // the host's word before it closed
    sesiune_incheiere(ocupat                        ? PRELUARE_OCUPAT
                      : sfarsit_cerut && tot_primit ? PRELUARE_DATE
                      : asteapta_numar              ? PRELUARE_RESPINS
                                                    : PRELUARE_INCHISA);
    return;
  }
  if (c == CITIT_PIERDUT || c == CITIT_TACERE) {
    if (forma == 1) {
      sesiune_incheiere(c == CITIT_TACERE ? PRELUARE_TACERE : PRELUARE_PIERDUTA);
    } else {
      cadere(c);
    }
    return;
  }
  if (forma == 1) {
    return;
  }
  const long long acum = ceas_ms();
  if (c == CITIT_DATE || primire_plina()) {
    ultima_primire = acum; // a full buffer reads nothing: silence is not measured then
  }
  numar_datorat = numar_datorat || primire_numar() != inainte;
  if (!gazda && jeton_luat(jeton)) {
    are_jeton = true;
  }
  if (!gazda && ocupat_luat()) {
    sesiune_incheiere(PRELUARE_OCUPAT);
    return;
  }
  const long long loc_s = loc_luat_s();
  if (!gazda && loc_s > 0) {
    loc_pastrat_ms = loc_s * 1000; // the guest tries as long as the host keeps its seat
  }
  const long long m = confirmare_luata();
  if (m >= 0) {
    if (!trimise_confirmare(static_cast<unsigned long long>(m))) {
      sesiune_incheiere(PRELUARE_PIERDUTA); // it says it has lines never sent
      return;
    }
    if (asteapta_numar) {
      asteapta_numar = false;
      trimise_de_la_capat();
      vestire(intors);
    }
  }
  if (acum - ultima_primire >= TACERE_MS) {
    cadere(CITIT_TACERE);
  }
}

/* The host takes back the guest holding the seat, and turns others away. */
void sesiune_gazda() {
  for (;;) {
    char veste[MESAJ_MAX];
    unsigned long long lor = 0;
    bool respins = false;
    const Legatura l = revenire_gazda(jeton, stare == LEGAT ? ultima_primire : -1, lor, veste,
                                      sizeof veste, ascultare, respins);
    const char *de_la = std::strstr(veste, " de la ");
    if (respins && de_la != nullptr) {
      // Connections turned away are counted in one line: a flood of them
      // never pushes the board off the screen.
      char numar[MESAJ_MAX + 64];
      std::snprintf(numar, sizeof numar, "xsio: conexiuni respinse: %llu; ultima%s", ++respinse,
                    de_la);
      vestire(respinse == 1 ? veste : numar, true);
    } else if (veste[0] != '\0') {
      vestire(veste);
    }
    if (l >= 0) {
      luare_inapoi(l, lor);
    } else if (veste[0] == '\0') {
      return;
    }
  }
}

/* The guest connects again; either side gives up once the seat's time is out. */
void sesiune_cadere() {
  if (ceas_ms() - cazut_la >= loc_pastrat_ms) {
    sesiune_incheiere(PRELUARE_NEINTORS);
    return;
  }
  if (!gazda) {
    const Legatura l = revenire_oaspete(jeton, primire_numar());
    if (l >= 0) {
      legare(l);
      asteapta_numar = true;
    } else if (l == -2) {
      sesiune_incheiere(PRELUARE_REFUZAT);
    }
  }
}
