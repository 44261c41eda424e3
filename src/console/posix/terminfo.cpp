// The terminal's compiled description, looked up as the terminal library
// does: in $TERMINFO, ~/.terminfo, $TERMINFO_DIRS, then the system's own
// folders; in each, under the name's first letter, or its code in hex.
// Only its flags are read, into a buffer on the stack.
#include "terminfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The place of background-colour erase among the description's flags.
const int BCE = 28;

// The system's own folders, searched last.
const char sistem[][24] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                           "/usr/lib/terminfo"};

/* Whether `term` is a plain name: letters, digits, . _ + -, no path in it. */
bool nume_simplu(const char *term) {
  if (term == nullptr || term[0] == '\0' || term[0] == '.' || std::strlen(term) > 64) {
    return false;
  }
  for (const char *p = term; *p != '\0'; p++) {
    if (std::strchr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._+-", *p) ==
        nullptr) {
      return false;
    }
  }
  return true;
}

/* A little-endian 16-bit number of the description's header. */
int numar(const unsigned char *p) {
  return p[0] | p[1] << 8;
}

/*
 * The description in the file `cale`: 1 when it says bce, 0 when it does
 * not, -1 when there is no readable description there. A file that is not
 * a regular one (a pipe would leave the program waiting) is none.
 */
int bce_din(const char *cale) {
  const int fd = open(cale, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return -1;
  }
  struct stat st {};
  unsigned char buf[4096];
  std::size_t n = 0;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (n < sizeof buf) {
      const ssize_t r = read(fd, buf + n, sizeof buf - n);
      if (r <= 0) {
        break;
      }
      n += static_cast<std::size_t>(r);
    }
  }
  close(fd);
  // The header: its magic number (16- or 32-bit numbers), the size of
  // the names, the count of flags; the flags follow the names.
  if (n < 12 || (numar(buf) != 0432 && numar(buf) != 01036)) {
    return -1;
  }
  const int nume = numar(buf + 2);
  const int steaguri = numar(buf + 4);
  if (nume < 0 || nume > 0x7fff || steaguri < 0 || steaguri > 0x7fff) {
    return -1;
  }
  if (steaguri <= BCE) {
    return 0;
  }
  const std::size_t loc = 12 + static_cast<std::size_t>(nume) + BCE;
  return loc < n ? buf[loc] == 1 : -1;
}

/* The description of `term` under the folder `dosar`, in either layout. */
int bce_in(const char *dosar, std::size_t lungime, const char *term) {
  if (lungime == 0 || lungime > 1024) {
    return -1;
  }
  char cale[1200];
  std::snprintf(cale, sizeof cale, "%.*s/%c/%s", static_cast<int>(lungime), dosar, term[0], term);
  int r = bce_din(cale);
  if (r < 0) {
    std::snprintf(cale, sizeof cale, "%.*s/%02x/%s", static_cast<int>(lungime), dosar,
                  static_cast<unsigned char>(term[0]), term);
    r = bce_din(cale);
  }
  return r;
}

int bce_in(const char *dosar, const char *term) {
  return dosar == nullptr ? -1 : bce_in(dosar, std::strlen(dosar), term);
}

} // namespace

bool terminfo_bce(const char *term) {
  if (!nume_simplu(term)) {
    return true;
  }
  int r = bce_in(std::getenv("TERMINFO"), term);
  const char *acasa = std::getenv("HOME");
  if (r < 0 && acasa != nullptr && std::strlen(acasa) < 1000) {
    char dosar[1024];
    std::snprintf(dosar, sizeof dosar, "%s/.terminfo", acasa);
    r = bce_in(dosar, term);
  }
  // $TERMINFO_DIRS: folders apart by colons, an empty one standing for the
  // system's own.
  const char *dosare = std::getenv("TERMINFO_DIRS");
  for (const char *p = dosare; r < 0 && p != nullptr && *p != '\0';) {
    const char *sfarsit = std::strchr(p, ':');
    const std::size_t n =
        sfarsit != nullptr ? static_cast<std::size_t>(sfarsit - p) : std::strlen(p);
    for (std::size_t i = 0; n == 0 && r < 0 && i < sizeof sistem / sizeof sistem[0]; i++) {
      r = bce_in(sistem[i], term);
    }
    if (n > 0) {
      r = bce_in(p, n, term);
    }
    p = sfarsit != nullptr ? sfarsit + 1 : nullptr;
  }
  for (std::size_t i = 0; r < 0 && i < sizeof sistem / sizeof sistem[0]; i++) {
    r = bce_in(sistem[i], term);
  }
  return r != 0;
}
