#include "../console/console.h"
#include "../game/game.h"

/*
 * The window takes its colours, the welcome banner is shown once, and game
 * follows game until the players stop; the terminal is then given back.
 */
int main() {
  CULORI_FEREASTRA();
  BUN_VENIT();
  RELUARE();
  RESTAURARE();
  return 0;
}
