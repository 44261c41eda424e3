// Giving the terminal back from a signal handler, at the worst moment: a
// signal that comes as the program itself gives the terminal back.
#include <csetjmp>
#include <csignal>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

const char iesire[] = "\x1b[?1049l";
sigjmp_buf salt;
bool semnal_la_scriere = false;
int iesiri = 0;

/* As the handler of a signal that ends the program: give back, then die. */
void la_semnal(int /*sig*/) {
  predare_terminal();
  siglongjmp(salt, 1);
}

TEST(Semnale, ASignalJustBeforeTheLastWriteStillGivesTheTerminalBack) {
  signal(SIGUSR1, la_semnal);
  terminal.semnale.activ = 1;
  iesiri = 0;
  semnal_la_scriere = true;
  if (sigsetjmp(salt, 1) == 0) {
    predare_terminal();
  }
  EXPECT_EQ(iesiri, 1) << "the way out of the window was written";
  EXPECT_EQ(terminal.semnale.activ, 0);
  signal(SIGUSR1, SIG_DFL);
}

} // namespace

/*
 * Every write of the program goes through here: the way out of the window
 * is counted, not written, and the first one is preceded by a signal.
 */
extern "C" ssize_t write(int fd, const void *buf, size_t n) noexcept {
  if (memmem(buf, n, iesire, sizeof iesire - 1) == nullptr) {
    return syscall(SYS_write, fd, buf, n);
  }
  if (semnal_la_scriere) {
    semnal_la_scriere = false;
    raise(SIGUSR1);
  }
  iesiri++;
  return static_cast<ssize_t>(n);
}
