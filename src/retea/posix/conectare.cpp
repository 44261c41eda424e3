// Joining the host over POSIX sockets: never a wait in connect. The name
// typed is kept and looked up again each time its addresses have all been
// tried, so a host whose address changed is found at its new one.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../retea.h"
#include "socluri.h"

namespace {

// The host: its name or address and port as typed, and the addresses the
// last look-up gave, the next to try among them.
constexpr std::size_t TINTA_ADRESE_MAX = 4;
struct Tinta {
  char nume[256];
  char port[32];
  struct sockaddr_storage adrese[TINTA_ADRESE_MAX];
  socklen_t lungimi[TINTA_ADRESE_MAX];
  std::size_t numar;
  std::size_t urmatoarea;
};
Tinta tinta{};

/*
 * Looks the target up: its addresses replace those known, unless it has
 * none now (a name server out of reach during a break): then the old ones
 * are tried again.
 */
void cautare() {
  struct addrinfo cerut {};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  struct addrinfo *lista = nullptr;
  if (getaddrinfo(tinta.nume, tinta.port, &cerut, &lista) != 0) {
    return;
  }
  std::size_t n = 0;
  for (struct addrinfo *a = lista; a != nullptr && n < TINTA_ADRESE_MAX; a = a->ai_next) {
    if (a->ai_addrlen <= sizeof tinta.adrese[n]) {
      std::memcpy(&tinta.adrese[n], a->ai_addr, a->ai_addrlen);
      tinta.lungimi[n++] = a->ai_addrlen;
    }
  }
  freeaddrinfo(lista);
  if (n > 0) {
    tinta.numar = n;
  }
}

} // namespace

std::size_t retea_tinta(const char *adresa, const char *port) {
  std::snprintf(tinta.nume, sizeof tinta.nume, "%s", adresa);
  std::snprintf(tinta.port, sizeof tinta.port, "%s", port);
  tinta.numar = 0;
  tinta.urmatoarea = 0;
  cautare();
  return tinta.numar;
}

std::size_t retea_tinte() {
  return tinta.numar;
}

Legatura retea_reconectare() {
  if (tinta.urmatoarea >= tinta.numar) {
    tinta.urmatoarea = 0;
    cautare();
  }
  if (tinta.numar == 0) {
    return -1;
  }
  const struct sockaddr_storage &unde = tinta.adrese[tinta.urmatoarea];
  const socklen_t lung = tinta.lungimi[tinta.urmatoarea++];
  const int s = socket(unde.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    return -1;
  }
  if (connect(s, reinterpret_cast<const struct sockaddr *>(&unde), lung) != 0 &&
      errno != EINPROGRESS) {
    const bool refuzat = errno == ECONNREFUSED;
    close(s);
    return refuzat ? -2 : -1;
  }
  fara_intarziere(s);
  return s;
}

int retea_conectata(Legatura l) {
  struct pollfd p {
    static_cast<int>(l), POLLOUT, 0
  };
  if (poll(&p, 1, 0) <= 0) {
    return 0;
  }
  int eroare = 0;
  socklen_t n = sizeof eroare;
  if (getsockopt(static_cast<int>(l), SOL_SOCKET, SO_ERROR, &eroare, &n) != 0) {
    return -1;
  }
  return eroare == 0 ? 1 : eroare == ECONNREFUSED ? -2 : -1;
}

void retea_asteptare_conectare(Legatura l, int ms) {
  struct pollfd p {
    static_cast<int>(l), POLLOUT, 0
  };
  poll(&p, 1, ms);
}
