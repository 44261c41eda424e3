// The connection over Winsock: IPv4 and IPv6, small writes sent at once,
// and a greeting checked within a time limit. The same behaviour as the
// POSIX sockets, so either build plays against the other.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstring>

#include "../retea.h"

namespace {

SOCKET conexiune = INVALID_SOCKET;
bool citire_inchisa = false; // the other side sends nothing more

// How long the other side has to greet.
const DWORD timp_salut_ms = 10000;

void mesaj(const char *text) {
  std::fprintf(stderr, "xsio: %s\n", text);
  std::fflush(stderr);
}

/* Where a socket address points, as text: "127.0.0.1 port 6446". */
void descriere(const sockaddr *a, int n, char *out, std::size_t max) {
  char gazda[NI_MAXHOST] = "?";
  char port[NI_MAXSERV] = "?";
  getnameinfo(a, n, gazda, sizeof gazda, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
  std::snprintf(out, max, "%s port %s", gazda, port);
}

/* Waits at most ms (INFINITE: no limit) for s to be readable. */
bool citibil(SOCKET s, DWORD ms) {
  fd_set f;
  FD_ZERO(&f);
  FD_SET(s, &f);
  timeval t{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000};
  return select(0, &f, nullptr, nullptr, ms == INFINITE ? nullptr : &t) > 0;
}

/* Greets the other side and checks its greeting, a byte at a time. */
bool salut(SOCKET s) {
  const BOOL da = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&da), sizeof da);
  if (send(s, SALUT, sizeof SALUT - 1, 0) != static_cast<int>(sizeof SALUT - 1)) {
    return false;
  }
  char primit[sizeof SALUT];
  std::size_t n = 0;
  const DWORD inceput = GetTickCount();
  for (;;) {
    const int stare = salut_primit(primit, n);
    if (stare >= 0) {
      return stare == 1;
    }
    const DWORD trecut = GetTickCount() - inceput;
    if (trecut >= timp_salut_ms || !citibil(s, timp_salut_ms - trecut)) {
      return false;
    }
    if (recv(s, primit + n, 1, 0) != 1) {
      return false;
    }
    n++;
  }
}

/* A listening socket on the address and port asked for; INVALID_SOCKET when none. */
SOCKET ascultare() {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  cerut.ai_flags = AI_PASSIVE;
  addrinfo *lista = nullptr;
  if (getaddrinfo(adresa_retea[0] != '\0' ? adresa_retea : nullptr, port_retea, &cerut, &lista) !=
      0) {
    return INVALID_SOCKET;
  }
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
  return s;
}

bool gazduire() {
  const SOCKET s = ascultare();
  char unde[300];
  std::snprintf(unde, sizeof unde, "%s port %s",
                adresa_retea[0] != '\0' ? adresa_retea : "toate adresele", port_retea);
  char text[400];
  if (s == INVALID_SOCKET) {
    std::snprintf(text, sizeof text, "nu pot astepta jucatori pe %s", unde);
    mesaj(text);
    return false;
  }
  std::snprintf(text, sizeof text, "astept jucatorul 2 pe %s", unde);
  mesaj(text);
  for (;;) {
    sockaddr_storage de_la{};
    int n = sizeof de_la;
    const SOCKET c = accept(s, reinterpret_cast<sockaddr *>(&de_la), &n);
    if (c == INVALID_SOCKET) {
      mesaj("nu mai pot astepta jucatori");
      closesocket(s);
      return false;
    }
    descriere(reinterpret_cast<sockaddr *>(&de_la), n, unde, sizeof unde);
    if (salut(c)) {
      closesocket(s); // one player 2, then no more
      conexiune = c;
      std::snprintf(text, sizeof text, "jucatorul 2 s-a conectat de la %s", unde);
      mesaj(text);
      return true;
    }
    closesocket(c);
    std::snprintf(text, sizeof text, "conexiune respinsa de la %s: nu este un joc xsio; astept",
                  unde);
    mesaj(text);
  }
}

bool alaturare() {
  addrinfo cerut{};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  addrinfo *lista = nullptr;
  char text[400];
  std::snprintf(text, sizeof text, "nu ma pot conecta la %s port %s", adresa_retea, port_retea);
  if (getaddrinfo(adresa_retea, port_retea, &cerut, &lista) != 0) {
    mesaj(text);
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
  if (s == INVALID_SOCKET) {
    mesaj(text);
    return false;
  }
  if (!salut(s)) {
    closesocket(s);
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
  WSADATA w;
  if (WSAStartup(MAKEWORD(2, 2), &w) != 0) {
    mesaj("retea indisponibila");
    return false;
  }
  return la_distanta == 2 ? gazduire() : alaturare();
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
