// The tests' own small job-control shell, in the child that owns the
// pseudo-terminal: it starts the program as a shell does and reports what
// becomes of it.
#include "shell.h"

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ecran.h"

namespace {

void trimite(int fd, const std::string &s) {
  if (write(fd, s.data(), s.size()) < 0) {
    _exit(126);
  }
}

} // namespace

/*
 * The shell, in the child that owns the terminal: starts the program in a
 * process group of its own in the foreground, and reports on `ev` what
 * becomes of it.
 */
[[noreturn]] void shell(int ev, const std::vector<std::string> &env,
                        const std::vector<std::string> &args, int pornire, int intrare) {
  const bool fara_parinte = (pornire & FARA_PARINTE) != 0;
  const bool fundal = (pornire & IN_FUNDAL) != 0 || fara_parinte;
  signal(SIGTTOU, SIG_IGN);
  signal(SIGTTIN, SIG_IGN);
  signal(SIGTSTP, SIG_IGN);
  // No core file from a program that dies of Ctrl-\.
  struct rlimit fara_core {};
  setrlimit(RLIMIT_CORE, &fara_core);
  const pid_t p = fork();
  if (p == 0) {
    setpgid(0, 0);
    if (!fundal) {
      tcsetpgrp(STDIN_FILENO, getpid());
    }
    signal(SIGTTOU, SIG_DFL);
    signal(SIGTTIN, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    if ((pornire & FARA_SIGHUP) != 0) {
      signal(SIGHUP, SIG_IGN);
    }
    if ((pornire & FARA_SIGTTOU) != 0) {
      signal(SIGTTOU, SIG_IGN);
    }
    if (fara_parinte) {
      // The program's parent ends at once: it goes to the test, which
      // takes in orphans, in another session than the terminal's.
      const pid_t q = fork();
      if (q != 0) {
        trimite(ev, "pid " + std::to_string(q) + "\n");
        while (q > 0 && (pornire & PARINTE_RAMANE) != 0) {
          pause();
        }
        _exit(q > 0 ? 0 : 1);
      }
    }
    close(ev);
    if (intrare >= 0 && (dup2(intrare, STDIN_FILENO) < 0 || close(intrare) != 0)) {
      _exit(126);
    }
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    // A UTF-8 terminal, as the emulator is, whatever the test runs in.
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const std::string &e : env) {
      const auto eq = e.find('=');
      if (eq == std::string::npos) {
        unsetenv(e.c_str());
      } else {
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char *> argv;
    if (program_inlocuit.empty()) {
      argv.push_back(const_cast<char *>("xsio"));
    }
    for (const std::string &a : program_inlocuit) {
      argv.push_back(const_cast<char *>(a.c_str()));
    }
    for (const std::string &a : args) {
      argv.push_back(const_cast<char *>(a.c_str()));
    }
    argv.push_back(nullptr);
    if (program_inlocuit.empty()) {
      execv(XSIO_BIN, argv.data());
    } else {
      execvp(argv[0], argv.data());
    }
    _exit(127);
  }
  setpgid(p, p);
  if (!fundal) {
    tcsetpgrp(STDIN_FILENO, p);
  }
  if (intrare >= 0) {
    close(intrare);
  }
  if (fara_parinte) {
    // The shell stays, as the terminal's session leader, until killed.
    waitpid(p, nullptr, 0);
    for (;;) {
      pause();
    }
  }
  trimite(ev, "pid " + std::to_string(p) + "\n");
  for (;;) {
    int st = 0;
    if (waitpid(p, &st, WUNTRACED) < 0) {
      if (errno == EINTR) {
        continue;
      }
      _exit(1);
    }
    if (WIFSTOPPED(st)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      trimite(ev, "oprit\n");
      // A line "bg" continues the program in the background, any other
      // ("fg") in the foreground.
      std::string linie;
      char ch = 0;
      while (read(STDIN_FILENO, &ch, 1) == 1 && ch != '\n') {
        linie += ch;
      }
      if (linie != "bg") {
        tcsetpgrp(STDIN_FILENO, p);
      }
      kill(-p, SIGCONT);
    } else if (WIFEXITED(st)) {
      trimite(ev, "iesit " + std::to_string(WEXITSTATUS(st)) + "\n");
      _exit(0);
    } else if (WIFSIGNALED(st)) {
      trimite(ev, "semnal " + std::to_string(WTERMSIG(st)) + "\n");
      _exit(0);
    }
  }
}
