// Sending on Windows never waits: to a peer that reads nothing, a send
// takes what fits and then says 0 (nothing now) at once; once the peer
// reads, sends take more again. A watchdog ends the program with status 1
// if a send waits. Exit status 0 when sending never waited, 1 when it did
// or sending failed, 77 when no connection could be made.
#include <cstdio>
#include <cstring>

#include <windows.h>

#include "retea/retea.h"

namespace {

// Longer than every step here takes when nothing waits.
const DWORD limita_ms = 20000;

/* Ends the program if the main thread is still at work after the limit. */
DWORD WINAPI paznic(LPVOID /*nimic*/) {
  Sleep(limita_ms);
  std::fprintf(stderr, "a send waited for room\n");
  std::fflush(stderr);
  ExitProcess(1);
}

/* A connection to itself over loopback: the side that sends, and the peer. */
bool pereche(Legatura &trimite, Legatura &cititor) {
  for (int p = 20000 + static_cast<int>(GetCurrentProcessId() % 20000), i = 0; i < 50; i++, p++) {
    char port[16];
    std::snprintf(port, sizeof port, "%d", p);
    if (!retea_ascultare("127.0.0.1", port)) {
      continue;
    }
    Adresa a{};
    cititor = retea_cautare("127.0.0.1", port, &a, 1) > 0 ? retea_conectare_la(a) : -1;
    for (int k = 0; k < 1000 && cititor >= 0 && retea_conectata(cititor) == 0; k++) {
      retea_asteptare_conectare(cititor, 5);
    }
    char de_la[128];
    trimite = -1;
    for (int k = 0; k < 1000 && trimite < 0 && cititor >= 0; k++) {
      trimite = retea_acceptare(de_la, sizeof de_la);
      if (trimite == -1) {
        Sleep(1);
      }
    }
    retea_fara_ascultare();
    return trimite >= 0 && cititor >= 0;
  }
  return false;
}

} // namespace

int main() {
  Legatura trimite = -1;
  Legatura cititor = -1;
  if (!pereche(trimite, cititor)) {
    std::fprintf(stderr, "no connection over loopback\n");
    return 77;
  }
  CreateThread(nullptr, 0, paznic, nullptr, 0, nullptr);
  static char bucata[65536];
  std::memset(bucata, 'x', sizeof bucata);
  // The peer reads nothing: sends fill what the connection holds, then
  // take nothing.
  long trimis = 0;
  int plin = 0;
  for (int i = 0; i < 100000 && plin == 0; i++) {
    const long k = retea_trimitere_la(trimite, bucata, sizeof bucata);
    if (k < 0) {
      std::fprintf(stderr, "sending failed\n");
      return 1;
    }
    trimis += k;
    plin = k == 0;
  }
  if (plin == 0) {
    std::fprintf(stderr, "the connection never filled\n");
    return 1;
  }
  // The peer reads: sending goes on.
  long citit = 0;
  static char primit[65536];
  for (int i = 0; i < 100000; i++) {
    const long c = retea_citire_de_la(cititor, primit, sizeof primit);
    if (c == 0 || c <= -2) {
      std::fprintf(stderr, "the peer lost the connection\n");
      return 1;
    }
    citit += c > 0 ? c : 0;
    const long k = retea_trimitere_la(trimite, bucata, 1);
    if (k < 0) {
      std::fprintf(stderr, "sending failed\n");
      return 1;
    }
    if (k > 0) {
      std::printf("sent %ld bytes before the peer read, then more once it read\n", trimis);
      return 0;
    }
    Sleep(1);
  }
  std::fprintf(stderr, "sending never went on once the peer read (%ld read)\n", citit);
  return 1;
}
