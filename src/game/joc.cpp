#include <iostream>

#include "../console/console.h"
#include "../limba/limba.h"
#include "ecrane.h"
#include "game.h"

/*
 * JOC: one whole game. On a screen, a line first says who plays which
 * player, when it is not two people at this keyboard. Player 1 chooses a symbol, then the board is
 * drawn before every move until a line is complete or all nine cells are taken. The final board is
 * drawn once more and the outcome announced: the winner is the player who made the last move, read
 * off the parity of pas (player 1 moves when it is even, so after a move of player 1 it is odd). A
 * line completed by the ninth move is player 1's win like any other. Against the computer, the
 * outcome is then said in the words of the person at the screen.
 */
void JOC() {
  CINE_JOACA();
  ALEGERE();
  while (pas <= 8 && VERIFICARE() == 0) {
    AFISARE();
    PLASARE();
  }
  AFISARE();
  if (VERIFICARE() == 1) {
    ATRIBUT(color, VERDE_APRINS);
    if (pas % 2 == 0) {
      std::cout << _("CASTIGATORUL ESTE JUCATORUL 2\n");
    } else {
      std::cout << _("CASTIGATORUL ESTE JUCATORUL 1\n");
    }
    ATRIBUT(color, GRI);
  } else {
    ATRIBUT(color, GALBEN_INCHIS);
    std::cout << _("ESTE EGALITATE\n");
    ATRIBUT(color, GRI);
  }
  CINE_A_CASTIGAT();
}
