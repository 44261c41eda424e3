// The terminal's modes and descriptors. While the game's window is open,
// the console edits the typed line itself, so the terminal neither echoes
// nor edits; the modes the user had are set again at every end and while
// stopped. The terminal is opened again on a file description of the
// game's own that never blocks: a read or a write the terminal cannot take
// now returns at once, and the game waits in its loop, where a stop, a
// continue and a resize get in. The descriptors the game was given (and
// the shell shares) stay as they were.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "terminal.h"

namespace {

unsigned char cheie(cc_t c) {
  return c == _POSIX_VDISABLE ? 0 : static_cast<unsigned char>(c);
}

/*
 * The game has no description of its own for the terminal on fd and uses
 * the one it shares with the shell: that description stops blocking with
 * the game's modes, and blocks again, as found, with the modes found.
 */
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

/* The terminal by its name, kept only if it is the very terminal on fd. */
int dupa_nume(int fd, int mod) {
  const char *nume = ttyname(fd);
  const int nou = nume == nullptr ? -1 : open(nume, mod | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat a {};
  struct stat b {};
  if (nou >= 0 && fstat(nou, &a) == 0 && fstat(fd, &b) == 0 && S_ISCHR(a.st_mode) &&
      a.st_rdev == b.st_rdev) {
    return nou;
  }
  if (nou >= 0) {
    close(nou);
  }
  return -1;
}

/*
 * The controlling terminal, when fd is it: /dev/tty opens for anyone, so
 * a game run as another user on a terminal it may use but not open by
 * name (su, setpriv) still has a description of its own.
 */
int terminal_de_control(int fd, int mod) {
  const pid_t sesiune = getsid(0);
  if (sesiune < 0 || tcgetsid(fd) != sesiune) {
    return -1;
  }
  const int nou = open("/dev/tty", mod | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (nou >= 0 && isatty(nou) == 0) {
    close(nou);
    return -1;
  }
  return nou;
}

/*
 * The terminal on fd opened again (mode O_RDONLY or O_WRONLY) on a file
 * description of the game's own that never blocks; -1 when it cannot be.
 */
int fara_blocare(int fd, int mod) {
  const int nou = dupa_nume(fd, mod);
  return nou >= 0 ? nou : terminal_de_control(fd, mod);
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
  return terminal.moduri.pastrate != 0;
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

/*
 * A closed standard descriptor is held by /dev/null, opened the wrong way
 * round: what the game opens later (the terminal again, a connection) can
 * never take its place, and reading a closed input or writing a closed
 * output still fails as it would have.
 */
void standard_pastrate() {
  const int moduri[3] = {O_WRONLY, O_RDONLY, O_RDONLY};
  for (int fd = 0; fd < 3; fd++) {
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      open("/dev/null", moduri[fd]); // the lowest free descriptor: this one
    }
  }
}

/*
 * Where the terminal is written: opened again, when first needed, so that
 * writes never block; else standard output itself, which stops blocking
 * while the game's modes are set.
 */
int terminal_scriere() {
  Descriptori &d = terminal.fd;
  if (!d.scriere_deschisa) {
    d.scriere_deschisa = true;
    d.scriere = fara_blocare(STDOUT_FILENO, O_WRONLY);
    if (d.scriere < 0 && isatty(STDOUT_FILENO) != 0) {
      descriptor_comun(STDOUT_FILENO);
    }
  }
  return d.scriere >= 0 ? d.scriere : STDOUT_FILENO;
}

/*
 * Where typed bytes are read: when standard input is the terminal, opened
 * again, when first needed, so that a read never blocks (what the wait saw
 * may be gone, taken by another reader of the terminal); else standard
 * input itself.
 */
int terminal_citire() {
  int &fd = terminal.fd.citire;
  if (fd == -2) {
    fd = moduri_pastrate() ? fara_blocare(STDIN_FILENO, O_RDONLY) : -1;
    if (fd < 0) {
      fd = STDIN_FILENO;
      if (moduri_pastrate()) {
        descriptor_comun(STDIN_FILENO);
      }
    }
  }
  return fd;
}

/* Only what a signal handler may call. */
long scriere_posibila(int fd, const char *s, std::size_t n) {
  std::size_t scris = 0;
  while (scris < n) {
    const ssize_t k = write(fd, s + scris, n - scris);
    if (k > 0) {
      scris += static_cast<std::size_t>(k);
    } else if (k < 0 && errno == EINTR) {
      continue;
    } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      return scris > 0 ? static_cast<long>(scris) : -1;
    }
  }
  return static_cast<long>(scris);
}
