// The job's place at the terminal: in front, or in the background, where
// it stops as a program that needs the terminal does, until fg.
#include "fundal.h"

#include <cerrno>
#include <csignal>

#include <termios.h>
#include <unistd.h>

#include "semnale.h"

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
