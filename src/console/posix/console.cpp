// The console on a terminal: attributes become SGR colour sequences written
// in the same stream as the text, the game runs on the terminal's alternate
// screen, and the terminal is given back at every end, signals included.
// When standard output is not a terminal only the plain texts are written.
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <unistd.h>

#include "../console.h"
#include "sgr.h"

namespace {

// The window colours: dark green on light grey.
const unsigned char fereastra = 0x72;

// Leaves the alternate screen with colours reset and the cursor shown.
const char iesire[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Whether standard output is a terminal: the handle points here when it is.
bool terminal = false;

// The attribute the terminal shows text in now, -1 before the first.
int curent = -1;

// Set while the alternate screen is in use and not yet left.
volatile std::sig_atomic_t activ = 0;

const int semnale[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/* Sends the colours of attribute a, as a change from what the terminal shows. */
void trimite(unsigned char a) {
  char buf[16];
  std::cout.write(buf, static_cast<std::streamsize>(sgr(curent, a, buf)));
  curent = a;
}

/*
 * Leaves the alternate screen with one write of a prepared string, once;
 * safe in a signal handler.
 */
void scriere_iesire() {
  if (activ != 0) {
    activ = 0;
    if (write(STDOUT_FILENO, iesire, sizeof iesire - 1) < 0) {
      // Nothing more can be done for a terminal that cannot be written.
    }
  }
}

/*
 * On a signal that ends the program: give the terminal back, then die of
 * the same signal. The handler was reset to the default on entry, so the
 * signal raised here ends the program, at the latest when this returns.
 * Only async-signal-safe calls: write and raise.
 */
void la_semnal(int sig) {
  scriere_iesire();
  raise(sig);
}

void prindere_semnale() {
  for (int sig : semnale) {
    struct sigaction vechi {};
    if (sigaction(sig, nullptr, &vechi) == 0 && vechi.sa_handler == SIG_IGN) {
      continue; // a signal the caller chose to ignore stays ignored
    }
    struct sigaction nou {};
    nou.sa_handler = la_semnal;
    sigemptyset(&nou.sa_mask);
    nou.sa_flags = SA_RESETHAND;
    sigaction(sig, &nou, nullptr);
  }
}

/*
 * Before main: standard output gets a buffer of its own, so text leaves
 * only when input is needed or the program ends. The handle is non-null
 * only when standard output is a terminal.
 */
Consola pornire() {
  std::ios::sync_with_stdio(false);
  terminal = isatty(STDOUT_FILENO) != 0;
  return terminal ? &terminal : nullptr;
}

} // namespace

Consola color = pornire();

/* ATRIBUT: the colour sequence is sent only when the attribute changes. */
void ATRIBUT(Consola h, unsigned char a) {
  if (h == nullptr || a == curent) {
    return;
  }
  trimite(a);
}

/*
 * CULORI_FEREASTRA: the game moves to the alternate screen, which is
 * painted in the window colours; the terminal's own screen is left as it was.
 */
void CULORI_FEREASTRA() {
  if (!terminal) {
    return;
  }
  prindere_semnale();
  activ = 1;
  std::cout << "\x1b[?1049h";
  trimite(fereastra);
  std::cout << "\x1b[2J\x1b[H";
}

/* STERGERE: the window is erased in its colours, the cursor goes home. */
void STERGERE() {
  if (!terminal) {
    return;
  }
  const int scris = curent;
  trimite(fereastra);
  std::cout << "\x1b[2J\x1b[H";
  if (scris >= 0) {
    trimite(static_cast<unsigned char>(scris));
  }
}

/* RESTAURARE: pending text is written out, then the terminal given back. */
void RESTAURARE() {
  std::cout.flush();
  scriere_iesire();
}

void SFARSIT(int status) {
  RESTAURARE();
  std::exit(status);
}
