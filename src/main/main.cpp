#include "../console/console.h"
#include "../game/game.h"
#include "optiuni.h"

/*
 * The command line is read first; the console does nothing before. Then
 * the window takes its colours, the welcome banner is shown once, and game
 * follows game until the players stop; the terminal is then given back.
 */
int main(int argc, char **argv) {
  const int stare = OPTIUNI(argc, argv);
  if (stare >= 0) {
    return stare;
  }
  CULORI_FEREASTRA();
  BUN_VENIT();
  RELUARE();
  RESTAURARE();
  return 0;
}
