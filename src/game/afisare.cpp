#include <iostream>

#include "../console/console.h"
#include "../tabla/tabla.h"
#include "ecrane.h"
#include "game.h"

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
  std::cout << TABLA_GOL << '\n';
  for (int i = 0; i < LATURA; i++) {
    for (int j = 0; j < LATURA; j++) {
      if (j > 0) {
        ATRIBUT(color, ROSU_APRINS);
        std::cout << " | ";
      }
      ATRIBUT(color, GRI);
      if (j == 0) {
        std::cout << ' ';
      }
      std::cout << M[i][j];
    }
    std::cout << " \n";
    ATRIBUT(color, ROSU_APRINS);
    if (i < LATURA - 1) {
      std::cout << TABLA_SUB_RAND[i] << '\n' << TABLA_GOL << '\n';
    } else {
      std::cout << TABLA_GOL << "\n\n";
    }
  }
}
