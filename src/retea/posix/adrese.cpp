// The addresses another computer may reach this one at, on POSIX.
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "../retea.h"

namespace {

/* An address on this computer alone or on its own link: no use to a friend. */
bool doar_local(const struct sockaddr *a) {
  if (a->sa_family == AF_INET) {
    const auto *p = reinterpret_cast<const unsigned char *>(
        &reinterpret_cast<const struct sockaddr_in *>(a)->sin_addr);
    return p[0] == 127 || (p[0] == 169 && p[1] == 254);
  }
  const struct in6_addr &b = reinterpret_cast<const struct sockaddr_in6 *>(a)->sin6_addr;
  return IN6_IS_ADDR_LOOPBACK(&b) || IN6_IS_ADDR_LINKLOCAL(&b) || IN6_IS_ADDR_V4MAPPED(&b);
}

} // namespace

std::size_t retea_adrese_locale(char (*adrese)[ADRESA_NUMERICA_MAX], std::size_t max) {
  struct ifaddrs *lista = nullptr;
  if (getifaddrs(&lista) != 0) {
    return 0;
  }
  std::size_t n = 0;
  for (struct ifaddrs *i = lista; i != nullptr && n < max; i = i->ifa_next) {
    const struct sockaddr *a = i->ifa_addr;
    if (a == nullptr || (a->sa_family != AF_INET && a->sa_family != AF_INET6) ||
        (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0 || doar_local(a)) {
      continue;
    }
    const socklen_t lung =
        a->sa_family == AF_INET ? sizeof(struct sockaddr_in) : sizeof(struct sockaddr_in6);
    if (getnameinfo(a, lung, adrese[n], ADRESA_NUMERICA_MAX, nullptr, 0, NI_NUMERICHOST) == 0) {
      n++;
    }
  }
  freeifaddrs(lista);
  return n;
}
