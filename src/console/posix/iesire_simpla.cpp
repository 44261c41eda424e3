// What the game writes when standard output is not a terminal (a pipe, a
// file, a terminal that shows escape sequences as text): the plain texts,
// held in one buffer and written out when input is needed or the program
// ends. Nothing here knows of colours or of the window.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>

#include <poll.h>
#include <unistd.h>

#include "descriptor.h"
#include "iesire.h"
#include "terminal.h"

namespace {

/* Output that takes nothing now (a descriptor that never blocks): wait for room. */
bool asteptare_loc(int fd) {
  struct pollfd p {
    fd, POLLOUT, 0
  };
  return poll(&p, 1, -1) >= 0 || errno == EINTR;
}

/*
 * The buffer is the put area itself, so a piece of text costs one copy;
 * the bytes leave in one write when the game flushes, before it reads.
 */
struct Simplu : std::streambuf {
  char tampon[8192];

  Simplu() {
    setp(tampon, tampon + sizeof tampon);
  }

  bool scriere() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(tampon, tampon + sizeof tampon);
    return n == 0 || scriere_completa(STDOUT_FILENO, tampon, n, asteptare_loc);
  }

  int_type overflow(int_type ch) override {
    if (!scriere()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }

  std::streamsize xsputn(const char *s, std::streamsize n) override {
    if (n <= epptr() - pptr()) { // nearly always: one copy
      std::memcpy(pptr(), s, static_cast<std::size_t>(n));
      pbump(static_cast<int>(n));
      return n;
    }
    std::streamsize scris = 0;
    while (scris < n) {
      if (pptr() == epptr() && !scriere()) {
        return scris;
      }
      std::streamsize bucata = epptr() - pptr();
      if (bucata > n - scris) {
        bucata = n - scris;
      }
      std::memcpy(pptr(), s + scris, static_cast<std::size_t>(bucata));
      pbump(static_cast<int>(bucata));
      scris += bucata;
    }
    return scris;
  }

  int sync() override {
    return scriere() ? 0 : -1;
  }
};

} // namespace

/* In the terminal's own storage and never destroyed: the stream flushes through it at the very end.
 */
void instalare_iesire_simpla() {
  static_assert(sizeof(Simplu) <= sizeof terminal.iesire.simplu, "room for the buffer");
  std::cout.rdbuf(new (terminal.iesire.simplu) Simplu);
}
