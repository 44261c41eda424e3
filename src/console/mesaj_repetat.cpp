// The last message about the connection, the same for either console.
#include "mesaj_repetat.h"

#include <cstdio>
#include <iostream>

namespace {

char ultimul[256] = "";

} // namespace

void pastrare_mesaj(const char *text) {
  std::snprintf(ultimul, sizeof ultimul, "%s", text);
}

void uitare_mesaj() {
  ultimul[0] = '\0';
}

bool mesaj_pastrat() {
  return ultimul[0] != '\0';
}

void repetare_mesaj() {
  if (mesaj_pastrat()) {
    // One write, its line end with it: a key typed as the game ends is
    // echoed after the line, never inside it.
    char linie[sizeof ultimul + 1];
    const int n = std::snprintf(linie, sizeof linie, "%s\n", ultimul);
    std::cerr.write(linie, n) << std::flush;
    ultimul[0] = '\0';
  }
}
