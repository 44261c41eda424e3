#include <iostream>

#include "../console/console.h"
#include "../limba/limba.h"
#include "ecrane.h"
#include "game.h"

int joc = 1;

/*
 * RELUARE: game after game. After each game the players are asked whether
 * to play again, and player 1 answers; only the answer 1 continues, with the board restored. The
 * window is cleared after every answer. The question is written in the
 * attribute the announcement left. The end of input counts as "no".
 */
void RELUARE() {
  while (joc == 1) {
    JOC();
    std::cout << _("MAI DORITI SA VA JUCATI? \n[1]DA\n[0]NU\n");
    JUCATORUL(1); // the replay question is player 1's
    if (!CITIRE_NUMAR(joc)) {
      joc = 0;
    }
    if (joc == 1) {
      RESETARE();
    }
    STERGERE();
  }
}
