#include <iostream>

#include "../console/console.h"
#include "ecrane.h"
#include "game.h"

/*
 * AFISARE: the board as nine lines of grid and an empty line. The grid is
 * bright red, the cells and the blanks around them light grey. The two lines
 * between the rows differ: "_  | _ |  _" after the first, "_  |  _|  _"
 * after the second. The attribute is left at bright red. Each cell is
 * three rows high and three columns wide, a bar between two: the console
 * is told where the board begins, so a click on a cell can play it.
 */
void AFISARE() {
  TABLA_NOUA();
  ATRIBUT(color, ROSU_APRINS);
  std::cout << "   |   |   \n";
  for (int i = 0; i < 3; i++) {
    ATRIBUT(color, GRI);
    std::cout << " " << M[i][0];
    ATRIBUT(color, ROSU_APRINS);
    std::cout << " | ";
    ATRIBUT(color, GRI);
    std::cout << M[i][1];
    ATRIBUT(color, ROSU_APRINS);
    std::cout << " | ";
    ATRIBUT(color, GRI);
    std::cout << M[i][2] << " \n";
    ATRIBUT(color, ROSU_APRINS);
    if (i == 0) {
      std::cout << "_  | _ |  _\n   |   |   \n";
    } else if (i == 1) {
      std::cout << "_  |  _|  _\n   |   |   \n";
    } else {
      std::cout << "   |   |   \n\n";
    }
  }
}
