#include "../console/console.h"
#include "../game/ecrane.h"
#include "../game/game.h"
#include "../limba/limba.h"
#include "../retea/retea.h"
#include "optiuni.h"

/*
 * The language is chosen first, then the command line is read: nothing
 * is shown or read before (the
 * console set up its output filter before main, and it writes nothing on
 * its own). What the command line asks for is handed down from here: the
 * computer's player and level to the game, the address to the connection,
 * which is made next for a game at two computers, and where each player's
 * entries come from to the game's screens. Then the
 * window takes its colours, the welcome banner is shown once, and game
 * follows game until the players stop; the terminal is then given back.
 */
int main(int argc, char **argv) {
  LIMBA();
  Optiuni o;
  const int cod_iesire = OPTIUNI(argc, argv, o);
  if (cod_iesire >= 0) {
    return cod_iesire;
  }
  calculator = o.calculator;
  nivel = o.nivel;
  if (o.cu_samanta) {
    SAMANTA(o.samanta);
  }
  if (o.la_distanta != 0) {
    const int deschis = RETEA_DESCHIDERE(o.la_distanta == 2, o.adresa, o.port, o.loc_s);
    if (deschis != 0) {
      return deschis;
    }
  }
  JUCATORI(o.la_distanta);
  CULORI_FEREASTRA();
  BUN_VENIT();
  RELUARE();
  JUCATORI_SFARSIT();
  RESTAURARE();
  return 0;
}
