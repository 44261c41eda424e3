// The time from a line sent by one side of a game at two computers to its
// display by the other, over loopback: player 2 sends refused moves, so
// the host XSIO asks again after each. With a code (`cod`, the default)
// player 2 is a guest XSIO joined with the host's code, its moves typed
// into its standard input, each sealed on its way; without (`simplu`) it
// is a plain client of this program's own, on a socket. It prints the
// median and the worst, in microseconds, and the number of moves.
//   bench_retea XSIO [MOVES] [cod|simplu]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "port_liber.h"

namespace {

using ceas = std::chrono::steady_clock;

[[noreturn]] void esec(const char *ce) {
  std::fprintf(stderr, "bench_retea: %s\n", ce);
  std::exit(1);
}

// What the guest writes, read and let go so it never waits on a full pipe.
int aruncat = -1;

/* Reads fd into s until s holds `text` after position `de_la`. */
void pana_la(int fd, std::string &s, const std::string &text, std::size_t de_la) {
  while (s.find(text, de_la) == std::string::npos) {
    pollfd p[2] = {{fd, POLLIN, 0}, {aruncat, POLLIN, 0}};
    if (poll(p, 2, 10000) <= 0) {
      esec("the host stopped answering");
    }
    char buf[4096];
    if (p[1].revents != 0 && read(aruncat, buf, sizeof buf) <= 0) {
      aruncat = -1;
    }
    if (p[0].revents == 0) {
      continue;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) {
      esec("the host ended");
    }
    s.append(buf, static_cast<std::size_t>(n));
  }
}

/* Starts XSIO with args, its standard streams the given ends: its pid. */
pid_t pornire(const char *xsio, const std::vector<std::string> &args, int in, int out, int err) {
  const pid_t p = fork();
  if (p == 0) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char *> v{const_cast<char *>("xsio")};
    for (const std::string &a : args) {
      v.push_back(const_cast<char *>(a.c_str()));
    }
    v.push_back(nullptr);
    execv(xsio, v.data());
    _exit(127);
  }
  return p;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    esec("usage: bench_retea XSIO [MOVES]");
  }
  const int mutari = argc > 2 ? std::atoi(argv[2]) : 1000;
  const bool cu_cod = argc <= 3 || std::string(argv[3]) != "simplu";
  const int numar_port = port_liber();
  const std::string port = std::to_string(numar_port);

  int intrare[2];
  int iesire[2];
  int erori[2];
  if (pipe(intrare) != 0 || pipe(iesire) != 0 || pipe(erori) != 0) {
    esec("no pipes");
  }
  std::vector<std::string> args{"--gazda=127.0.0.1:" + port};
  if (!cu_cod) {
    args.push_back("--fara-cod");
  }
  const pid_t gazda = pornire(argv[1], args, intrare[0], iesire[1], erori[1]);
  close(intrare[0]);
  close(iesire[1]);
  close(erori[1]);
  std::string mesaje;
  pana_la(erori[0], mesaje, "astept", 0);

  int s = -1; // where player 2's moves are written
  pid_t oaspete = -1;
  if (cu_cod) {
    pana_la(erori[0], mesaje, "codul jocului: ", 0);
    pana_la(erori[0], mesaje, "\n", mesaje.find("codul jocului: "));
    const std::size_t la = mesaje.find("codul jocului: ") + 15;
    const std::string cod = mesaje.substr(la, mesaje.find('\n', la) - la);
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      esec("no pipes");
    }
    const int nul = open("/dev/null", O_WRONLY);
    oaspete = pornire(argv[1], {"--conectare=127.0.0.1:" + port, "--cod=" + cod}, in[0], out[1], nul);
    close(in[0]);
    close(out[1]);
    close(nul);
    s = in[1];
    aruncat = out[0];
  } else {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(numar_port));
    s = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
      esec("cannot join the host");
    }
    const int da = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
    if (write(s, "XSIO 1\n", 7) != 7) {
      esec("cannot write");
    }
  }
  if (write(intrare[1], "x\n5\n", 4) != 4) {
    esec("cannot write");
  }
  std::string ecran;
  const std::string prompt = "JUCATOR 2 INTRODU POZITIA=";
  pana_la(iesire[0], ecran, prompt, 0);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(mutari));
  for (int i = 0; i < mutari; i++) {
    const std::size_t de_la = ecran.rfind(prompt);
    const auto t0 = ceas::now();
    if (write(s, "0\n", 2) != 2) {
      esec("cannot send");
    }
    pana_la(iesire[0], ecran, prompt + "0\n", de_la);
    us.push_back(std::chrono::duration<double, std::micro>(ceas::now() - t0).count());
    pana_la(iesire[0], ecran, prompt, ecran.rfind(prompt + "0\n") + prompt.size() + 2);
    if (ecran.size() > (1 << 20)) {
      ecran.erase(0, ecran.size() - 4096);
    }
  }
  close(s);
  close(intrare[1]);
  kill(gazda, SIGTERM);
  waitpid(gazda, nullptr, 0);
  if (oaspete > 0) {
    kill(oaspete, SIGTERM);
    waitpid(oaspete, nullptr, 0);
  }
  std::sort(us.begin(), us.end());
  std::printf("%.0f %.0f %d\n", us[us.size() / 2], us.back(), mutari);
  return 0;
}
