// The terminal's modes: while the game's window is open, the console edits
// the typed line itself, so the terminal neither echoes nor edits; the
// modes the user had are set again at every end and while stopped.
#include "moduri.h"

#include <csignal>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios gasite {};
struct termios de_joc {};
volatile std::sig_atomic_t pastrate = 0;

// The terminal's descriptors shared with the shell, and their flags as
// found (standard input and output: at most two).
int comune[2] = {-1, -1};
int fanioane_gasite[2] = {0, 0};
volatile std::sig_atomic_t numar_comune = 0;

unsigned char cheie(cc_t c) {
  return c == _POSIX_VDISABLE ? 0 : static_cast<unsigned char>(c);
}

} // namespace

/*
 * The game's modes: no echo, no line editing, each key read as it comes;
 * the signal keys act as before.
 */
void pastrare_moduri() {
  if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &gasite) != 0) {
    return;
  }
  de_joc = gasite;
  de_joc.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  de_joc.c_cc[VMIN] = 1;
  de_joc.c_cc[VTIME] = 0;
  pastrate = 1;
}

bool moduri_pastrate() {
  return pastrate != 0;
}

/* The terminal's own editing keys; typed text shows only if it showed it. */
TasteEditare taste_editare_gasite() {
  TasteEditare t;
  t.stergere = cheie(gasite.c_cc[VERASE]);
  t.linie = cheie(gasite.c_cc[VKILL]);
  t.cuvant = cheie(gasite.c_cc[VWERASE]);
  t.sfarsit = cheie(gasite.c_cc[VEOF]);
  t.vizibile = (gasite.c_lflag & ECHO) != 0;
  return t;
}

void descriptor_comun(int fd) {
  const int f = fcntl(fd, F_GETFL);
  if (f < 0 || numar_comune == 2) {
    return;
  }
  comune[numar_comune] = fd;
  fanioane_gasite[numar_comune] = f;
  numar_comune = numar_comune + 1;
  fcntl(fd, F_SETFL, f | O_NONBLOCK);
}

/* The game's modes; a description shared with the shell stops blocking. */
void moduri_joc() {
  if (pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &de_joc);
  }
  for (int i = 0; i < numar_comune; i++) {
    fcntl(comune[i], F_SETFL, fanioane_gasite[i] | O_NONBLOCK);
  }
}

/* Async-signal-safe: tcsetattr and fcntl only, from what was kept. */
void moduri_gasite() {
  if (pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &gasite);
  }
  for (int i = numar_comune - 1; i >= 0; i--) {
    fcntl(comune[i], F_SETFL, fanioane_gasite[i]);
  }
}
