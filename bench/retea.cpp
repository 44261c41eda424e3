// The time from a line sent by one side of a game at two computers to its
// display by the other, over loopback: this program plays player 2 from a
// socket of its own against the host XSIO, and sends refused moves, so the
// host asks again after each; it prints the median and the worst, in
// microseconds, and the number of moves.
//   bench_retea XSIO [MOVES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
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

/* Reads fd into s until s holds `text` after position `de_la`. */
void pana_la(int fd, std::string &s, const std::string &text, std::size_t de_la) {
  while (s.find(text, de_la) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) {
      esec("the host stopped answering");
    }
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) {
      esec("the host ended");
    }
    s.append(buf, static_cast<std::size_t>(n));
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    esec("usage: bench_retea XSIO [MOVES]");
  }
  const int mutari = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int numar_port = port_liber();
  const std::string port = std::to_string(numar_port);

  int intrare[2];
  int iesire[2];
  int erori[2];
  if (pipe(intrare) != 0 || pipe(iesire) != 0 || pipe(erori) != 0) {
    esec("no pipes");
  }
  const pid_t gazda = fork();
  if (gazda == 0) {
    dup2(intrare[0], 0);
    dup2(iesire[1], 1);
    dup2(erori[1], 2);
    execl(argv[1], "xsio", ("--gazda=127.0.0.1:" + port).c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  close(intrare[0]);
  close(iesire[1]);
  close(erori[1]);
  std::string mesaje;
  pana_la(erori[0], mesaje, "astept", 0);

  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(numar_port));
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
    esec("cannot join the host");
  }
  const int da = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
  if (write(s, "XSIO 1\n", 7) != 7 || write(intrare[1], "x\n5\n", 4) != 4) {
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
  std::sort(us.begin(), us.end());
  std::printf("%.0f %.0f %d\n", us[us.size() / 2], us.back(), mutari);
  return 0;
}
