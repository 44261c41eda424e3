// Whether a game on a terminal is still: the process waits (in poll,
// ppoll, pselect or select), nothing typed waits unread on its terminal,
// and nothing it wrote waits for the terminal to take it. Exit status 0
// when still, 1 when not, 2 when it cannot be told.
// Usage: liniste PID TTY
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: liniste PID TTY\n");
    return 2;
  }
  const std::string cale = std::string("/proc/") + argv[1] + "/syscall";
  FILE *f = std::fopen(cale.c_str(), "r");
  if (f == nullptr) {
    return 2;
  }
  long nr = -1;
  const int citite = std::fscanf(f, "%ld", &nr);
  std::fclose(f);
  if (citite != 1) {
    return 1; // running
  }
  const bool asteapta = nr == SYS_ppoll || nr == SYS_poll || nr == SYS_pselect6 || nr == SYS_select;
  const int fd = open(argv[2], O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return 2;
  }
  int intrare = 0;
  int iesire = 0;
  const bool ok = ioctl(fd, FIONREAD, &intrare) == 0 && ioctl(fd, TIOCOUTQ, &iesire) == 0;
  close(fd);
  if (!ok) {
    return 2;
  }
  return asteapta && intrare == 0 && iesire == 0 ? 0 : 1;
}
