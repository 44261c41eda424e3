// The last message about the connection, kept by either console to be
// said again on standard error once the player's own screen is back, so
// the player still reads why the game ended.
#pragma once

#include <cstdio>
#include <iostream>

// Where it is kept.
inline char *ultimul_mesaj() {
  static char ultimul[256] = "";
  return ultimul;
}

// Keeps text as the last message.
inline void pastrare_mesaj(const char *text) {
  std::snprintf(ultimul_mesaj(), 256, "%s", text);
}

// Forgets the kept message: it told of something passing (a break, a
// return), not of why the game ends.
inline void uitare_mesaj() {
  ultimul_mesaj()[0] = '\0';
}

// Whether a message is kept.
inline bool mesaj_pastrat() {
  return ultimul_mesaj()[0] != '\0';
}

// Says the kept message again, once: it is forgotten after.
inline void repetare_mesaj() {
  if (mesaj_pastrat()) {
    std::cerr << ultimul_mesaj() << '\n' << std::flush;
    ultimul_mesaj()[0] = '\0';
  }
}
