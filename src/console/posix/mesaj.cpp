// Messages about the connection: in the window while it is open, and again
// on standard error after it closes.
#include "mesaj.h"

#include <iostream>

#include "../mesaj_repetat.h"
#include "anunt.h"
#include "iesire.h"
#include "linie.h"
#include "stari.h"

/* In the window: a line of its own, written out at once. */
void mesaj(const char *text) {
  if (activ != 0) {
    anunt_sters();
    pastrare_mesaj(text);
    ecou_scris("\n");
    ecou_scris(text);
    ecou_scris("\n");
    linie_reafisare(ecou_fereastra);
    golire_pentru_citire();
    return;
  }
  std::cout.flush();
  std::cerr << text << '\n' << std::flush;
}

/* Said once: the message is forgotten after. */
void mesaj_repetat() {
  repetare_mesaj();
}
