// The terminal's modes: while the game's window is open, the console edits
// the typed line itself, so the terminal neither echoes nor edits; the
// modes the user had are set again at every end and while stopped.
#include "moduri.h"
#include "terminal.h"

#include <csignal>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

unsigned char cheie(cc_t c) {
  return c == _POSIX_VDISABLE ? 0 : static_cast<unsigned char>(c);
}

} // namespace

/*
 * The game's modes: no echo, no line editing, each key read as it comes;
 * the signal keys act as before.
 */
void pastrare_moduri() {
  Moduri &m = terminal.moduri;
  if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &m.gasite) != 0) {
    return;
  }
  m.de_joc = m.gasite;
  m.de_joc.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  m.de_joc.c_cc[VMIN] = 1;
  m.de_joc.c_cc[VTIME] = 0;
  m.pastrate = 1;
}

bool moduri_pastrate() {
  Moduri &m = terminal.moduri;
  return m.pastrate != 0;
}

/* The terminal's own editing keys; typed text shows only if it showed it. */
TasteEditare taste_editare_gasite() {
  Moduri &m = terminal.moduri;
  TasteEditare t;
  t.stergere = cheie(m.gasite.c_cc[VERASE]);
  t.linie = cheie(m.gasite.c_cc[VKILL]);
  t.cuvant = cheie(m.gasite.c_cc[VWERASE]);
  t.sfarsit = cheie(m.gasite.c_cc[VEOF]);
  t.vizibile = (m.gasite.c_lflag & ECHO) != 0;
  return t;
}

void descriptor_comun(int fd) {
  Moduri &m = terminal.moduri;
  const int f = fcntl(fd, F_GETFL);
  if (f < 0 || m.numar_comune == 2) {
    return;
  }
  m.comune[m.numar_comune] = fd;
  m.fanioane_gasite[m.numar_comune] = f;
  m.numar_comune = m.numar_comune + 1;
  fcntl(fd, F_SETFL, f | O_NONBLOCK);
}

/* The game's modes; a description shared with the shell stops blocking. */
void moduri_joc() {
  Moduri &m = terminal.moduri;
  if (m.pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &m.de_joc);
  }
  for (int i = 0; i < m.numar_comune; i++) {
    fcntl(m.comune[i], F_SETFL, m.fanioane_gasite[i] | O_NONBLOCK);
  }
}

/* Async-signal-safe: tcsetattr and fcntl only, from what was kept. */
void moduri_gasite() {
  Moduri &m = terminal.moduri;
  if (m.pastrate != 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &m.gasite);
  }
  for (int i = m.numar_comune - 1; i >= 0; i--) {
    fcntl(m.comune[i], F_SETFL, m.fanioane_gasite[i]);
  }
}
