#include "rulare.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "termen.h"

std::string citire(const std::string &cale) {
  std::ifstream f(cale, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

namespace {

// The running test's own folder for its files, made at its first file;
// "" until then.
std::string dosar;

// The programs the running test started and has not yet waited for.
std::vector<pid_t> pornite;

/*
 * When a test ends, passing or failing: every program it started and did
 * not wait for is killed and waited for, and its folder removed.
 */
struct Curatenie : ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo & /*test*/) override {
    for (const pid_t p : pornite) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
    pornite.clear();
    if (!dosar.empty()) {
      std::error_code e;
      std::filesystem::remove_all(dosar, e);
      dosar.clear();
    }
  }
};

const bool curatenie = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Curatenie);
  return true;
}();

/* The program p has ended (it is left to be waited for). */
bool iesit(pid_t p) {
  siginfo_t i{};
  return waitid(P_PID, static_cast<id_t>(p), &i, WEXITED | WNOHANG | WNOWAIT) != 0 || i.si_pid == p;
}

} // namespace

std::string fisier_temporar(const std::string &nume, const std::string &s) {
  if (dosar.empty()) {
    std::string sablon = ::testing::TempDir() + "xsio_XXXXXX";
    if (mkdtemp(sablon.data()) == nullptr) {
      ADD_FAILURE() << "no folder for the test's files";
      return "";
    }
    dosar = sablon;
  }
  std::string cale = dosar + "/" + nume;
  std::ofstream(cale, std::ios::binary) << s;
  return cale;
}

namespace {

std::string fara_cr(const std::string &s) {
  std::string f;
  f.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); i++) {
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) {
      f += s[i];
    }
  }
  return f;
}

} // namespace

Proces lansare(const std::string &intrare, const std::vector<std::string> &extra, Iesire iesire,
               bool nativ, Intrare mod) {
  const char *bin = std::getenv(nativ ? "XSIO_NATIV_BIN" : "XSIO_BIN");
  const char *runner = nativ ? nullptr : std::getenv("XSIO_RUNNER");
  std::vector<std::string> argv;
  if (runner != nullptr && *runner != '\0') {
    argv.emplace_back(runner);
  }
  argv.emplace_back(bin != nullptr ? bin : XSIO_DEFAULT_BIN);
  argv.insert(argv.end(), extra.begin(), extra.end());
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (auto &a : argv) {
    args.push_back(a.data());
  }
  args.push_back(nullptr);

  static int rulari = 0;
  Proces p;
  p.iesire_cale = iesire == Iesire::fisier
                      ? fisier_temporar("iesire" + std::to_string(++rulari), "")
                      : std::string();
  p.erori_cale = fisier_temporar("erori" + std::to_string(++rulari), "");
  int teava[2] = {-1, -1};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  int citire_intrare = -1;
  if (mod == Intrare::inchisa) {
    posix_spawn_file_actions_addclose(&fa, 0);
  } else if (mod == Intrare::scriere) {
    posix_spawn_file_actions_addopen(&fa, 0, intrare.c_str(), O_WRONLY, 0);
  } else if (mod == Intrare::terminal_inchis) {
    int master = -1;
    if (openpty(&master, &citire_intrare, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return p;
    }
    close(master); // hung up: the terminal's side left gives EIO to every read
    posix_spawn_file_actions_adddup2(&fa, citire_intrare, 0);
  } else if (intrare.empty()) {
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipe";
      return p;
    }
    citire_intrare = in[0];
    p.intrare_fd = in[1];
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&fa, 0, intrare.c_str(), O_RDONLY, 0);
  }
  switch (iesire) {
  case Iesire::fisier:
    posix_spawn_file_actions_addopen(&fa, 1, p.iesire_cale.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    break;
  case Iesire::inchisa:
    posix_spawn_file_actions_addclose(&fa, 1);
    break;
  case Iesire::plina:
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0);
    break;
  case Iesire::teava:
    if (pipe(teava) != 0) {
      ADD_FAILURE() << "no pipe";
      return p;
    }
    close(teava[0]);
    posix_spawn_file_actions_adddup2(&fa, teava[1], 1);
    break;
  }
  // Standard error goes to a file: an emulator may keep it open after the end.
  posix_spawn_file_actions_addopen(&fa, 2, p.erori_cale.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (teava[1] >= 0) {
    close(teava[1]);
  }
  if (citire_intrare >= 0) {
    close(citire_intrare);
  }
  if (err != 0) {
    ADD_FAILURE() << "cannot start " << args[0];
    return p;
  }
  p.pid = pid;
  pornite.push_back(pid);
  return p;
}

bool asteptare_erori(const Proces &p, const std::string &text, int secunde) {
  // Looked at until the program has ended: then nothing more comes.
  return pana_la_termen([&] { return citire(p.erori_cale).find(text) != std::string::npos; },
                        std::chrono::seconds(secunde),
                        [&] {
                          pauza_scurta();
                          return !iesit(p.pid);
                        });
}

