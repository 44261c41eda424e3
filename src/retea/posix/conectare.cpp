// Joining the host over POSIX sockets: its name looked up, and never a
// wait in connect.
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../adresa_locala.h"
#include "../retea.h"
#include "socluri.h"

std::size_t retea_cautare(const char *nume, const char *port, Adresa *a, std::size_t max) {
  struct addrinfo cerut {};
  cerut.ai_family = AF_UNSPEC;
  cerut.ai_socktype = SOCK_STREAM;
  struct addrinfo *lista = nullptr;
  if (getaddrinfo(nume, port, &cerut, &lista) != 0) {
    return 0;
  }
  std::size_t n = 0;
  for (struct addrinfo *i = lista; i != nullptr && n < max; i = i->ai_next) {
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
  const auto *sa = reinterpret_cast<const struct sockaddr *>(unde.octeti);
  const int s = socket(sa->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    return -1;
  }
  // A non-blocking connect usually fails with EINPROGRESS: the attempt is under way, and
  // retea_conectata tells its outcome later.
  if (connect(s, sa, static_cast<socklen_t>(unde.lung)) != 0 && errno != EINPROGRESS) {
    // Read before close, which may change errno.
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
  // With no wait, a poll that fails also counts as not yet.
  if (poll(&p, 1, 0) <= 0) {
    return 0;
  }
  int eroare = 0;
  socklen_t n = sizeof eroare;
  // Room to write only means the attempt has ended; SO_ERROR tells how. Reading it clears it, so a
  // failure is told once.
  if (getsockopt(static_cast<int>(l), SOL_SOCKET, SO_ERROR, &eroare, &n) != 0) {
    return -1;
  }
  return eroare == 0 ? 1 : eroare == ECONNREFUSED ? -2 : -1;
}

void retea_asteptare_conectare(Legatura l, int ms) {
  struct pollfd p {
    static_cast<int>(l), POLLOUT, 0
  };
  // The result is dropped: made, failed or timed out look alike here, and retea_conectata tells
  // them apart.
  poll(&p, 1, ms);
}
