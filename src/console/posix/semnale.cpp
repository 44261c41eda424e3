// Signals and job control on a terminal. The handlers of a stop, a
// continue and a resize only set flags; one function here acts on them
// (semnale_preluate), at the top of each turn of the loop: it gives the
// terminal back and stops the program, and paints the window again when
// it goes on. Those signals are let in only while the loop waits. A signal
// that ends the program cannot wait for the loop: its handler writes the
// prepared bytes that give the terminal back, then the program dies of it.
// The job's place at the terminal is here too: in front, or in the
// background, where it stops as a program that needs the terminal does,
// until fg.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "terminal.h"

namespace {

// The way out: the click reports off (only when they are on: the shorter
// way out begins after them), colours reset, the cursor shown, and the
// alternate screen left.
#define CLICURI_OPRITE "\x1b[?1000l\x1b[?1006l"
const char iesire[] = CLICURI_OPRITE "\x1b[0m\x1b[?25h\x1b[?1049l";
const std::size_t fara_clicuri = sizeof CLICURI_OPRITE - 1; // where the shorter one begins

const int fatale[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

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

/*
 * Whether prindere_semnale has taken the stop, the continue and the
 * resize: only then can one be pending for the program to take.
 */
bool semnale_prinse() {
  return sigismember(&terminal.semnale.oprire_si_continuare, SIGCONT) == 1;
}

/*
 * True when the program runs in the terminal's background (after bg). It
 * then stops as a program does that needs the terminal, so the shell's fg
 * continues it.
 */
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
 * is held (Ctrl-S), and given back once it flows. Every byte is written,
 * safely in a handler.
 */
void scriere_la_iesire(int fd, const char *s, std::size_t n) {
  for (;;) {
    const long k = scriere_posibila(fd, s, n);
    if (k < 0 || static_cast<std::size_t>(k) == n) {
      return; // a terminal that cannot be written: nothing more can be done for it
    }
    s += k;
    n -= static_cast<std::size_t>(k);
    if (terminal.semnale.golit == 0) {
      tcflush(fd, TCOFLUSH);
      terminal.semnale.golit = 1;
    } else {
      struct pollfd p {
        fd, POLLOUT, 0
      };
      poll(&p, 1, -1);
    }
  }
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
    const auto culori_n = static_cast<std::size_t>(terminal.semnale.culori_inapoi_n);
    if (culori_n > 0) {
      scriere_la_iesire(fd, terminal.semnale.culori_inapoi, culori_n);
      terminal.semnale.culori_inapoi_n = 0;
    }
    scriere_la_iesire(fd, iesire + de_la, sizeof iesire - 1 - de_la);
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

/*
 * The signals' flags. A stop (Ctrl-Z): the terminal is given back and the
 * program stops there. When it goes on after a stop and is in the
 * terminal's foreground, or when the terminal changed size, or its default
 * background became the window's grey: the window is painted again and
 * shows again its text since the last clearing, the player's entries
 * included, and what is typed of the line being read. Never once the
 * terminal is the user's again, for good.
 */
void semnale_preluate() {
  oprire_ceruta();
  if (terminal.predat) {
    return;
  }
  const bool dupa_oprire = terminal.semnale.continuat != 0;
  const bool culori = !dupa_oprire && culori_repictare();
  if (culori) {
    golire(); // what was set goes out first: the painting drops what is pending
    fond_schimbat();
  }
  if (dupa_oprire ? in_fundal() : terminal.semnale.redimensionat == 0 && !culori) {
    return; // nothing to do, or in the background: later, in the foreground
  }
  terminal.semnale.continuat = 0;
  terminal.semnale.redimensionat = 0;
  if (dupa_oprire) {
    terminal.semnale.activ = 1;
    moduri_joc();
    culori_date_inapoi(); // given back at the stop, until set again
  }
  repictare(dupa_oprire);
  if (dupa_oprire) {
    culori_intrebare(); // given back at the stop: asked for again, as they may have changed
  }
  anunt_uitat();
  linie_reafisare(ecou_fereastra);
}

void preluare_semnale() {
  if (!semnale_prinse()) {
    return; // no terminal of the game's: a stop is the system's, nothing to repaint
  }
  sigset_t in_asteptare;
  if (sigpending(&in_asteptare) == 0 &&
      (sigismember(&in_asteptare, SIGTSTP) == 1 || sigismember(&in_asteptare, SIGCONT) == 1)) {
    bucla(DOAR_TIMP, ceas_ms());
  } else {
    semnale_preluate();
  }
}

bool iesire_de_scris() {
  return (terminal.semnale.oprire == 0 && terminal.semnale.continuat == 0) || terminal.predat;
}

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
