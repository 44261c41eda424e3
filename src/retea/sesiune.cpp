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

#include "../limba/limba.h"
#include "masina.h"

namespace {

// What a return is told as, on either side.
const char intors[] = N_("xsio: celalalt calculator s-a intors; jocul continua");

/*
 * The count of lines received goes next, between the player's lines;
 * false when another line of the connection's own is on its way.
 */
bool numar_pus(Retea &r) {
  char c[SALUT_MAX];
  std::snprintf(c, sizeof c, "C %llu\n", r.primire.numar);
  return trimise_proprie(r.trimise, c);
}

/* Connection l is the game's from now on, in place of any broken one. */
void legare(Retea &r, Legatura l) {
  if (r.conexiune >= 0) {
    r.margine.abandon(r.conexiune);
  }
  r.conexiune = l;
  r.margine.paza(l);
  primire_reluata(r.primire);
  r.stare = LEGAT;
  r.ultima_primire = r.ultima_trimitere = r.acum;
}

/*
 * The connection broke (silence, a reset, a failure): the host keeps the
 * seat and the guest connects again. An end of this player's input already
 * sent, or a guest without a token, cannot come back.
 */
void cadere(Retea &r, Citit cum) {
  const Preluare p = cum == CITIT_TACERE ? PRELUARE_TACERE : PRELUARE_PIERDUTA;
  if (r.sfarsit_trimis || !r.are_jeton) {
    sesiune_incheiere(r, p);
    return;
  }
  // The break dates from when a side that runs would have noticed it: a
  // side that was stopped meanwhile (Ctrl-Z) counts the time it was
  // away, as the other side did, and a break older than the seat's time
  // ends the game now: the other side has given it up.
  const long long acum = r.acum;
  r.cazut_la = r.ultima_primire + TACERE_MS < acum ? r.ultima_primire + TACERE_MS : acum;
  if (acum - r.cazut_la >= r.loc_pastrat_ms) {
    sesiune_incheiere(r, PRELUARE_EXPIRAT);
    return;
  }
  r.margine.abandon(r.conexiune);
  r.conexiune = -1;
  primire_reluata(r.primire);
  r.stare = CAZUT;
  r.asteapta_numar = false;
  char text[MESAJ_MAX];
  // One line, within 80 columns.
  std::snprintf(text, sizeof text, _("xsio: %s; %s %lld s (Ctrl-C: iesire)"),
                cum == CITIT_TACERE ? _("celalalt calculator nu raspunde")
                                    : _("legatura s-a intrerupt"),
                r.gazda ? _("ii tin locul") : _("reincerc"), r.loc_pastrat_ms / 1000);
  vestire(r.vesti, text);
}

/*
 * The guest's connection a takes the place of the broken one; the other
 * side has the first a.numar of this side's lines. The host sends its own
 * count first, and in the framed form a new token: one read off the
 * network before is worth nothing now. Sealed, the connection has keys of
 * its own from the return both sides proved.
 */
void luare_inapoi(Retea &r, const Asteptat &a) {
  const Legatura l = a.l;
  if (!trimise_confirmare(r.trimise, a.numar)) {
    r.margine.inchidere_a(l);
    vestire(r.vesti, _("xsio: conexiune respinsa: spune ca are linii netrimise"));
    return;
  }
  vestire(r.vesti, _(intors)); // also when this side never saw the break: it was stopped meanwhile
  legare(r, l);
  trimise_de_la_capat(r.trimise);
  char c[SALUT_MAX + 8];
  if (r.forma == 3) {
    recunoastere_legare(r, a);
    std::snprintf(c, sizeof c, "C %llu\n", r.primire.numar);
  } else if (jeton_nou(r)) {
    std::snprintf(c, sizeof c, "C %llu\nJ %s\n", r.primire.numar, r.jeton);
  } else {
    std::snprintf(c, sizeof c, "C %llu\n", r.primire.numar);
  }
  trimise_proprie(r.trimise, c);
  r.numar_datorat = false;
}

} // namespace

bool jeton_nou(Retea &r) {
  unsigned char b[JETON_LUNG / 2];
  if (!r.margine.aleator(b, sizeof b)) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof b; i++) {
    std::snprintf(r.jeton + 2 * i, 3, "%02x", b[i]);
  }
  r.are_jeton = true;
  return true;
}

/* The game at two computers has ended, for the reason p, told once. */
void sesiune_incheiere(Retea &r, Preluare p) {
  r.stare = INCHEIAT;
  r.primire.inchis = true;
  r.de_spus = p;
  if (r.forma >= 2) {
    if (r.conexiune >= 0) {
      r.margine.inchidere_a(r.conexiune);
      r.conexiune = -1;
    }
    revenire_oaspete_oprire(r);
    asteptati_inchidere(r);
    r.margine.fara_ascultare();
  }
}

/*
 * Sends what waits, a sign of life when due, and the end once all is had
 * (sealed, after this side's leaving line). The plain form has none of
 * these: its lines are the players' alone, and go as the game sends them.
 */
