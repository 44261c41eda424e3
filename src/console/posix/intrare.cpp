// What the player types, on its way to the game, when the game is on a
// terminal: input is read only after waiting for it here, where a stop, a
// continue and a resize are taken. When standard input is the terminal,
// the line is edited here and taken whole: it shows when the game reads
// it, after the prompt that takes it, and what was typed ahead waits
// unshown until then.
#include <cerrno>
#include <iostream>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "asteptare.h"
#include "descriptor.h"
#include "iesire.h"
#include "intrare.h"
#include "linie.h"
#include "moduri.h"

namespace {

// Typed bytes read from the terminal and not yet taken into a line.
char brut[4096];
std::size_t brut_inceput = 0;
std::size_t brut_sfarsit = 0;

// Where the typed line shows.
const Afisaj fereastra = {aratare, ecou};

/*
 * Where typed bytes are read: the terminal opened again so that a read
 * never blocks (what the wait saw may be gone, taken by another reader of
 * the terminal), else standard input itself.
 */
int descriptor() {
  static int fd = -2;
  if (fd == -2) {
    fd = moduri_pastrate() ? fara_blocare(STDIN_FILENO, O_RDONLY) : -1;
    if (fd < 0) {
      fd = STDIN_FILENO;
    }
  }
  return fd;
}

/* Reads more typed bytes, after waiting for them; false at the end. */
bool citire_bruta() {
  for (;;) {
    asteptare_tasta();
    const ssize_t n = read(descriptor(), brut, sizeof brut);
    if (n > 0) {
      brut_inceput = 0;
      brut_sfarsit = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return false;
    }
  }
}

// What is read and not yet given to the game: a line, or the bytes as
// they came.
char *rest = nullptr;
char *rest_sfarsit = nullptr;

bool alb(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

/*
 * Reads what comes next: when standard input is the terminal, a line
 * edited whole; else the bytes as they come. False at the end of input.
 */
bool umplere() {
  if (!moduri_pastrate()) {
    if (brut_inceput == brut_sfarsit && !citire_bruta()) {
      return false;
    }
    rest = brut + brut_inceput;
    rest_sfarsit = brut + brut_sfarsit;
    brut_inceput = brut_sfarsit;
    return true;
  }
  linie_noua(taste_gasite());
  for (;;) {
    while (brut_inceput < brut_sfarsit) {
      const Tasta t = tasta(static_cast<unsigned char>(brut[brut_inceput++]), fereastra);
      if (t == TASTA_SFARSIT) {
        return false;
      }
      if (t == TASTA_LINIE_GATA) {
        rest = const_cast<char *>(linie_text());
        rest_sfarsit = rest + linie_lungime();
        return true;
      }
    }
    if (!citire_bruta()) {
      linie_parasita();
      return false;
    }
  }
}

/*
 * The game's input stream reads through here. What is read is given one
 * entry at a time, with the blank after it, and a stop that came while the
 * game was busy is taken before each: a Ctrl-Z is not held up by a long
 * run of entries typed ahead.
 */
struct Cititor : std::streambuf {
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    preluare_semnale();
    if (rest == rest_sfarsit && !umplere()) {
      return traits_type::eof();
    }
    char *p = rest;
    while (p < rest_sfarsit && !alb(*p)) {
      p++;
    }
    if (p < rest_sfarsit) {
      p++;
    }
    setg(rest, rest, p);
    rest = p;
    return traits_type::to_int_type(*gptr());
  }
};

} // namespace

/* In static storage and never destroyed, like the output's filter. */
std::streambuf *cititor() {
  alignas(Cititor) static unsigned char loc[sizeof(Cititor)];
  return new (loc) Cititor;
}
