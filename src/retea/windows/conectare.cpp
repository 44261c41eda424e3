// Joining the host over Winsock: its name looked up, and never a wait in
// connect.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "../adresa_locala.h"
#include "../retea.h"
#include "socluri.h"

std::size_t retea_cautare(const char *nume, const char *port, Adresa *a, std::size_t max) {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  addrinfo *lista = nullptr;
  if (!pornire_winsock() || getaddrinfo(nume, port, &cerut, &lista) != 0) {
    return 0;
  }
  std::size_t n = 0;
  for (addrinfo *i = lista; i != nullptr && n < max; i = i->ai_next) {
    if (i->ai_addrlen <= sizeof a[n].octeti) {
      std::memcpy(a[n].octeti, i->ai_addr, i->ai_addrlen);
      a[n].lung = static_cast<int>(i->ai_addrlen);
      a[n++].locala = adresa_locala(i->ai_addr);
    }
  }
  freeaddrinfo(lista);
  return n;
}

Legatura retea_conectare_la(const Adresa &unde) {
  const auto *sa = reinterpret_cast<const sockaddr *>(unde.octeti);
  const SOCKET s = socket(sa->sa_family, SOCK_STREAM, IPPROTO_TCP);
  u_long fara_asteptare = 1;
  if (s == INVALID_SOCKET || ioctlsocket(s, FIONBIO, &fara_asteptare) != 0) {
    retea_inchidere_a(s == INVALID_SOCKET ? -1 : static_cast<Legatura>(s));
    return -1;
  }
  if (connect(s, sa, unde.lung) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) {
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
