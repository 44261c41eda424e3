// The connection on Windows: not there yet. Asked for, it says so and the
// program ends with status 3, as when the connection cannot be opened.
#include <cstdio>

#include "../retea.h"

bool RETEA_DESCHIDERE() {
  std::fputs("xsio: jocul in retea nu este inca disponibil pe Windows\n", stderr);
  return false;
}

bool RETEA_TRIMITERE(const char * /*s*/, std::size_t /*n*/) {
  return false;
}

void RETEA_SFARSIT_TRIMITERE() {}

long RETEA_CITIRE(char * /*buf*/, std::size_t /*n*/) {
  return 0;
}

long long RETEA_DESCRIPTOR() {
  return -1;
}
