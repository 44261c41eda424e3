// The connection over Winsock: IPv4 and IPv6, small writes sent at once;
// the same behaviour as the POSIX sockets, so either build plays against
// the other.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <mstcpip.h>

// The most seconds data may wait unacknowledged (Windows Vista and later);
// not every MinGW header names it.
#ifndef TCP_MAXRT
#define TCP_MAXRT 5
#endif

#include <cstdio>
#include <cstring>

#include "../retea.h"
#include "socluri.h"

namespace {

// Connections the system holds for the host until it takes them.
const int coada_ascultare = 4;

SOCKET ascultator = INVALID_SOCKET;

/* Waits at most ms (INFINITE: no limit) for s to be readable. */
bool citibil(SOCKET s, DWORD ms) {
  fd_set f;
  FD_ZERO(&f);
  FD_SET(s, &f);
  timeval t{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000};
  return select(0, &f, nullptr, nullptr, ms == INFINITE ? nullptr : &t) > 0;
}

/*
 * A computer that vanishes sends nothing, not even a close: the system asks
 * after it once the connection has been quiet for 4 seconds, once a second
 * after that, and gives up on it after its ten unanswered probes, as it
 * gives up on data it cannot deliver after ten seconds. The reads then
 * fail with WSAETIMEDOUT.
 */
void paza_tacerii(SOCKET s) {
  struct tcp_keepalive k {};
  k.onoff = 1;
  k.keepalivetime = 4000;
  k.keepaliveinterval = 1000;
  DWORD intors = 0;
  WSAIoctl(s, SIO_KEEPALIVE_VALS, &k, sizeof k, nullptr, 0, &intors, nullptr, nullptr);
  const DWORD nelivrat_s = 10;
  setsockopt(s, IPPROTO_TCP, TCP_MAXRT, reinterpret_cast<const char *>(&nelivrat_s),
             sizeof nelivrat_s);
}

} // namespace

/* Winsock is started once, before the first socket. */
bool pornire_winsock() {
  static bool pornit = false;
  WSADATA w;
  pornit = pornit || WSAStartup(MAKEWORD(2, 2), &w) == 0;
  return pornit;
}

/* Small writes go at once: a move must reach the other screen now. */
void fara_intarziere(SOCKET s) {
  const BOOL da = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&da), sizeof da);
}

bool retea_ascultare(const char *adresa, const char *port) {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  cerut.ai_flags = AI_PASSIVE;
  addrinfo *lista = nullptr;
  if (!pornire_winsock() ||
      getaddrinfo(adresa[0] != '\0' ? adresa : nullptr, port, &cerut, &lista) != 0) {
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
      if (a->ai_family == AF_INET6 && adresa[0] == '\0') {
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char *>(&nu), sizeof nu);
      }
      u_long fara_asteptare = 1;
      if (bind(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0 ||
          listen(s, coada_ascultare) != 0 || ioctlsocket(s, FIONBIO, &fara_asteptare) != 0) {
        closesocket(s);
        s = INVALID_SOCKET;
      }
    }
  }
  freeaddrinfo(lista);
  ascultator = s;
  return s != INVALID_SOCKET;
}

Legatura retea_acceptare(char *de_la, std::size_t max) {
  for (;;) {
    sockaddr_storage a{};
    int n = sizeof a;
    const SOCKET c = accept(ascultator, reinterpret_cast<sockaddr *>(&a), &n);
    if (c == INVALID_SOCKET) {
      const int e = WSAGetLastError();
      if (e == WSAECONNRESET || e == WSAEINTR) {
        continue; // that connection is gone; the next may be there
      }
      return e == WSAEWOULDBLOCK ? -1 : -2;
    }
    u_long blocant = 0; // the listener waits for nobody; the connection does
    ioctlsocket(c, FIONBIO, &blocant);
    char gazda[NI_MAXHOST] = "?";
    char port[NI_MAXSERV] = "?";
    getnameinfo(reinterpret_cast<sockaddr *>(&a), n, gazda, sizeof gazda, port, sizeof port,
                NI_NUMERICHOST | NI_NUMERICSERV);
    std::snprintf(de_la, max, "%s port %s", gazda, port);
    fara_intarziere(c);
    return static_cast<Legatura>(c);
  }
}

void retea_fara_ascultare() {
  if (ascultator != INVALID_SOCKET) {
    closesocket(ascultator);
    ascultator = INVALID_SOCKET;
  }
}

/*
 * The socket stops waiting for the one send: what does not fit now is
 * left for the wait for room, as on POSIX.
 */
long retea_trimitere_la(Legatura l, const char *s, std::size_t n) {
  const SOCKET c = static_cast<SOCKET>(l);
  u_long fara_asteptare = 1;
  if (ioctlsocket(c, FIONBIO, &fara_asteptare) != 0) {
    return -1;
  }
  const int k = send(c, s, static_cast<int>(n > 0x7fffffff ? 0x7fffffff : n), 0);
  const int e = k < 0 ? WSAGetLastError() : 0;
  u_long blocant = 0;
  ioctlsocket(c, FIONBIO, &blocant);
  if (k >= 0) {
    return k;
  }
  return e == WSAEWOULDBLOCK ? 0 : -1;
}

long retea_citire_de_la(Legatura l, char *buf, std::size_t n) {
  if (!citibil(static_cast<SOCKET>(l), 0)) {
    return -1;
  }
  const int k = recv(static_cast<SOCKET>(l), buf, static_cast<int>(n), 0);
  return k >= 0 ? k : WSAGetLastError() == WSAETIMEDOUT ? -3 : -2;
}

bool retea_deschisa(Legatura l) {
  if (!citibil(static_cast<SOCKET>(l), 0)) {
    return true;
  }
  char b = 0;
  return recv(static_cast<SOCKET>(l), &b, 1, MSG_PEEK) > 0;
}

void retea_asteptare_salut(const Legatura *l, std::size_t n, bool ascultare, int ms) {
  fd_set f;
  FD_ZERO(&f);
  if (ascultare && ascultator != INVALID_SOCKET) {
    FD_SET(ascultator, &f);
  }
  for (std::size_t i = 0; i < n; i++) {
    FD_SET(static_cast<SOCKET>(l[i]), &f);
  }
  timeval t{ms / 1000, (ms % 1000) * 1000};
  select(0, &f, nullptr, nullptr, ms < 0 ? nullptr : &t);
}

void retea_inchidere_a(Legatura l) {
  if (l >= 0) {
    closesocket(static_cast<SOCKET>(l));
  }
}

void retea_abandon(Legatura l) {
  if (l >= 0) {
    const linger imediat{1, 0};
    setsockopt(static_cast<SOCKET>(l), SOL_SOCKET, SO_LINGER,
               reinterpret_cast<const char *>(&imediat), sizeof imediat);
    closesocket(static_cast<SOCKET>(l));
  }
}

void retea_sfarsit_la(Legatura l) {
  shutdown(static_cast<SOCKET>(l), SD_SEND);
}

void retea_paza(Legatura l) {
  paza_tacerii(static_cast<SOCKET>(l));
}

Legatura retea_ascultator() {
  return ascultator == INVALID_SOCKET ? -1 : static_cast<Legatura>(ascultator);
}
