// The connection over POSIX sockets: IPv4 and IPv6, small writes sent at
// once, and a greeting checked within a time limit.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../retea.h"

namespace {

int conexiune = -1;
bool citire_inchisa = false; // the other side sends nothing more

// How long the other side has to greet.
const int timp_salut_ms = 10000;

long long acum_ms() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void mesaj(const char *text) {
  std::fprintf(stderr, "xsio: %s\n", text);
}

/* Where a socket address points, as text: "127.0.0.1 port 6446". */
void descriere(const struct sockaddr *a, socklen_t n, char *out, std::size_t max) {
  char gazda[NI_MAXHOST] = "?";
  char port[NI_MAXSERV] = "?";
  getnameinfo(a, n, gazda, sizeof gazda, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
  std::snprintf(out, max, "%s port %s", gazda, port);
}

/*
 * Greets the other side and checks its greeting, within the time limit.
 * Reads a byte at a time, so nothing after the greeting is taken here.
 */
bool salut(int s) {
  const int da = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
  if (send(s, SALUT, sizeof SALUT - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof SALUT - 1)) {
    return false;
  }
  char primit[sizeof SALUT];
  std::size_t n = 0;
  const long long pana_la = acum_ms() + timp_salut_ms;
  for (;;) {
    const int stare = salut_primit(primit, n);
    if (stare >= 0) {
      return stare == 1;
    }
    const long long ramas = pana_la - acum_ms();
    struct pollfd p {
      s, POLLIN, 0
    };
    if (ramas <= 0 || poll(&p, 1, static_cast<int>(ramas)) == 0) {
      return false;
    }
    const ssize_t k = recv(s, primit + n, 1, 0);
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k <= 0) {
      return false;
    }
    n++;
  }
}

/* A listening socket on the address and port asked for; -1 when none. */
int ascultare() {
  struct addrinfo cerut {};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  cerut.ai_flags = AI_PASSIVE;
  struct addrinfo *lista = nullptr;
  if (getaddrinfo(adresa_retea[0] != '\0' ? adresa_retea : nullptr, port_retea, &cerut, &lista) !=
      0) {
    return -1;
  }
  // Every address: IPv6 first, taking IPv4 too where the system allows.
  int s = -1;
  for (int runda = 0; runda < 2 && s < 0; runda++) {
    for (struct addrinfo *a = lista; a != nullptr && s < 0; a = a->ai_next) {
      if ((runda == 0) != (a->ai_family == AF_INET6)) {
        continue;
      }
      s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (s < 0) {
        continue;
      }
      const int da = 1;
      const int nu = 0;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &da, sizeof da);
      if (a->ai_family == AF_INET6 && adresa_retea[0] == '\0') {
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &nu, sizeof nu);
      }
      if (bind(s, a->ai_addr, a->ai_addrlen) != 0 || listen(s, 4) != 0) {
        close(s);
        s = -1;
      }
    }
  }
  freeaddrinfo(lista);
  return s;
}

bool gazduire() {
  const int s = ascultare();
  char unde[300];
  std::snprintf(unde, sizeof unde, "%s port %s",
                adresa_retea[0] != '\0' ? adresa_retea : "toate adresele", port_retea);
  char text[400];
  if (s < 0) {
    std::snprintf(text, sizeof text, "nu pot astepta jucatori pe %s", unde);
    mesaj(text);
    return false;
  }
  std::snprintf(text, sizeof text, "astept jucatorul 2 pe %s", unde);
  mesaj(text);
  for (;;) {
    struct sockaddr_storage de_la {};
    socklen_t n = sizeof de_la;
    const int c = accept4(s, reinterpret_cast<struct sockaddr *>(&de_la), &n, SOCK_CLOEXEC);
    if (c < 0) {
      if (errno == EINTR || errno == ECONNABORTED) {
        continue;
      }
      mesaj("nu mai pot astepta jucatori");
      close(s);
      return false;
    }
    descriere(reinterpret_cast<struct sockaddr *>(&de_la), n, unde, sizeof unde);
    if (salut(c)) {
      close(s); // one player 2, then no more
      conexiune = c;
      std::snprintf(text, sizeof text, "jucatorul 2 s-a conectat de la %s", unde);
      mesaj(text);
      return true;
    }
    close(c);
    std::snprintf(text, sizeof text, "conexiune respinsa de la %s: nu este un joc xsio; astept",
                  unde);
    mesaj(text);
  }
}

bool alaturare() {
  struct addrinfo cerut {};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  struct addrinfo *lista = nullptr;
  char text[400];
  std::snprintf(text, sizeof text, "nu ma pot conecta la %s port %s", adresa_retea, port_retea);
  if (getaddrinfo(adresa_retea, port_retea, &cerut, &lista) != 0) {
    mesaj(text);
    return false;
  }
  int s = -1;
  for (struct addrinfo *a = lista; a != nullptr && s < 0; a = a->ai_next) {
    s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (s >= 0 && connect(s, a->ai_addr, a->ai_addrlen) != 0) {
      close(s);
      s = -1;
    }
  }
  freeaddrinfo(lista);
  if (s < 0) {
    mesaj(text);
    return false;
  }
  if (!salut(s)) {
    close(s);
    std::snprintf(text, sizeof text, "%s port %s nu raspunde ca un joc xsio", adresa_retea,
                  port_retea);
    mesaj(text);
    return false;
  }
  conexiune = s;
  std::snprintf(text, sizeof text, "conectat la %s port %s", adresa_retea, port_retea);
  mesaj(text);
  return true;
}

} // namespace

bool RETEA_DESCHIDERE() {
  return la_distanta == 2 ? gazduire() : alaturare();
}

bool RETEA_TRIMITERE(const char *s, std::size_t n) {
  while (n > 0 && conexiune >= 0) {
    const ssize_t k = send(conexiune, s, n, MSG_NOSIGNAL);
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k <= 0) {
      return false;
    }
    s += k;
    n -= static_cast<std::size_t>(k);
  }
  return conexiune >= 0;
}

void RETEA_SFARSIT_TRIMITERE() {
  if (conexiune >= 0) {
    shutdown(conexiune, SHUT_WR);
  }
}

long RETEA_CITIRE(char *buf, std::size_t n) {
  if (conexiune < 0 || citire_inchisa) {
    return 0;
  }
  for (;;) {
    const ssize_t k = recv(conexiune, buf, n, MSG_DONTWAIT);
    if (k > 0) {
      return static_cast<long>(k);
    }
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return -1;
    }
    citire_inchisa = true; // this side may still send
    return 0;
  }
}

long long RETEA_DESCRIPTOR() {
  return citire_inchisa ? -1 : conexiune;
}

bool RETEA_ASTEPTARE(int ms) {
  struct pollfd p {
    conexiune, POLLIN, 0
  };
  return RETEA_DESCRIPTOR() >= 0 && poll(&p, 1, ms) > 0;
}
