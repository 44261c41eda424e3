// The terminal's modes: while the game's window is open, the console edits
// the typed line itself, so the terminal neither echoes nor edits; the
// modes the user had are set again at every end and while stopped.
#include <csignal>

#include <termios.h>
#include <unistd.h>

#include "linie.h"
#include "terminal.h"

namespace {

struct termios gasite {};
struct termios de_joc {};
volatile std::sig_atomic_t pastrate = 0;

unsigned char cheie(cc_t c) {
  return c == _POSIX_VDISABLE ? 0 : static_cast<unsigned char>(c);
}

} // namespace

bool linie_proprie = false;

/*
 * When standard input is the terminal: its modes are kept as found, and
 * the game's made from them (no echo, no line editing, each key read as it
 * comes; the signal keys act as before). The editing keys are the
 * terminal's own, and typed text shows only if the terminal showed it.
 */
void pastrare_moduri() {
  if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &gasite) != 0) {
    return;
  }
  de_joc = gasite;
  de_joc.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  de_joc.c_cc[VMIN] = 1;
  de_joc.c_cc[VTIME] = 0;
  tasta_stergere = cheie(gasite.c_cc[VERASE]);
  tasta_linie = cheie(gasite.c_cc[VKILL]);
  tasta_cuvant = cheie(gasite.c_cc[VWERASE]);
  tasta_sfarsit = cheie(gasite.c_cc[VEOF]);
  tastare_vizibila = (gasite.c_lflag & ECHO) != 0;
  linie_proprie = true;
  pastrate = 1;
}

void moduri_joc() {
  if (pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &de_joc);
  }
}

/* Async-signal-safe: tcsetattr only, from the copy made at the start. */
void moduri_gasite() {
  if (pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &gasite);
  }
}
