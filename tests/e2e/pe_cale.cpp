// A stranger on the path of a game at two computers: a forwarding proxy
// the guest joins through, which passes each connection on to the host
// and may read, change, end or take over what goes:
//
//   pe_cale ADDRESS PORT HOST HOST_PORT CAPTURE MODE [N]
//
//   trece        passes everything on; with CAPTURE every byte of both
//                directions is written there
//   schimba N    flips a bit of the guest's byte N, on its first connection
//   inchide N    after the guest's first N bytes, ends the host's side as
//                the guest leaving would (a close), and no more of it
//   preia N      after the guest's first N bytes, resets both sides and
//                greets the host at once with the guest's first bytes,
//                as if it were the guest; once the guest is back, sends
//                the host again what the guest sent as it came back
//   gazda_falsa N  after the guest's first N bytes, resets both sides, and
//                answers the guest's next connection itself, as a host
//                that offers a session and proves anything
//
// One connection of the guest's at a time: a new one replaces the last.
// Runs until it is killed.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in adresa(const char *ip, const char *port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(std::atoi(port)));
  if (inet_pton(AF_INET, ip, &a.sin_addr) != 1) {
    std::fprintf(stderr, "pe_cale: not an address: %s\n", ip);
    std::exit(2);
  }
  return a;
}

int conectare(const sockaddr_in &a) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(s, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  const int da = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
  return s;
}

void trimite(int s, const std::string &b) {
  if (s >= 0) {
    send(s, b.data(), b.size(), MSG_NOSIGNAL);
  }
}

/* Closes s with a reset. */
void resetare(int &s) {
  if (s >= 0) {
    const linger imediat{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &imediat, sizeof imediat);
    close(s);
    s = -1;
  }
}

FILE *copie = nullptr;

void copiere(const char *b, ssize_t n) {
  if (copie != nullptr && n > 0) {
    std::fwrite(b, 1, static_cast<std::size_t>(n), copie);
    std::fflush(copie);
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: pe_cale ADDRESS PORT HOST HOST_PORT CAPTURE MODE [N]\n");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const sockaddr_in aici = adresa(argv[1], argv[2]);
  const sockaddr_in gazda = adresa(argv[3], argv[4]);
  if (argv[5][0] != '\0' && std::strcmp(argv[5], "-") != 0) {
    copie = std::fopen(argv[5], "wb");
  }
  const std::string mod = argv[6];
  const unsigned long long n = argc > 7 ? std::strtoull(argv[7], nullptr, 10) : 0;

  const int l = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int da = 1;
  setsockopt(l, SOL_SOCKET, SO_REUSEADDR, &da, sizeof da);
  if (bind(l, reinterpret_cast<const sockaddr *>(&aici), sizeof aici) != 0 || listen(l, 8) != 0) {
    std::perror("pe_cale: listen");
    return 1;
  }
  std::printf("listening\n");
  std::fflush(stdout);

  int g = -1, h = -1;         // the guest's connection, and the one on to the host
  int numar = 0;              // the guest's connections so far
  unsigned long long din_g = 0; // bytes from the guest on this connection
  std::string primii;         // the guest's first bytes on its first connection
  std::string intoarcere;     // and on the one it came back on
  bool facut = false;         // the mode's deed is done
  bool falsa = false;         // this connection is answered by the stranger itself
  bool inchis_h = false;      // the host's side is ended (inchide)
  bool reluata = false;       // the return is sent again (preia)
  for (;;) {
    pollfd p[3] = {{l, POLLIN, 0}, {g, POLLIN, 0}, {h, POLLIN, 0}};
    if (poll(p, 3, 200) < 0 && errno != EINTR) {
      return 1;
    }
    if (mod == "preia" && numar == 2 && !reluata && intoarcere.size() >= 7 + 2 + 57 &&
        din_g > 7 + 2 + 57 + 40) {
      reluata = true;
      // The guest is back and playing: its return, sent again.
      const int s = conectare(gazda);
      trimite(s, intoarcere);
      std::printf("replayed the return\n");
      std::fflush(stdout);
    }
    if (p[0].revents & POLLIN) {
      const int c = accept4(l, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) {
        resetare(g);
        resetare(h);
        g = c;
        setsockopt(g, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
        numar++;
        din_g = 0;
        inchis_h = false;
        falsa = mod == "gazda_falsa" && facut && numar == 2;
        if (falsa) {
          trimite(g, std::string("XSIO 3\n") + std::string("\0\x11S", 3) + std::string(16, 's'));
        } else {
          h = conectare(gazda);
        }
      }
      continue;
    }
    char buf[65536];
    if (g >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t k = recv(g, buf, sizeof buf, 0);
      if (k <= 0) {
        if (k == 0 && h >= 0 && !inchis_h) {
          shutdown(h, SHUT_WR);
          close(g);
          g = -1;
        } else {
          resetare(g);
          resetare(h);
        }
        continue;
      }
      copiere(buf, k);
      std::string b(buf, static_cast<std::size_t>(k));
      const unsigned long long inainte = din_g;
      din_g += static_cast<unsigned long long>(k);
      if (numar == 1 && primii.size() < 74) {
        primii += b.substr(0, 74 - primii.size());
      }
      if (numar == 2 && mod == "preia" && intoarcere.size() < 7 + 2 + 57) {
        intoarcere += b.substr(0, 7 + 2 + 57 - intoarcere.size());
      }
      if (falsa) {
        // Whatever the guest proves, a proof of the stranger's own making.
        if (inainte < 7 + 2 + 57 && din_g >= 7 + 2 + 57) {
          trimite(g, std::string("\0\x21K", 3) + std::string(32, 'k'));
        }
        continue;
      }
      if (numar == 1 && !facut && din_g > n) {
        facut = true;
        if (mod == "schimba") {
          b[n - inainte] ^= 1;
          std::printf("changed byte %llu\n", n);
        } else if (mod == "inchide") {
          trimite(h, b);
          shutdown(h, SHUT_WR); // as the guest's close: and nothing more of it
          inchis_h = true;
          std::printf("closed the host's side\n");
          std::fflush(stdout);
          continue;
        } else if (mod == "preia" || mod == "gazda_falsa") {
          resetare(g);
          resetare(h);
          std::printf("reset both sides\n");
          if (mod == "preia") {
            // The guest's own greeting and proof, at once, as if it were it.
            const int s = conectare(gazda);
            trimite(s, primii);
            std::printf("replayed the greeting\n");
          }
          std::fflush(stdout);
          continue;
        }
        std::fflush(stdout);
      }
      if (!inchis_h) {
        trimite(h, b);
      }
    }
    if (h >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t k = recv(h, buf, sizeof buf, 0);
      if (k <= 0) {
        if (k == 0 && g >= 0) {
          shutdown(g, SHUT_WR);
          close(h);
          h = -1;
        } else {
          resetare(h);
          resetare(g);
        }
        continue;
      }
      copiere(buf, k);
      trimite(g, std::string(buf, static_cast<std::size_t>(k)));
    }
  }
}
