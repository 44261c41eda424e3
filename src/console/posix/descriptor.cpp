// The terminal opened again, on a file description of the game's own that
// never blocks: a read or a write the terminal cannot take now returns at
// once, and the game waits where a stop, a continue and a resize get in.
// The descriptors the game was given (and the shell shares) stay as they
// were.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "descriptor.h"
#include "moduri.h"
#include "terminal.h"

namespace {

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

} // namespace

int fara_blocare(int fd, int mod) {
  const int nou = dupa_nume(fd, mod);
  return nou >= 0 ? nou : terminal_de_control(fd, mod);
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
    terminal.fd.scriere = fara_blocare(STDOUT_FILENO, O_WRONLY);
    if (terminal.fd.scriere < 0 && isatty(STDOUT_FILENO) != 0) {
      descriptor_comun(STDOUT_FILENO);
    }
  }
  return terminal.fd.scriere >= 0 ? terminal.fd.scriere : STDOUT_FILENO;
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

/*
 * Every byte written, however the terminal takes them: a write cut by a
 * signal is made again; when the terminal takes nothing now, `la_plin`
 * decides (true once there may be room, false to stop). Only what a
 * signal handler may call, when la_plin is as safe.
 */
bool scriere_completa(int fd, const char *s, std::size_t n, bool (*la_plin)(int fd)) {
  std::size_t scris = 0;
  while (scris < n) {
    const ssize_t k = write(fd, s + scris, n - scris);
    if (k > 0) {
      scris += static_cast<std::size_t>(k);
    } else if (k < 0 && errno == EINTR) {
      continue;
    } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!la_plin(fd)) {
        return true;
      }
    } else {
      return false;
    }
  }
  return true;
}
