// The terminal's input: read only once the wait has seen it, on a file
// description that never blocks, and cleared of click reports byte by
// byte as it comes, so that a report cut by the reads never shows.
#include "tastatura.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "clic.h"
#include "cursor.h"
#include "descriptor.h"
#include "moduri.h"

namespace {

// Typed bytes read and not yet taken.
char tastat[4096];
std::size_t inceput = 0;
std::size_t sfarsit = 0;
bool incheiat = false; // the input ended, or cannot be read
bool eroare = false;   // it cannot be read

// Room a read is made for at the least: below it, what is taken is moved
// to the front first, and the terminal is not read until the game takes
// some.
const std::size_t loc_citire = 8;

/*
 * A terminal that has hung up reads as an empty end, but it is no end of
 * what was typed: the terminal itself is gone (every request to it fails).
 */
bool inchis(int fd) {
  struct termios t {};
  return tcgetattr(fd, &t) != 0 && errno == EIO;
}

} // namespace

bool tastatura_urmarita() {
  return !incheiat && sfarsit - inceput + loc_citire < sizeof tastat;
}

/* What is read is taken through the click decoder into the typed bytes. */
bool tastatura_preluare(bool cu_clic) {
  if (inceput == sfarsit) {
    inceput = sfarsit = 0;
  } else if (sizeof tastat - sfarsit < loc_citire) {
    std::memmove(tastat, tastat + inceput, sfarsit - inceput);
    sfarsit -= inceput;
    inceput = 0;
  }
  cu_clic = cu_clic && inceput == sfarsit;
  char citit[sizeof tastat];
  const std::size_t loc = sizeof tastat - sfarsit;
  // Each byte read may come out with the bytes held back before it.
  const ssize_t n =
      read(terminal_citire(), citit, loc > CLIC_OCTETI_MAX ? loc - CLIC_OCTETI_MAX : 0);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    sfarsit += clic_eliberare(tastat + sfarsit);
    incheiat = true;
    eroare = n < 0 || inchis(terminal_citire());
    return false;
  }
  if (n < 0) {
    return true; // nothing yet
  }
  if (!moduri_pastrate()) {
    // Not the terminal: no clicks come, the bytes are taken as they are.
    for (ssize_t i = 0; i < n; i++) {
      tastat[sfarsit++] = citit[i];
    }
    return true;
  }
  for (ssize_t i = 0; i < n; i++) {
    Clic c{};
    bool gata = false;
    sfarsit += clic_octet(static_cast<unsigned char>(citit[i]), tastat + sfarsit, c, gata);
    int sus = 0;
    const int k =
        gata && cu_clic && inceput == sfarsit && tabla_rand(sus) ? clic_casuta(c, sus) : 0;
    if (k > 0) {
      tastat[sfarsit++] = static_cast<char>('0' + k);
      tastat[sfarsit++] = '\n';
    }
  }
  return true;
}

bool tastatura_eroare() {
  return eroare;
}

bool tastatura_tinut() {
  return clic_inceput();
}

void tastatura_eliberare() {
  if (inceput == sfarsit) {
    inceput = sfarsit = 0;
  }
  if (sizeof tastat - sfarsit >= CLIC_TINUT_MAX) {
    sfarsit += clic_eliberare(tastat + sfarsit);
  }
}

bool tastatura_are() {
  return inceput < sfarsit;
}

unsigned char tastatura_urmator() {
  return static_cast<unsigned char>(tastat[inceput++]);
}
