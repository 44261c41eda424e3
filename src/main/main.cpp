#include "../console/console.h"
#include "../game/game.h"
#include "../retea/retea.h"
#include "optiuni.h"

/*
 * The command line is read first; the console does nothing before. For a
 * game at two computers the connection is made next. Then the window
 * takes its colours, the welcome banner is shown once, and game
 * follows game until the players stop; the terminal is then given back.
 */
int main(int argc, char **argv) {
  const int stare = OPTIUNI(argc, argv);
  if (stare >= 0) {
    return stare;
  }
  if (la_distanta != 0 && !RETEA_DESCHIDERE()) {
    return 3;
  }
  CULORI_FEREASTRA();
  BUN_VENIT();
  RELUARE();
  RESTAURARE();
  return 0;
}
