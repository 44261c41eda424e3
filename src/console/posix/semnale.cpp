// Signals on a terminal. The handlers of a stop, a continue and a resize
// only set flags, which the loop acts on: it gives the terminal back and
// stops the program, and paints the window again when it goes on. Those
// signals are let in only while the loop waits. A signal that ends the
// program cannot wait for the loop: its handler writes the prepared bytes
// that give the terminal back, then the program dies of it.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "../../retea/retea.h"
#include "descriptor.h"
#include "moduri.h"
#include "semnale.h"
#include "terminal.h"

namespace {

// The way out: the click reports off (only when they are on: the shorter
// way out begins after them), colours reset, the cursor shown, and the
// alternate screen left.
#define CLICURI_OPRITE "\x1b[?1000l\x1b[?1006l"
const char iesire[] = CLICURI_OPRITE "\x1b[0m\x1b[?25h\x1b[?1049l";
const std::size_t fara_clicuri = sizeof CLICURI_OPRITE - 1; // where the shorter one begins

const int fatale[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/*
 * On a signal that ends the program: give the terminal back, then die of
 * the same signal. The handler was reset to the default on entry, so the
 * signal raised here ends the program, at the latest when this returns.
 * A process that does not die of its own signal (the first process of a
 * PID namespace) ends all the same, with the status a shell gives it.
 */
void la_semnal(int sig) {
  predare_terminal();
  RETEA_PLECARE(); // the other player reads that this one left

  if (getpid() == 1) {
    _exit(128 + sig); // its own signal would be dropped: nothing ends it by default
  }
  raise(sig);
}

/*
 * The terminal takes nothing on the way out. The first time it is full of
 * the window's own output, which nobody reads: it is dropped (as Ctrl-Z and
 * Ctrl-C drop it), since the window is left anyway; after that the output
 * is held (Ctrl-S), and given back once it flows.
 */
bool la_plin(int fd) {
  if (terminal.semnale.golit == 0) {
    tcflush(fd, TCOFLUSH);
    terminal.semnale.golit = 1;
  } else {
    struct pollfd p {
      fd, POLLOUT, 0
    };
    poll(&p, 1, -1);
  }
  return true;
}

/*
 * On a stop (Ctrl-Z): only a flag. The stop is let in only while the
 * program waits in its loop, which then gives the terminal back and stops
 * the program (oprire_ceruta).
 */
void la_oprire(int /*sig*/) {
  terminal.semnale.oprire = 1;
}

/* Going on after any stop, SIGSTOP too: the window is to be painted again. */
void la_continuare(int /*sig*/) {
  terminal.semnale.continuat = 1;
}

/* A new size: the window is to be painted again. */
void la_redimensionare(int /*sig*/) {
  terminal.semnale.redimensionat = 1;
}

} // namespace

/* The handler f for sig, with flags, nothing else blocked while it runs. */
void instalare(int sig, void (*f)(int), int flags) {
  struct sigaction nou {};
  nou.sa_handler = f;
  sigemptyset(&nou.sa_mask);
  nou.sa_flags = flags;
  sigaction(sig, &nou, nullptr);
}

/* Whether sig is ignored, as the program was started. */
bool ignorat(int sig) {
  struct sigaction vechi {};
  return sigaction(sig, nullptr, &vechi) == 0 && vechi.sa_handler == SIG_IGN;
}

/* The current mask with the stop, the continue and the resize let in. */
sigset_t masca_asteptare() {
  sigset_t m;
  sigprocmask(SIG_SETMASK, nullptr, &m);
  sigdelset(&m, SIGTSTP);
  sigdelset(&m, SIGCONT);
  sigdelset(&m, SIGWINCH);
  return m;
}

/*
 * The flag is cleared only after the write and the modes: a signal that
 * comes between them gives the terminal back once more, harmlessly. What
 * is to be said after the window (`dupa_fereastra`) is written before the
 * terminal echoes again: a key typed meanwhile never lands between the
 * game's last lines, and stays for whoever reads the terminal next.
 */
void predare_terminal(void (*dupa_fereastra)()) {
  const bool activ = terminal.semnale.activ != 0;
  if (activ) {
    const int fd = terminal.fd.scriere >= 0 ? terminal.fd.scriere : STDOUT_FILENO;
    const std::size_t de_la = terminal.semnale.clicuri_pornite != 0 ? 0 : fara_clicuri;
    terminal.semnale.golit = 0;
    // A terminal that cannot be written: nothing more can be done for it.
    const auto culori_n = static_cast<std::size_t>(terminal.semnale.culori_inapoi_n);
    if (culori_n > 0) {
      scriere_completa(fd, terminal.semnale.culori_inapoi, culori_n, la_plin);
      terminal.semnale.culori_inapoi_n = 0;
    }
    scriere_completa(fd, iesire + de_la, sizeof iesire - 1 - de_la, la_plin);
  }
  if (dupa_fereastra != nullptr) {
    dupa_fereastra();
  }
  if (activ) {
    moduri_gasite();
    terminal.semnale.clicuri_pornite = 0;
    terminal.semnale.activ = 0;
  }
}

/* Written out before the count says so: a handler never reads half of it. */
void predare_culori(const char *s, std::size_t n) {
  const auto avem = static_cast<std::size_t>(terminal.semnale.culori_inapoi_n);
  if (n <= sizeof terminal.semnale.culori_inapoi - avem) {
    std::memcpy(terminal.semnale.culori_inapoi + avem, s, n);
    terminal.semnale.culori_inapoi_n = static_cast<std::sig_atomic_t>(avem + n);
  }
}

/*
 * The stop the handler noted: the terminal is given back as at the end,
 * then the program stops for real, as a stop's own action does. When it
 * goes on, the window is to be painted again, and the next stop is
 * caught the same way. The stop signal is held back here, outside the
 * loop's wait: it stops the program only once let in.
 */
void oprire_ceruta() {
  if (terminal.semnale.oprire == 0) {
    return;
  }
  terminal.semnale.oprire = 0;
  predare_terminal();
  instalare(SIGTSTP, SIG_DFL, 0);
  raise(SIGTSTP);
  sigset_t doar;
  sigemptyset(&doar);
  sigaddset(&doar, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &doar, nullptr); // the program stops here
  sigprocmask(SIG_BLOCK, &doar, nullptr);
  instalare(SIGTSTP, la_oprire, 0);
  // The continue that woke it is taken here, not let in at the next wait:
  // the window is painted again once, not twice, the second time over
  // the first.
  sigset_t continuare;
  sigemptyset(&continuare);
  sigaddset(&continuare, SIGCONT);
  const struct timespec deloc {};
  while (sigtimedwait(&continuare, nullptr, &deloc) == SIGCONT) {
  }
  terminal.semnale.continuat = 1;
}

void prindere_fatale() {
  for (int sig : fatale) {
    if (!ignorat(sig)) { // a signal the caller chose to ignore stays ignored
      instalare(sig, la_semnal, SA_RESETHAND);
    }
  }
}

void prindere_semnale() {
  prindere_fatale();
  sigemptyset(&terminal.semnale.oprire_si_continuare);
  sigaddset(&terminal.semnale.oprire_si_continuare, SIGCONT);
  if (!ignorat(SIGTSTP)) {
    sigaddset(&terminal.semnale.oprire_si_continuare, SIGTSTP);
    instalare(SIGTSTP, la_oprire, 0);
  }
  instalare(SIGCONT, la_continuare, 0);
  sigaddset(&terminal.semnale.oprire_si_continuare, SIGWINCH);
  instalare(SIGWINCH, la_redimensionare, 0);
  sigprocmask(SIG_BLOCK, &terminal.semnale.oprire_si_continuare, nullptr);
}

bool semnale_prinse() {
  return sigismember(&terminal.semnale.oprire_si_continuare, SIGCONT) == 1;
}
