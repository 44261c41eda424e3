// Helpers for the benchmark.
//
//   unelte games all|rejects [N] > input   every game of noughts and crosses
//       (or the first N) as one input stream, with 1 between games and 0
//       after the last; "rejects" mixes refused entries in. The outcomes the
//       game must announce go to standard error as "p1 p2 draws".
//   unelte count TEXT... < output          how often each TEXT occurs, on one line
//   unelte pty OUT INPUT PROGRAM           runs PROGRAM on a pseudo-terminal
//       with standard input from INPUT, and writes all it shows to OUT
//   unelte bytes FILE                      bytes, and bytes in escape sequences
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Generator {
  char tabla[9];
  int mutari[9];
  bool respinse = false;
  long limita = -1;
  long jocuri = 0;
  long castiguri[3] = {0, 0, 0}; // draws, player 1, player 2
  std::string iesire;
  bool primul = true;

  bool linie() const {
    static const int l[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto &k : l) {
      if (tabla[k[0]] != ' ' && tabla[k[0]] == tabla[k[1]] && tabla[k[1]] == tabla[k[2]]) {
        return true;
      }
    }
    return false;
  }

  void scrie_joc(int n) {
    if (!primul) {
      iesire += "1\n";
    }
    primul = false;
    if (respinse) {
      iesire += "z ";
    }
    iesire += jocuri % 2 == 0 ? "x\n" : "O\n";
    for (int i = 0; i < n; i++) {
      if (respinse) {
        // Out of range, not a number, and a taken cell when there is one.
        iesire += i % 3 == 0 ? "10 " : i % 3 == 1 ? "abc " : "0 ";
        if (i > 0) {
          iesire += std::to_string(mutari[0] + 1) + " ";
        }
      }
      iesire += std::to_string(mutari[i] + 1);
      iesire += '\n';
    }
    if (iesire.size() > (1U << 16)) {
      std::cout << iesire;
      iesire.clear();
    }
  }

  void cauta(int n) {
    if (limita >= 0 && jocuri >= limita) {
      return;
    }
    const bool gata = linie();
    if (gata || n == 9) {
      castiguri[gata ? (n % 2 == 1 ? 1 : 2) : 0]++;
      scrie_joc(n);
      jocuri++;
      return;
    }
    for (int i = 0; i < 9; i++) {
      if (tabla[i] == ' ') {
        tabla[i] = n % 2 == 0 ? 'A' : 'B';
        mutari[n] = i;
        cauta(n + 1);
        tabla[i] = ' ';
      }
    }
  }
};

int games(int argc, char **argv) {
  static Generator g;
  std::memset(g.tabla, ' ', sizeof g.tabla);
  g.respinse = argc > 2 && std::strcmp(argv[2], "rejects") == 0;
  if (argc > 3) {
    g.limita = std::atol(argv[3]);
  }
  g.cauta(0);
  std::cout << g.iesire << "0\n";
  std::cerr << g.castiguri[1] << ' ' << g.castiguri[2] << ' ' << g.castiguri[0] << '\n';
  return 0;
}

long numar(const std::string &s, const char *bucata) {
  long n = 0;
  for (auto i = s.find(bucata); i != std::string::npos; i = s.find(bucata, i + 1)) {
    n++;
  }
  return n;
}

int count(int argc, char **argv) {
  // Read in pieces cut after a line end, so no text is cut in two.
  const int texte = argc - 2;
  std::vector<long> n(static_cast<std::size_t>(texte), 0);
  std::string buf;
  char bucata[1 << 16];
  for (;;) {
    std::cin.read(bucata, sizeof bucata);
    const std::streamsize citit = std::cin.gcount();
    if (citit <= 0) {
      break;
    }
    buf.append(bucata, static_cast<std::size_t>(citit));
    const std::size_t taiere = buf.rfind('\n');
    if (taiere == std::string::npos) {
      continue;
    }
    const std::string complet = buf.substr(0, taiere + 1);
    for (int i = 0; i < texte; i++) {
      n[static_cast<std::size_t>(i)] += numar(complet, argv[i + 2]);
    }
    buf.erase(0, taiere + 1);
  }
  for (int i = 0; i < texte; i++) {
    n[static_cast<std::size_t>(i)] += numar(buf, argv[i + 2]);
    std::cout << (i > 0 ? " " : "") << n[static_cast<std::size_t>(i)];
  }
  std::cout << '\n';
  return 0;
}

int pty(int argc, char **argv) {
  if (argc < 5) {
    return 2;
  }
  int fd = -1;
  const pid_t pid = forkpty(&fd, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // A colour terminal, whatever the benchmark itself runs in.
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    const int in = open(argv[3], O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0) {
      _exit(126);
    }
    execv(argv[4], argv + 4);
    _exit(127);
  }
  std::ofstream out(argv[2], std::ios::binary);
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) {
      break;
    }
    out.write(buf, n);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

int bytes(const char *cale) {
  std::ifstream f(cale, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  long esc = 0;
  long secvente = 0;
  for (std::size_t i = 0; i < s.size(); i++) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < s.size() && !(s[j] >= '@' && s[j] <= '~')) {
        j++;
      }
      esc += static_cast<long>(j + 1 - i);
      secvente++;
      i = j;
    }
  }
  std::cout << s.size() << ' ' << esc << ' ' << secvente << '\n';
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "games") {
    return games(argc, argv);
  }
  if (cmd == "count") {
    return count(argc, argv);
  }
  if (cmd == "pty") {
    return pty(argc, argv);
  }
  if (cmd == "bytes" && argc > 2) {
    return bytes(argv[2]);
  }
  std::cerr << "usage: unelte games all|rejects [N] | count TEXT... | pty OUT INPUT PROGRAM | "
               "bytes FILE\n";
  return 2;
}