std::string cod_gazda(const Proces &gazda) {
  const std::string semn = "xsio: codul jocului: ";
  std::string cod; // once its line is whole
  pana_la_termen(
      [&] {
        const std::string e = citire(gazda.erori_cale);
        const std::size_t i = e.find(semn);
        const std::size_t sf = i == std::string::npos ? i : e.find('\n', i);
        if (sf != std::string::npos) {
          cod = e.substr(i + semn.size(), sf - i - semn.size());
        }
        return !cod.empty();
      },
      std::chrono::seconds(10), [&] {
        pauza_scurta();
        return !iesit(gazda.pid);
      });
  return cod.empty() ? "" : "--cod=" + cod;
}

bool asteptare_iesire(const Proces &p, const std::string &text, std::size_t n) {
  auto gata = [&] {
    const std::string s = citire(p.iesire_cale);
    std::size_t k = 0;
    for (auto i = s.find(text); i != std::string::npos; i = s.find(text, i + 1)) {
      k++;
    }
    return k >= n;
  };
  return pana_la_termen(gata, std::chrono::seconds(10), [&] {
    pauza_scurta();
    return !iesit(p.pid);
  });
}

bool asteptare_oprire(const Proces &p, int secunde) {
  return pana_la_termen([&] { return iesit(p.pid); }, std::chrono::seconds(secunde));
}

Rezultat sfarsit(Proces &p) {
  if (p.intrare_fd >= 0) {
    close(p.intrare_fd);
    p.intrare_fd = -1;
  }
  if (p.pid < 0) {
    return {"", -1, ""};
  }
  int st = 0;
  pid_t gata = 0;
  auto iesit_acum = [&] { return (gata = waitpid(p.pid, &st, WNOHANG)) != 0; };
  if (!pana_la_termen(iesit_acum, std::chrono::seconds(60))) {
    ADD_FAILURE() << "the program did not end; killed";
    kill(p.pid, SIGKILL);
    gata = waitpid(p.pid, &st, 0);
  }
  pornite.erase(std::remove(pornite.begin(), pornite.end(), p.pid), pornite.end());
  p.pid = -1;
  if (gata < 0) {
    ADD_FAILURE() << "the program was waited for elsewhere: its status is lost";
  }
  Rezultat r{"", WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), citire(p.erori_cale)};
  unlink(p.erori_cale.c_str());
  if (!p.iesire_cale.empty()) {
    r.iesire = citire(p.iesire_cale);
    unlink(p.iesire_cale.c_str());
  }
  const char *fold = std::getenv("XSIO_FOLD_CRLF");
  if (fold != nullptr && std::string(fold) == "1") {
    r.iesire = fara_cr(r.iesire);
    r.erori = fara_cr(r.erori);
  }
  return r;
}

Rezultat rulare(const std::string &intrare, Iesire iesire, const std::vector<std::string> &extra,
                Intrare mod) {
  Proces p = lansare(intrare, extra, iesire, false, mod);
  return sfarsit(p);
}

/*
 * The program's own peak, not the test's: the resource usage that wait
 * reports starts from the memory of the process that started it, so the
 * peak is read from the program's own memory map (VmHWM) when it stops
 * on its way out, traced for that one moment.
 */
long varf_memorie_kb(const std::string &intrare) {
  const char *bin = std::getenv("XSIO_BIN");
  std::string cale = bin != nullptr ? bin : XSIO_DEFAULT_BIN;
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(intrare.c_str(), O_RDONLY);
    const int gol = open("/dev/null", O_WRONLY);
    if (in < 0 || gol < 0 || dup2(in, 0) < 0 || dup2(gol, 1) < 0 || dup2(gol, 2) < 0) {
      _exit(126);
    }
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execl(cale.c_str(), "xsio", static_cast<char *>(nullptr));
    _exit(127);
  }
  long varf = -1;
  int st = 0;
  bool primul = true;
  while (waitpid(pid, &st, 0) == pid && WIFSTOPPED(st)) {
    int semnal = 0;
    if (primul) { // stopped after the exec: stop it again as it exits
      ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
      primul = false;
    } else if (st >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::istringstream stare(citire("/proc/" + std::to_string(pid) + "/status"));
      std::string linie;
      while (std::getline(stare, linie)) {
        if (linie.rfind("VmHWM:", 0) == 0) {
          varf = std::atol(linie.c_str() + 6);
        }
      }
    } else {
      semnal = WSTOPSIG(st); // the program's own signals go on to it
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void *>(static_cast<long>(semnal)));
  }
  return varf;
}

bool nativ(const char *rol) {
  const char *r = std::getenv("XSIO_RETEA_ROL");
  return r != nullptr && *r != '\0' && std::string(r) != rol;
}
