// The terminal opened again, on a file description of the game's own that
// never blocks: a read or a write the terminal cannot take now returns at
// once, and the game waits where a stop, a continue and a resize get in.
// The descriptors the game was given (and the shell shares) stay as they
// were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor.h"

/* The name of the terminal on fd, opened anew; kept only if it is that same terminal. */
int fara_blocare(int fd, int mod) {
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
