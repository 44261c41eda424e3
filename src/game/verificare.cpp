#include "../tabla/tabla.h"
#include "game.h"

/*
 * VERIFICARE: 1 when some row, column or diagonal holds three equal cells.
 * Free cells hold different digits, so three equal cells are always one
 * player's letter. Rows first, then columns, then the two diagonals.
 */
int VERIFICARE() {
  for (const auto &linie : LINIILE.casute) {
    bool egale = true;
    for (int i = 1; i < LATURA; i++) {
      const int a = linie[i - 1];
      const int b = linie[i];
      egale = egale && M[rand_casuta(a)][coloana_casuta(a)] == M[rand_casuta(b)][coloana_casuta(b)];
    }
    if (egale) {
      return 1;
    }
  }
  return 0;
}
