// The connection waited for on its own, on Windows: every socket of the
// game's at once, and the connection's own time.
#include "asteptare.h"

#include <winsock2.h>

#include "../retea.h"

bool RETEA_ASTEPTARE(int ms) {
  Urmarit u[URMARITE_MAX];
  const std::size_t n = RETEA_URMARITE(u);
  const int termen = RETEA_TERMEN_MS();
  const bool la_termen = termen >= 0 && (ms < 0 || termen <= ms);
  const int cat = la_termen ? termen : ms;
  fd_set citire;
  fd_set scriere;
  FD_ZERO(&citire);
  FD_ZERO(&scriere);
  for (std::size_t i = 0; i < n; i++) {
    if (u[i].citire) {
      FD_SET(static_cast<SOCKET>(u[i].l), &citire);
    }
    if (u[i].scriere) {
      FD_SET(static_cast<SOCKET>(u[i].l), &scriere);
    }
  }
  if (n == 0) {
    if (cat > 0) {
      Sleep(static_cast<DWORD>(cat));
    }
    return la_termen;
  }
  timeval t{cat / 1000, (cat % 1000) * 1000};
  const int gata = select(0, &citire, &scriere, nullptr, cat < 0 ? nullptr : &t);
  return gata > 0 || (gata == 0 && la_termen);
}
