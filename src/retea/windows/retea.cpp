// The connection over Winsock: IPv4 and IPv6, small writes sent at once;
// the same behaviour as the POSIX sockets, so either build plays against
// the other.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>

#include "../retea.h"

namespace {

SOCKET ascultator = INVALID_SOCKET;
SOCKET conexiune = INVALID_SOCKET;
bool citire_inchisa = false; // the other side sends nothing more

/* Winsock is started once, before the first socket. */
bool pornire() {
  static bool pornit = false;
  WSADATA w;
  pornit = pornit || WSAStartup(MAKEWORD(2, 2), &w) == 0;
  return pornit;
}

/* Waits at most ms (INFINITE: no limit) for s to be readable. */
bool citibil(SOCKET s, DWORD ms) {
  fd_set f;
  FD_ZERO(&f);
  FD_SET(s, &f);
  timeval t{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000};
  return select(0, &f, nullptr, nullptr, ms == INFINITE ? nullptr : &t) > 0;
}

/* Small writes go at once: a move must reach the other screen now. */
void fara_intarziere(SOCKET s) {
  const BOOL da = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&da), sizeof da);
}

} // namespace

bool retea_ascultare() {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  cerut.ai_flags = AI_PASSIVE;
  addrinfo *lista = nullptr;
  if (!pornire() || getaddrinfo(adresa_retea[0] != '\0' ? adresa_retea : nullptr, port_retea,
                                &cerut, &lista) != 0) {
    return false;
  }
  // Every address: IPv6 first, taking IPv4 too where the system allows.
  SOCKET s = INVALID_SOCKET;
  for (int runda = 0; runda < 2 && s == INVALID_SOCKET; runda++) {
    for (addrinfo *a = lista; a != nullptr && s == INVALID_SOCKET; a = a->ai_next) {
      if ((runda == 0) != (a->ai_family == AF_INET6)) {
        continue;
      }
      s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
      if (s == INVALID_SOCKET) {
        continue;
      }
      const DWORD nu = 0;
      const BOOL da = TRUE;
      setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&da),
                 sizeof da);
      if (a->ai_family == AF_INET6 && adresa_retea[0] == '\0') {
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char *>(&nu), sizeof nu);
      }
      if (bind(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0 || listen(s, 4) != 0) {
        closesocket(s);
        s = INVALID_SOCKET;
      }
    }
  }
  freeaddrinfo(lista);
  ascultator = s;
  return s != INVALID_SOCKET;
}

bool retea_acceptare(char *de_la, std::size_t max) {
  sockaddr_storage a{};
  int n = sizeof a;
  const SOCKET c = accept(ascultator, reinterpret_cast<sockaddr *>(&a), &n);
  if (c == INVALID_SOCKET) {
    return false;
  }
  char gazda[NI_MAXHOST] = "?";
  char port[NI_MAXSERV] = "?";
  getnameinfo(reinterpret_cast<sockaddr *>(&a), n, gazda, sizeof gazda, port, sizeof port,
              NI_NUMERICHOST | NI_NUMERICSERV);
  std::snprintf(de_la, max, "%s port %s", gazda, port);
  fara_intarziere(c);
  conexiune = c;
  citire_inchisa = false;
  return true;
}

void retea_fara_ascultare() {
  if (ascultator != INVALID_SOCKET) {
    closesocket(ascultator);
    ascultator = INVALID_SOCKET;
  }
}

bool retea_conectare() {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  addrinfo *lista = nullptr;
  if (!pornire() || getaddrinfo(adresa_retea, port_retea, &cerut, &lista) != 0) {
    return false;
  }
  SOCKET s = INVALID_SOCKET;
  for (addrinfo *a = lista; a != nullptr && s == INVALID_SOCKET; a = a->ai_next) {
    s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s != INVALID_SOCKET && connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0) {
      closesocket(s);
      s = INVALID_SOCKET;
    }
  }
  freeaddrinfo(lista);
  if (s != INVALID_SOCKET) {
    fara_intarziere(s);
    conexiune = s;
    citire_inchisa = false;
  }
  return s != INVALID_SOCKET;
}

void retea_inchidere() {
  if (conexiune != INVALID_SOCKET) {
    closesocket(conexiune);
    conexiune = INVALID_SOCKET;
  }
}

bool RETEA_TRIMITERE(const char *s, std::size_t n) {
  while (n > 0 && conexiune != INVALID_SOCKET) {
    const int k = send(conexiune, s, static_cast<int>(n), 0);
    if (k <= 0) {
      return false;
    }
    s += k;
    n -= static_cast<std::size_t>(k);
  }
  return conexiune != INVALID_SOCKET;
}

void RETEA_SFARSIT_TRIMITERE() {
  if (conexiune != INVALID_SOCKET) {
    shutdown(conexiune, SD_SEND);
  }
}

long RETEA_CITIRE(char *buf, std::size_t n) {
  if (conexiune == INVALID_SOCKET || citire_inchisa) {
    return 0;
  }
  if (!citibil(conexiune, 0)) {
    return -1;
  }
  const int k = recv(conexiune, buf, static_cast<int>(n), 0);
  if (k > 0) {
    return k;
  }
  citire_inchisa = true; // this side may still send
  return 0;
}

long long RETEA_DESCRIPTOR() {
  return citire_inchisa || conexiune == INVALID_SOCKET ? -1 : static_cast<long long>(conexiune);
}

bool RETEA_ASTEPTARE(int ms) {
  return RETEA_DESCRIPTOR() >= 0 && citibil(conexiune, ms < 0 ? INFINITE : static_cast<DWORD>(ms));
}
