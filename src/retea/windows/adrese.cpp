// The addresses another computer may reach this one at, on Windows.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>

#include "../retea.h"

/*
 * The adapters' unicast addresses, as POSIX lists its interfaces':
 * adapters that are up, loopback and link-local addresses left out.
 */
std::size_t retea_adrese_locale(char (*adrese)[ADRESA_NUMERICA_MAX], std::size_t max) {
  // The list and every address it points to live in this buffer, so calls must not overlap; static
  // keeps its 32 KB off the stack.
  alignas(IP_ADAPTER_ADDRESSES) static unsigned char loc[32768];
  ULONG marime = sizeof loc;
  auto *lista = reinterpret_cast<IP_ADAPTER_ADDRESSES *>(loc);
  const ULONG fara = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  // Failure, including a list too big for the buffer, gives 0, just as when no address qualifies.
  if (GetAdaptersAddresses(AF_UNSPEC, fara, nullptr, lista, &marime) != NO_ERROR) {
    return 0;
  }
  std::size_t n = 0;
  for (IP_ADAPTER_ADDRESSES *i = lista; i != nullptr && n < max; i = i->Next) {
    if (i->OperStatus != IfOperStatusUp || i->IfType == IF_TYPE_SOFTWARE_LOOPBACK) {
      continue;
    }
    // One adapter may hold several addresses, so the room left is checked here too, before
    // adrese[n] is written.
    for (IP_ADAPTER_UNICAST_ADDRESS *u = i->FirstUnicastAddress; u != nullptr && n < max;
         u = u->Next) {
      const sockaddr *a = u->Address.lpSockaddr;
      if (a->sa_family == AF_INET) {
        const auto *p = reinterpret_cast<const unsigned char *>(
            &reinterpret_cast<const sockaddr_in *>(a)->sin_addr);
        if (p[0] == 127 || (p[0] == 169 && p[1] == 254)) {
          continue;
        }
      } else if (a->sa_family == AF_INET6) {
        const IN6_ADDR &b = reinterpret_cast<const sockaddr_in6 *>(a)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&b) || IN6_IS_ADDR_LINKLOCAL(&b) || IN6_IS_ADDR_V4MAPPED(&b)) {
          continue;
        }
      } else {
        continue;
      }
      // Only a successful conversion advances n; after a failure the next address reuses the slot.
      if (getnameinfo(a, u->Address.iSockaddrLength, adrese[n], ADRESA_NUMERICA_MAX, nullptr, 0,
                      NI_NUMERICHOST) == 0) {
        n++;
      }
    }
  }
  return n;
}
