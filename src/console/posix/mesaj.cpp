// Messages about the connection: in the window while it is open, and again
// on standard error after it closes.
#include "mesaj.h"

#include <cstdio>
#include <iostream>

#include "anunt.h"
#include "iesire.h"
#include "linie.h"
#include "stari.h"

namespace {

// The last message shown in the window.
char motiv[256] = "";

} // namespace

/* In the window: a line of its own, written out at once. */
void mesaj(const char *text) {
  if (activ != 0) {
    anunt_sters();
    std::snprintf(motiv, sizeof motiv, "%s", text);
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
  if (motiv[0] != '\0') {
    std::cerr << motiv << '\n' << std::flush;
    motiv[0] = '\0';
  }
}
