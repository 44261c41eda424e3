// Joining the host over Winsock: never a wait in connect. The name typed
// is kept and looked up again each time its addresses have all been
// tried, so a host whose address changed is found at its new one.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstring>

#include "../retea.h"
#include "socluri.h"

namespace {

// The host: its name or address and port as typed, and the addresses the
// last look-up gave, the next to try among them.
constexpr std::size_t TINTA_ADRESE_MAX = 4;
struct Tinta {
  char nume[256];
  char port[32];
  sockaddr_storage adrese[TINTA_ADRESE_MAX];
  int lungimi[TINTA_ADRESE_MAX];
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
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  addrinfo *lista = nullptr;
  if (!pornire_winsock() || getaddrinfo(tinta.nume, tinta.port, &cerut, &lista) != 0) {
    return;
  }
  std::size_t n = 0;
  for (addrinfo *a = lista; a != nullptr && n < TINTA_ADRESE_MAX; a = a->ai_next) {
    if (a->ai_addrlen <= sizeof tinta.adrese[n]) {
      std::memcpy(&tinta.adrese[n], a->ai_addr, a->ai_addrlen);
      tinta.lungimi[n++] = static_cast<int>(a->ai_addrlen);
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
  const sockaddr_storage &unde = tinta.adrese[tinta.urmatoarea];
  const int lung = tinta.lungimi[tinta.urmatoarea++];
  const SOCKET s = socket(unde.ss_family, SOCK_STREAM, IPPROTO_TCP);
  u_long fara_asteptare = 1;
  if (s == INVALID_SOCKET || ioctlsocket(s, FIONBIO, &fara_asteptare) != 0) {
    retea_inchidere_a(s == INVALID_SOCKET ? -1 : static_cast<Legatura>(s));
    return -1;
  }
  if (connect(s, reinterpret_cast<const sockaddr *>(&unde), lung) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    const bool refuzat = WSAGetLastError() == WSAECONNREFUSED;
    closesocket(s);
    return refuzat ? -2 : -1;
  }
  fara_intarziere(s);
  return static_cast<Legatura>(s);
}

int retea_conectata(Legatura l) {
  const SOCKET s = static_cast<SOCKET>(l);
  fd_set scriere;
  fd_set eroare;
  FD_ZERO(&scriere);
  FD_ZERO(&eroare);
  FD_SET(s, &scriere);
  FD_SET(s, &eroare);
  timeval t{0, 0};
  if (select(0, nullptr, &scriere, &eroare, &t) <= 0) {
    return 0;
  }
  // A failed connection shows in the error set on Windows, and may show
  // as writable elsewhere (wine): its error says which it is.
  int cod = 0;
  int n = sizeof cod;
  getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&cod), &n);
  if (cod != 0 || FD_ISSET(s, &eroare) != 0) {
    return cod == WSAECONNREFUSED ? -2 : -1;
  }
  u_long blocant = 0; // as every connection of the game: sends wait for nobody all the same
  ioctlsocket(s, FIONBIO, &blocant);
  return 1;
}

void retea_asteptare_conectare(Legatura l, int ms) {
  fd_set scriere;
  fd_set eroare;
  FD_ZERO(&scriere);
  FD_ZERO(&eroare);
  FD_SET(static_cast<SOCKET>(l), &scriere);
  FD_SET(static_cast<SOCKET>(l), &eroare);
  timeval t{ms / 1000, (ms % 1000) * 1000};
  select(0, nullptr, &scriere, &eroare, &t);
}