void sesiune_trimitere(Retea &r) {
  if (r.forma < 2 || r.stare != LEGAT || r.asteapta_numar) {
    return;
  }
  const long long acum = r.acum;
  if (r.numar_datorat || acum - r.ultima_trimitere >= SEMN_MS) {
    const bool pus = numar_pus(r);
    r.numar_datorat = r.numar_datorat && !pus;
  }
  const long k = trimise_golire(r, r.conexiune);
  if (k < 0) {
    cadere(r, CITIT_PIERDUT);
    return;
  }
  if (k > 0) {
    r.ultima_trimitere = acum;
  }
  if (r.sfarsit_cerut && !r.sfarsit_trimis && trimise_golite(r.trimise) &&
      trimise_confirmate(r.trimise)) {
    if (r.forma == 3 && !r.plecare_pusa) {
      r.plecare_pusa = trimise_proprie(r.trimise, "Q\n");
      if (trimise_golire(r, r.conexiune) < 0) {
        cadere(r, CITIT_PIERDUT);
        return;
      }
    }
    if (r.forma != 3 || (r.plecare_pusa && trimise_golite(r.trimise) && canal_golit(r.canal))) {
      r.margine.sfarsit_la(r.conexiune);
      r.sfarsit_trimis = true;
    }
  }
}

/* What came on the game's connection. */
void sesiune_citire(Retea &r) {
  const unsigned long long inainte = r.primire.numar;
  Citit c = primire_plina(r.primire) ? CITIT_NIMIC : primire_de_la(r, r.conexiune);
  if (r.forma == 3) {
    // Sealed, only the other side's leaving line ends its lines, whatever
    // the connection does after it: a bare close or reset is a break.
    c = r.primire.plecat ? CITIT_INCHIS : c == CITIT_INCHIS ? CITIT_PIERDUT : c;
  }
  if (c == CITIT_INCHIS) {
    // The lines that came with the close are taken first: a count among
    // them may say this side's last lines are had, and then, this player's
    // input having ended, the close is the game's own end, not a player
    // who left.
    const long long m = confirmare_luata(r.primire);
    const bool numar_bun =
        m < 0 || trimise_confirmare(r.trimise, static_cast<unsigned long long>(m));
    const bool tot_primit = numar_bun && trimise_golite(r.trimise) && trimise_confirmate(r.trimise);
    const bool ocupat = !r.gazda && ocupat_luat(r.primire); // the host's word before it closed
    sesiune_incheiere(r, ocupat                          ? PRELUARE_OCUPAT
                         : r.sfarsit_cerut && tot_primit ? PRELUARE_DATE
                         : r.asteapta_numar              ? PRELUARE_RESPINS
                                                         : PRELUARE_INCHISA);
    return;
  }
  if (c == CITIT_PIERDUT || c == CITIT_TACERE) {
    if (r.forma == 1) {
      sesiune_incheiere(r, c == CITIT_TACERE ? PRELUARE_TACERE : PRELUARE_PIERDUTA);
    } else {
      cadere(r, c);
    }
    return;
  }
  if (r.forma == 1) {
    return;
  }
  const long long acum = r.acum;
  if (c == CITIT_DATE || primire_plina(r.primire)) {
    r.ultima_primire = acum; // a full buffer reads nothing: silence is not measured then
  }
  r.numar_datorat = r.numar_datorat || r.primire.numar != inainte;
  if (!r.gazda && jeton_luat(r.primire, r.jeton)) {
    r.are_jeton = true;
  }
  if (!r.gazda && ocupat_luat(r.primire)) {
    sesiune_incheiere(r, PRELUARE_OCUPAT);
    return;
  }
  const long long loc_s = loc_luat_s(r.primire);
  if (!r.gazda && loc_s > 0) {
    r.loc_pastrat_ms = loc_s * 1000; // the guest tries as long as the host keeps its seat
  }
  const long long m = confirmare_luata(r.primire);
  if (m >= 0) {
    if (!trimise_confirmare(r.trimise, static_cast<unsigned long long>(m))) {
      sesiune_incheiere(r, PRELUARE_PIERDUTA); // it says it has lines never sent
      return;
    }
    if (r.asteapta_numar) {
      r.asteapta_numar = false;
      trimise_de_la_capat(r.trimise);
      vestire(r.vesti, _(intors));
    }
  }
  if (acum - r.ultima_primire >= TACERE_MS) {
    cadere(r, CITIT_TACERE);
  }
}

/* The host takes back the guest holding the seat, and turns others away. */
void sesiune_gazda(Retea &r) {
  for (;;) {
    char veste[MESAJ_MAX];
    Asteptat intors;
    bool respins = false;
    const Legatura l = revenire_gazda(r, intors, veste, sizeof veste, respins);
    // Where the place it came from is said: the count names it too.
    const char *de_la = std::strstr(veste, _(" de la "));
    if (respins && de_la != nullptr) {
      // Connections turned away are counted in one line: a flood of them
      // never pushes the board off the screen.
      char numar[MESAJ_MAX + 64];
      std::snprintf(numar, sizeof numar, _("xsio: conexiuni respinse: %llu; ultima%s"),
                    ++r.respinse, de_la);
      vestire(r.vesti, r.respinse == 1 ? veste : numar, true);
    } else if (veste[0] != '\0') {
      vestire(r.vesti, veste);
    }
    if (l >= 0) {
      luare_inapoi(r, intors);
    } else if (veste[0] == '\0') {
      return;
    }
  }
}

/* The guest connects again; either side gives up once the seat's time is out. */
void sesiune_cadere(Retea &r) {
  if (r.acum - r.cazut_la >= r.loc_pastrat_ms) {
    sesiune_incheiere(r, PRELUARE_NEINTORS);
    return;
  }
  if (!r.gazda) {
    const Legatura l = revenire_oaspete(r);
    if (l >= 0) {
      legare(r, l);
      r.asteapta_numar = true;
    } else if (l == -2) {
      sesiune_incheiere(r, PRELUARE_REFUZAT);
    }
  }
}
