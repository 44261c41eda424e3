// The game state, defined once for the whole run.
#include "game.h"

char M[3][3] = {{'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}};
int pas = 0;
char p1 = 0;
char p2 = 0;

/*
 * RESETARE: puts every cell's own digit back, in reading order, and starts
 * the move count again. The symbols stay; they are chosen anew every game.
 */
void RESETARE() {
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++) {
      M[i][j] = static_cast<char>('1' + 3 * i + j);
    }
  }
  pas = 0;
}
