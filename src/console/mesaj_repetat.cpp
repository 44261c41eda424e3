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
    std::cerr << ultimul << '\n' << std::flush;
    ultimul[0] = '\0';
  }
}
