// The program's one terminal, and its first values: nothing open, nothing
// typed, nothing shown. This file calls nothing: every other file of the
// console may use the terminal.
#include "terminal.h"

#include <type_traits>

// No constructor to run: the terminal is zeros before any code runs, so
// the console can open before main (console.cpp) without finding it
// unmade, or seeing it made again after.
static_assert(std::is_trivially_default_constructible<Terminal>::value,
              "the terminal is made of zeros, with no code");
Terminal terminal;

void terminal_pornire() {
  terminal.culori = true;
  terminal.bce = true;
  terminal.fd.scriere = -1;
  terminal.fd.citire = -2;
  terminal.taste.ultima_apasare = Apasare{{0, 0, 0, false, false, false}, -1};
  terminal.cursor.randuri = 24;
  terminal.cursor.coloane = 80;
  terminal.cursor.tabla = -1;
  terminal.iesire.dorit = -1;
  terminal.iesire.atribut_aratat = -1;
  terminal.jurnal.atribut = -1;
  terminal.culori_gasite.intrebat_la = -1;
}
