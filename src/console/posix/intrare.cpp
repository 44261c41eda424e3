// What the player types, on its way to the game, when the game is on a
// terminal: input is read only after waiting for it here, where a stop and
// a continue are taken, and what the terminal echoed is kept in the record
// of the window.
#include <cerrno>
#include <iostream>
#include <new>

#include <termios.h>
#include <unistd.h>

#include "terminal.h"

namespace {

/* Whether the terminal shows what is typed: then it is part of the window. */
bool cu_ecou() {
  struct termios t {};
  return tcgetattr(STDIN_FILENO, &t) == 0 && (t.c_lflag & ECHO) != 0;
}

struct Cititor : std::streambuf {
  char buf[4096];

  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    for (;;) {
      asteptare(true, -1);
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        if (cu_ecou()) {
          ecou(buf, n);
        }
        setg(buf, buf, buf + n);
        return traits_type::to_int_type(buf[0]);
      }
      if (n == 0 || errno != EINTR) {
        return traits_type::eof();
      }
    }
  }
};

} // namespace

/* In static storage and never destroyed, like the output's filter. */
std::streambuf *cititor() {
  alignas(Cititor) static unsigned char loc[sizeof(Cititor)];
  return new (loc) Cititor;
}
