#include <cstdio>

#include "../console/console.h"
#include "../game/ecrane.h"
#include "../game/game.h"
#include "../limba/limba.h"
#include "../retea/retea.h"
#include "optiuni.h"

/*
 * The language is chosen first, then the command line is read: nothing
 * is shown or read before. For a game, the console is set up next, before
 * anything is opened (it writes nothing on its own). What the command
 * line asks for is handed down from here: the
 * computer's player and level to the game, the address to the connection,
 * which is made next for a game at two computers, and where each player's
 * entries come from to the game's screens. Then the
 * window takes its colours, the welcome banner is shown once, and game
 * follows game until the players stop; the terminal is then given back.
 */
namespace {

/*
 * A guest without --cod is asked for the code at the terminal, again when
 * what is typed is no code; 0 once it is had, else the exit status: 2
 * when there is no terminal to ask at, or it ends.
 */
int cod_cerut(char *cod) {
  for (;;) {
    char linie[256];
    if (!LINIE_TERMINAL(_("xsio: codul jocului (il arata gazda): "), linie, sizeof linie)) {
      std::fputs(_("xsio: lipseste codul jocului: xsio --conectare=ADRESA --cod=COD\n"), stderr);
      return 2;
    }
    if (cod_citit(linie, cod)) {
      return 0;
    }
    std::fputs(_("xsio: nu este un cod: un numar si doua cuvinte, ca 7-ploaie-masa\n"), stderr);
  }
}

} // namespace

int main(int argc, char **argv) {
  LIMBA();
  Optiuni o;
  const int cod_iesire = OPTIUNI(argc, argv, o);
  if (cod_iesire >= 0) {
    return cod_iesire;
  }
  PORNIRE_CONSOLA();
  calculator = o.calculator;
  nivel = o.nivel;
  if (o.cu_samanta) {
    SAMANTA(o.samanta);
  }
  if (o.la_distanta == 1 && !o.fara_cod && o.cod[0] == '\0') {
    const int cerut = cod_cerut(o.cod);
    if (cerut != 0) {
      return cerut;
    }
  }
  if (o.la_distanta != 0) {
    const int deschis = RETEA_DESCHIDERE(o.la_distanta == 2, o.adresa, o.port, o.loc_s,
                                         o.fara_cod ? nullptr : o.cod);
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
