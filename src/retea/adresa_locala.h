// Whether an address the system gave is this computer's own (loopback):
// the same test over POSIX sockets and Winsock, which share the layout of
// these addresses. Included after the platform's socket headers.
#pragma once

#include <cstring>

/* Whether sa is this computer's own: 127.0.0.0/8, ::1, or 127/8 mapped into IPv6. */
inline bool adresa_locala(const sockaddr *sa) {
  if (sa->sa_family == AF_INET) {
    const auto *v4 = reinterpret_cast<const sockaddr_in *>(sa);
    return (reinterpret_cast<const unsigned char *>(&v4->sin_addr)[0]) == 127;
  }
  if (sa->sa_family == AF_INET6) {
    const auto *b = reinterpret_cast<const unsigned char *>(
        &reinterpret_cast<const sockaddr_in6 *>(sa)->sin6_addr);
    constexpr unsigned char unu[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    constexpr unsigned char mapat[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(b, unu, 16) == 0 || (std::memcmp(b, mapat, 12) == 0 && b[12] == 127);
  }
  return false;
}
