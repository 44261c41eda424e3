#include "game.h"

/*
 * VERIFICARE: 1 when some row, column or diagonal holds three equal cells.
 * Free cells hold different digits, so three equal cells are always one
 * player's letter. Rows first, then columns, then the two diagonals.
 */
int VERIFICARE() {
  for (int i = 0; i < 3; i++) {
    if (M[i][0] == M[i][1] && M[i][1] == M[i][2]) {
      return 1;
    }
  }
  for (int j = 0; j < 3; j++) {
    if (M[0][j] == M[1][j] && M[1][j] == M[2][j]) {
      return 1;
    }
  }
  if (M[0][0] == M[1][1] && M[1][1] == M[2][2]) {
    return 1;
  }
  if (M[0][2] == M[1][1] && M[1][1] == M[2][0]) {
    return 1;
  }
  return 0;
}
