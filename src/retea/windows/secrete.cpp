// The system's source of secrets, on Windows.
#define _CRT_RAND_S // rand_s
#include <cstdlib>

#include "../retea.h"

// Fills b with n bytes from rand_s, one unsigned int at a time, lowest byte first, and returns
// false once a draw fails.
bool retea_aleator(unsigned char *b, std::size_t n) {
  for (std::size_t i = 0; i < n; i += sizeof(unsigned int)) {
    unsigned int v = 0;
    if (rand_s(&v) != 0) {
      return false;
    }
    for (std::size_t k = 0; k < sizeof v && i + k < n; k++) {
      b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
  }
  return true;
}
