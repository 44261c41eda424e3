// Signals on a terminal. The handlers of a stop, a continue and a resize
// only set flags, which the loop acts on: it gives the terminal back and
// stops the program, and paints the window again when it goes on. Those
// signals are let in only while the loop waits. A signal that ends the
// program cannot wait for the loop: its handler writes the prepared bytes
// that give the terminal back, then the program dies of it.
// Also the job's place at the terminal: in front, or in the background.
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

void instalare(int sig, void (*f)(int), int flags) {
  struct sigaction nou {};
  nou.sa_handler = f;
  sigemptyset(&nou.sa_mask);
  nou.sa_flags = flags;
  sigaction(sig, &nou, nullptr);
}

/* Going on after any stop, SIGSTOP too: the window is to be painted again. */
void la_continuare(int /*sig*/) {
  terminal.semnale.continuat = 1;
}

/* A new size: the window is to be painted again. */
void la_redimensionare(int /*sig*/) {
  terminal.semnale.redimensionat = 1;
}

bool ignorat(int sig) {
  struct sigaction vechi {};
  return sigaction(sig, nullptr, &vechi) == 0 && vechi.sa_handler == SIG_IGN;
}

} // namespace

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
 * comes between them gives the terminal back once more, harmlessly.
 */
void predare_terminal() {
  if (terminal.semnale.activ != 0) {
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

namespace {

/* The stop or the continue only has to arrive: the caller looks again. */
void la_semnal_de_loc(int /*sig*/) {}

// Where the job is at the terminal.
enum LocJob { IN_FATA, IN_FUNDAL, ORFAN };

/*
 * Asked of the terminal itself: a change of its modes (to what they are)
 * is refused to a job in the background, with a SIGTTOU that the handler
 * here turns into EINTR, and to an orphaned job, which nothing can bring
 * to the front, with EIO. The foreground's process group alone cannot
 * tell: in a PID namespace it may be outside, and seen as 0.
 */
LocJob loc_la_terminal() {
  struct termios t {};
  if (ignorat(SIGTTOU) || tcgetattr(STDOUT_FILENO, &t) != 0) {
    return IN_FATA; // it may change the terminal from anywhere, or it is not one
  }
  const pid_t grup = tcgetpgrp(STDOUT_FILENO);
  if (grup < 0 || (grup > 0 && grup == getpgrp())) {
    return IN_FATA;
  }
  struct sigaction vechi {};
  sigaction(SIGTTOU, nullptr, &vechi);
  instalare(SIGTTOU, la_semnal_de_loc, 0);
  const int r = tcsetattr(STDOUT_FILENO, TCSANOW, &t);
  const int e = errno;
  sigaction(SIGTTOU, &vechi, nullptr);
  if (r == 0) {
    return IN_FATA;
  }
  return e == EIO ? ORFAN : IN_FUNDAL;
}

} // namespace

/*
 * Until the job is in the terminal's foreground. In the background it
 * stops, as on a change of the terminal's modes, and looks again when it
 * goes on. It never spins: a job whose shell is gone (its parent in
 * another session, or its process group orphaned, as under a wrapper
 * whose shell has ended) can never be brought to the front, so it does
 * not wait and the terminal is left alone. The shell may go at any moment
 * of the wait: while the job is stopped, the system then sends it a
 * hangup and a continue, and the hangup is held here, so the job looks
 * again and ends saying why instead of dying of it; a stop that comes
 * once the group is orphaned is not taken at all. A stop that is not
 * taken (that one, or any stop of a PID namespace's first process, which
 * ignores its own) is waited out asleep, looking again every second,
 * until the continue that fg sends.
 */
bool asteptare_prim_plan() {
  sigset_t continuare;
  sigemptyset(&continuare);
  sigaddset(&continuare, SIGCONT);
  sigset_t blocate = continuare;
  sigaddset(&blocate, SIGHUP);
  sigset_t masca;
  sigprocmask(SIG_BLOCK, &blocate, &masca);
  sigset_t oprire;
  sigemptyset(&oprire);
  sigaddset(&oprire, SIGTTOU);
  sigprocmask(SIG_UNBLOCK, &oprire, nullptr); // a stop inherited blocked is taken all the same
  struct sigaction vechi {};
  sigaction(SIGCONT, nullptr, &vechi);
  instalare(SIGCONT, la_semnal_de_loc, 0); // so that even a PID namespace's first process gets it
  const struct timespec deloc {};
  const struct timespec secunda { 1, 0 };
  auto unde = [] {
    const LocJob l = loc_la_terminal();
    return l == IN_FUNDAL && getsid(getppid()) != getsid(0) ? ORFAN : l;
  };
  LocJob loc = IN_FUNDAL;
  while ((loc = unde()) == IN_FUNDAL) {
    while (sigtimedwait(&continuare, nullptr, &deloc) == SIGCONT) {
    }
    kill(0, SIGTTOU); // the job stops here until fg
    while (sigtimedwait(&continuare, nullptr, &deloc) != SIGCONT && unde() == IN_FUNDAL &&
           sigtimedwait(&continuare, nullptr, &secunda) != SIGCONT) {
    }
  }
  if (loc == ORFAN) {
    sigset_t agatare;
    sigemptyset(&agatare);
    sigaddset(&agatare, SIGHUP);
    sigtimedwait(&agatare, nullptr, &deloc); // the hangup of the shell's going, not the terminal's
  }
  sigaction(SIGCONT, &vechi, nullptr);
  sigprocmask(SIG_SETMASK, &masca, nullptr);
  return loc == IN_FATA;
}

bool in_fundal() {
  const pid_t in_fata = tcgetpgrp(STDOUT_FILENO);
  if (in_fata < 0 || in_fata == getpgrp()) {
    return false;
  }
  if (!ignorat(SIGTTIN)) {
    kill(0, SIGTTIN); // the job stops here, "tty input", until fg
  }
  return true;
}
