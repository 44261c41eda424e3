#include <iostream>

#include "../console/console.h"
#include "../limba/limba.h"
#include "../tabla/tabla.h"
#include "ecrane.h"
#include "game.h"

int x = 0;
int r = 0;
int c = 0;

/*
 * PLASARE: the mover (player 1 when pas is even) enters a position 1 to 9,
 * numbered in reading order. A position that does not exist, or whose cell
 * is taken, is refused and the same player is asked again; the board is not
 * drawn again. An accepted position receives the mover's symbol and the
 * move is counted. The end of input ends the program, the game unfinished.
 * The computer's turn reads nothing: it answers the prompt itself. A
 * person's turn may also be played with a click on a cell.
 */
void PLASARE() {
  for (;;) {
    ATRIBUT(color, TURCOAZ_APRINS);
    if (pas % 2 == 0) {
      std::cout << _("JUCATOR 1 INTRODU POZITIA=");
    } else {
      std::cout << _("JUCATOR 2 INTRODU POZITIA=");
    }
    const bool aici = JUCATORUL(pas % 2 == 0 ? 1 : 2);
    if (calculator == (pas % 2 == 0 ? 1 : 2)) {
      x = MUTARE_CALCULATOR();
      const char pozitie[] = {static_cast<char>('0' + x), '\0'};
      ARATARE_MUTARE_CALCULATOR(pozitie);
    } else {
      CLIC_LA_MUTARE(aici); // a click here plays only for this keyboard's player
      const bool citit = CITIRE_NUMAR(x);
      CLIC_LA_MUTARE(false);
      if (!citit) {
        SFARSIT(1);
      }
    }
    if (x < 1 || x > CASUTE) {
      ATRIBUT(color, ROSU_APRINS);
      std::cout << _("ACEASTA CASUTA NU EXISTA!\n");
      continue;
    }
    r = rand_casuta(x);
    c = coloana_casuta(x);
    if (M[r][c] == 'X' || M[r][c] == 'O') {
      ATRIBUT(color, ROSU_APRINS);
      std::cout << _("CASUTA ESTE DEJA OCUPATA\n");
      continue;
    }
    M[r][c] = pas % 2 == 0 ? p1 : p2;
    pas++;
    return;
  }
}
