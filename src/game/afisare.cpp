#include <iostream>

#include "../console/console.h"
#include "../tabla/tabla.h"
#include "ecrane.h"
#include "game.h"

namespace {

using traits = std::char_traits<char>;

/*
 * The board is some forty pieces of text in a few colours: each goes
 * straight into the output stream's buffer, without the stream's checks
 * made again for every piece. A piece the buffer cannot take marks the
 * stream failed, as << does.
 */
void text(const char *s, std::size_t n) {
  const auto k = static_cast<std::streamsize>(n);
  if (std::cout.rdbuf()->sputn(s, k) != k) {
    std::cout.setstate(std::ios::badbit);
  }
}

void text(const char *s) {
  text(s, traits::length(s));
}

void text(char c) {
  if (traits::eq_int_type(std::cout.rdbuf()->sputc(c), traits::eof())) {
    std::cout.setstate(std::ios::badbit);
  }
}

} // namespace

/*
 * AFISARE: the board as nine lines of grid and an empty line, as tabla.h
 * describes it. The grid is bright red, the cells and the blanks around
 * them light grey. The two lines between the rows differ: "_  | _ |  _"
 * after the first, "_  |  _|  _" after the second. The attribute is left at
 * bright red. The console is told where the board begins, so a click on a
 * cell can play it.
 */
void AFISARE() {
  TABLA_NOUA();
  ATRIBUT(color, ROSU_APRINS);
  text(TABLA_GOL);
  text('\n');
  for (int i = 0; i < LATURA; i++) {
    for (int j = 0; j < LATURA; j++) {
      if (j > 0) {
        ATRIBUT(color, ROSU_APRINS);
        text(" | ");
      }
      ATRIBUT(color, GRI);
      if (j == 0) {
        text(' ');
      }
      text(M[i][j]);
    }
    text(" \n");
    ATRIBUT(color, ROSU_APRINS);
    if (i < LATURA - 1) {
      text(TABLA_SUB_RAND[i]);
      text('\n');
      text(TABLA_GOL);
      text('\n');
    } else {
      text(TABLA_GOL);
      text("\n\n");
    }
  }
}
