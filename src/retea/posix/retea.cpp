// The connection over POSIX sockets: IPv4 and IPv6, small writes sent at
// once.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../retea.h"
#include "socluri.h"

namespace {

// Connections the system holds for the host until it takes them.
const int coada_ascultare = 4;

int ascultator = -1;

/*
 * A computer that vanishes (its link gone, its lid closed) sends nothing,
 * not even a close: the system asks after it once the connection has been
 * quiet for a few seconds, and gives up on it, as it gives up on data it
 * cannot deliver, after about ten. The reads then fail with ETIMEDOUT.
 */
void paza_tacerii(int s) {
  const int da = 1;
  const int liniste_s = 4;
  const int intre_s = 2;
  const int intrebari = 3;
  const unsigned int nelivrat_ms = 10000;
  setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &da, sizeof da);
  setsockopt(s, IPPROTO_TCP, TCP_KEEPIDLE, &liniste_s, sizeof liniste_s);
  setsockopt(s, IPPROTO_TCP, TCP_KEEPINTVL, &intre_s, sizeof intre_s);
  setsockopt(s, IPPROTO_TCP, TCP_KEEPCNT, &intrebari, sizeof intrebari);
  setsockopt(s, IPPROTO_TCP, TCP_USER_TIMEOUT, &nelivrat_ms, sizeof nelivrat_ms);
}

} // namespace

/* Small writes go at once: a move must reach the other screen now. */
void fara_intarziere(int s) {
  const int da = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &da, sizeof da);
}

bool retea_ascultare(const char *adresa, const char *port) {
  struct addrinfo cerut {};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  cerut.ai_flags = AI_PASSIVE;
  struct addrinfo *lista = nullptr;
  if (getaddrinfo(adresa[0] != '\0' ? adresa : nullptr, port, &cerut, &lista) != 0) {
    return false;
  }
  // Every address: IPv6 first, taking IPv4 too where the system allows.
  int s = -1;
  for (int runda = 0; runda < 2 && s < 0; runda++) {
    for (struct addrinfo *a = lista; a != nullptr && s < 0; a = a->ai_next) {
      if ((runda == 0) != (a->ai_family == AF_INET6)) {
        continue;
      }
      s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
      if (s < 0) {
        continue;
      }
      const int da = 1;
      const int nu = 0;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &da, sizeof da);
      if (a->ai_family == AF_INET6 && adresa[0] == '\0') {
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &nu, sizeof nu);
      }
      if (bind(s, a->ai_addr, a->ai_addrlen) != 0 || listen(s, coada_ascultare) != 0) {
        close(s);
        s = -1;
      }
    }
  }
  freeaddrinfo(lista);
  ascultator = s;
  return s >= 0;
}

namespace {

/* accept errors that concern one connection, not the listener: try the next. */
bool de_reincercat(int e) {
  switch (e) {
  case EINTR:
  case ECONNABORTED:
  case EPROTO:
  case ENETDOWN:
  case ENOPROTOOPT:
  case EHOSTDOWN:
#ifdef ENONET
  case ENONET:
#endif
  case EHOSTUNREACH:
  case EOPNOTSUPP:
  case ENETUNREACH:
    return true;
  default:
    return false;
  }
}

} // namespace

Legatura retea_acceptare(char *de_la, std::size_t max) {
  for (;;) {
    struct sockaddr_storage a {};
    socklen_t n = sizeof a;
    const int c = accept4(ascultator, reinterpret_cast<struct sockaddr *>(&a), &n, SOCK_CLOEXEC);
    if (c < 0 && de_reincercat(errno)) {
      continue;
    }
    if (c < 0) {
      return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : errno == ETIMEDOUT ? -3 : -2;
    }
    char gazda[NI_MAXHOST] = "?";
    char port[NI_MAXSERV] = "?";
    getnameinfo(reinterpret_cast<struct sockaddr *>(&a), n, gazda, sizeof gazda, port, sizeof port,
                NI_NUMERICHOST | NI_NUMERICSERV);
    std::snprintf(de_la, max, "%s port %s", gazda, port);
    fara_intarziere(c);
    return c;
  }
}

void retea_fara_ascultare() {
  if (ascultator >= 0) {
    close(ascultator);
    ascultator = -1;
  }
}

long retea_trimitere_la(Legatura l, const char *s, std::size_t n) {
  for (;;) {
    const ssize_t k = send(static_cast<int>(l), s, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (k >= 0) {
      return static_cast<long>(k);
    }
    if (errno == EINTR) {
      continue;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

long retea_citire_de_la(Legatura l, char *buf, std::size_t n) {
  for (;;) {
    const ssize_t k = recv(static_cast<int>(l), buf, n, MSG_DONTWAIT);
    if (k >= 0) {
      return static_cast<long>(k);
    }
    if (errno == EINTR) {
      continue;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : errno == ETIMEDOUT ? -3 : -2;
  }
}

bool retea_deschisa(Legatura l) {
  char b = 0;
  for (;;) {
    const ssize_t k = recv(static_cast<int>(l), &b, 1, MSG_PEEK | MSG_DONTWAIT);
    if (k < 0 && errno == EINTR) {
      continue;
    }
    return k > 0 || (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }
}

void retea_asteptare_salut(const Legatura *l, std::size_t n, bool ascultare, int ms) {
  struct pollfd p[1 + ASTEPTATI_MAX];
  nfds_t k = 0;
  if (ascultare && ascultator >= 0) {
    p[k++] = {ascultator, POLLIN, 0};
  }
  for (std::size_t i = 0; i < n && k < 1 + ASTEPTATI_MAX; i++) {
    p[k++] = {static_cast<int>(l[i]), POLLIN, 0};
  }
  poll(p, k, ms);
}

void retea_inchidere_a(Legatura l) {
  if (l >= 0) {
    close(static_cast<int>(l));
  }
}

void retea_abandon(Legatura l) {
  if (l >= 0) {
    const struct linger imediat { 1, 0 };
    setsockopt(static_cast<int>(l), SOL_SOCKET, SO_LINGER, &imediat, sizeof imediat);
    close(static_cast<int>(l));
  }
}

void retea_sfarsit_la(Legatura l) {
  shutdown(static_cast<int>(l), SHUT_WR);
}

void retea_paza(Legatura l) {
  paza_tacerii(static_cast<int>(l));
}

Legatura retea_ascultator() {
  return ascultator;
}

