// Messages about the connection, where the player reads it: in the window
// while it is open, and again on standard error after it closes. And,
// while the other computer's player is to type, the notice that says so:
// after the prompt, where it fits on the row, and the cursor hidden, since
// no prompt here can be answered. It goes before anything else shows.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "../../limba/limba.h"
#include "../../retea/retea.h"
#include "../mesaj_repetat.h"
#include "terminal.h"

namespace {

/*
 * The text and its line end in the window; below it the row the game was
 * writing (the prompt open) and what was being typed there, written out at
 * once: the player still sees whose turn it is, and what was typed.
 */
void in_fereastra(const char *text, const RandDeschis &deschis) {
  ecou_scris(text);
  ecou_scris("\n");
  rand_redat(deschis);
  linie_reafisare(ecou_fereastra);
  golire_pentru_citire();
}

} // namespace

/* In the window: a line of its own, written out at once. */
void mesaj(const char *text) {
  if (terminal.semnale.activ != 0) {
    anunt_sters();
    pastrare_mesaj(text);
    RandDeschis deschis;
    rand_deschis(deschis);
    ecou_scris("\n");
    in_fereastra(text, deschis);
    return;
  }
  std::cout.flush();
  std::cerr << text << '\n' << std::flush;
}

/*
 * In the window: over the last count, when the record and the cursor are
 * where it left them and its row is still on the screen; else on a line
 * of its own, as mesaj. What was being typed shows again below.
 */
void mesaj_numarat(const char *text) {
  if (terminal.semnale.activ == 0) {
    mesaj(text);
    return;
  }
  anunt_sters();
  RandDeschis deschis;
  rand_deschis(deschis);
  Loc l{};
  int rand_ecran = 0;
  int coloane = 0;
  cursor_loc(l, rand_ecran, coloane);
  const long long sus = l.rand - terminal.numarare.rand;
  const bool pe_loc = terminal.numarare.are && jurnal_lungime() == terminal.numarare.jurnal_dupa &&
                      l.rand == terminal.numarare.dupa.rand &&
                      l.coloana == terminal.numarare.dupa.coloana &&
                      l.margine == terminal.numarare.dupa.margine && sus >= 0 && sus <= rand_ecran;
  if (pe_loc) {
    char inapoi[32];
    inapoi[0] = '\r';
    const std::size_t n = 1 + (sus > 0 ? miscare(inapoi + 1, sus, 'A') : 0);
    doar_aratare(inapoi, n);
    stergere_la_capat(true);
    jurnal_inapoi(terminal.numarare.inceput);
  } else {
    ecou_scris("\n");
  }
  terminal.numarare.inceput = jurnal_lungime();
  cursor_loc(l, rand_ecran, coloane);
  terminal.numarare.rand = l.rand;
  in_fereastra(text, deschis);
  cursor_loc(terminal.numarare.dupa, rand_ecran, coloane);
  terminal.numarare.jurnal_dupa = jurnal_lungime();
  terminal.numarare.are = terminal.numarare.jurnal_dupa >
                          terminal.numarare.inceput; // not when the record dropped its start
}

namespace {

/*
 * The notice shows only where it fits on the cursor's row without reaching
 * its last column, so the cursor steps back over it on that row in every
 * terminal: the long form, else the short one, else none; the cursor is
 * hidden in any case.
 */
void anunt_aratat(const char *lung, const char *scurt) {
  Anunt &an = terminal.anunt;
  if (an.aratat || terminal.semnale.activ == 0) {
    return;
  }
  const char *text = lung;
  an.celule = std::strlen(lung);
  if (cursor_ramas() <= static_cast<int>(an.celule)) {
    text = scurt;
    an.celule = std::strlen(scurt);
  }
  if (cursor_ramas() <= static_cast<int>(an.celule)) {
    an.celule = 0;
  }
  an.aratat = true;
  doar_aratare("\x1b[?25l", 6);
  doar_aratare(text, an.celule);
}

} // namespace

/* Back over the notice on its row, the row cleared from there, the cursor shown. */
void anunt_sters() {
  Anunt &an = terminal.anunt;
  if (!an.aratat) {
    return;
  }
  an.aratat = false;
  for (std::size_t i = 0; i < an.celule; i++) {
    doar_aratare("\b", 1);
  }
  if (an.celule > 0) {
    stergere_la_capat(false);
  }
  doar_aratare("\x1b[?25h", 6);
}

void anunt_uitat() {
  Anunt &an = terminal.anunt;
  if (an.aratat) {
    an.aratat = false;
    doar_aratare("\x1b[?25h", 6);
  }
}

namespace {

/*
 * Shows the notice `lung` (or `scurt` where the row has no room), in
 * place of another one that shows.
 */
void anunt_schimbat(const char *lung, const char *scurt) {
  if (std::strcmp(lung, terminal.anunt.text) != 0) {
    anunt_sters();
    std::snprintf(terminal.anunt.text, sizeof terminal.anunt.text, "%s", lung);
  }
  anunt_aratat(lung, scurt);
}

/*
 * Player `jucator`, at the other computer, is to type: no prompt here to
 * answer. In a break, the notice says how long the seat is still kept, as
 * it runs. Where the row has no room for it whole, a shorter form names
 * the player alone.
 */
void anunt_retea(int jucator) {
  char lung[sizeof terminal.anunt.text];
  char scurt[sizeof terminal.anunt.text];
  const int ramas = RETEA_RAMAS_S();
  if (ramas >= 0) {
    std::snprintf(lung, sizeof lung,
                  _(" (se asteapta JUCATORUL %d, la celalalt calculator: inca %d s)"), jucator,
                  ramas);
    std::snprintf(scurt, sizeof scurt, _(" (se asteapta JUCATORUL %d: inca %d s)"), jucator, ramas);
  } else {
    std::snprintf(lung, sizeof lung, _(" (se asteapta JUCATORUL %d, la celalalt calculator)"),
                  jucator);
    std::snprintf(scurt, sizeof scurt, _(" (se asteapta JUCATORUL %d)"), jucator);
  }
  anunt_schimbat(lung, scurt);
}

/*
 * In a break, what this player typed last waits for the connection to
 * reach the other side (the answer that ended the game, say): the notice
 * says so, and how long the seat is still kept, as it runs.
 */
void anunt_trimitere() {
  const int ramas = RETEA_RAMAS_S();
  if (ramas < 0) {
    return;
  }
  char lung[sizeof terminal.anunt.text];
  char scurt[sizeof terminal.anunt.text];
  std::snprintf(lung, sizeof lung,
                _(" (se trimite celuilalt calculator cand revine legatura: inca %d s)"), ramas);
  std::snprintf(scurt, sizeof scurt, _(" (se trimite: inca %d s)"), ramas);
  anunt_schimbat(lung, scurt);
}

} // namespace

void anunt_asteptare(int cautat, int jucator) {
  if ((cautat & DIN_RETEA) != 0) {
    anunt_retea(jucator);
  } else if ((cautat & SPRE_RETEA) != 0) {
    anunt_trimitere();
  }
}
