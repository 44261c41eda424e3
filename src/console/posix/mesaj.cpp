// Messages about the connection: in the window while it is open, and again
// on standard error after it closes.
#include "mesaj.h"

#include <iostream>

#include <cstdio>

#include "../mesaj_repetat.h"
#include "anunt.h"
#include "cursor.h"
#include "iesire.h"
#include "jurnal.h"
#include "linie.h"
#include "sgr.h"
#include "stergere.h"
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
    aratare(inapoi, n);
    stergere_jos(ecou_fereastra);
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

/* Said once: the message is forgotten after. */
void mesaj_repetat() {
  repetare_mesaj();
}
