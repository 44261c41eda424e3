#include <iostream>

#include "../console/console.h"
#include "../limba/limba.h"
#include "ecrane.h"
#include "game.h"

/*
 * ALEGERE: player 1 chooses a symbol. X or x gives X, O, o or the digit 0
 * gives O; player 2 gets the other. Anything else is refused and asked for
 * again below an empty line; characters typed together are taken one per
 * attempt. The end of input ends the program, the game unfinished. The
 * computer, as player 1, answers X.
 *
 * Every attempt starts with an empty line. What is written reaches the
 * player when the symbol is read, so no flush of its own is needed here.
 */
void ALEGERE() {
  for (;;) {
    std::cout << '\n';
    ATRIBUT(color, ROSU);
    std::cout << _("JUCATOR 1 ALEGE-TI CARACTERUL ");
    JUCATORUL(1);
    if (calculator == 1) {
      p1 = 'X';
      ARATARE_MUTARE_CALCULATOR("X");
    } else if (!CITIRE_CARACTER(p1)) {
      SFARSIT(1);
    }
    if (p1 == 'X' || p1 == 'x') {
      std::cout << _("\nJUCATOR 2 este O\n");
      p1 = 'X';
      p2 = 'O';
      return;
    }
    if (p1 == 'O' || p1 == 'o' || p1 == '0') {
      std::cout << _("\nJUCATOR 2 este X\n");
      p2 = 'X';
      p1 = 'O';
      return;
    }
    ATRIBUT(color, MOV_PE_GALBEN);
    std::cout << _("POTI FOLOSI DOAR X SI O\n");
  }
}
