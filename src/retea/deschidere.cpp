// Opening the connection, the same on every platform: the host waits for a
// player who greets as this game does, the guest joins and greets, and each
// says what happens in one line on standard error.
#include <chrono>
#include <cstdio>

#include "retea.h"

namespace {

// How long the other side has to greet.
const std::chrono::milliseconds timp_salut(10000);

void mesaj(const char *text) {
  std::fprintf(stderr, "xsio: %s\n", text);
  std::fflush(stderr);
}

/*
 * Greets the other side and checks its greeting, within the time limit.
 * Reads a byte at a time, so nothing after the greeting is taken here.
 */
bool salut() {
  if (!RETEA_TRIMITERE(SALUT, sizeof SALUT - 1)) {
    return false;
  }
  char primit[sizeof SALUT];
  std::size_t n = 0;
  const auto pana_la = std::chrono::steady_clock::now() + timp_salut;
  for (;;) {
    const int stare = salut_primit(primit, n);
    if (stare >= 0) {
      return stare == 1;
    }
    const long k = RETEA_CITIRE(primit + n, 1);
    if (k == 0) {
      return false;
    }
    if (k == 1) {
      n++;
      continue;
    }
    const auto ramas = std::chrono::duration_cast<std::chrono::milliseconds>(
        pana_la - std::chrono::steady_clock::now());
    if (ramas.count() <= 0) {
      return false;
    }
    RETEA_ASTEPTARE(static_cast<int>(ramas.count()));
  }
}

bool gazduire() {
  char unde[300];
  std::snprintf(unde, sizeof unde, "%s port %s",
                adresa_retea[0] != '\0' ? adresa_retea : "toate adresele", port_retea);
  char text[400];
  if (!retea_ascultare()) {
    std::snprintf(text, sizeof text, "nu pot astepta jucatori pe %s", unde);
    mesaj(text);
    return false;
  }
  std::snprintf(text, sizeof text, "astept jucatorul 2 pe %s", unde);
  mesaj(text);
  for (;;) {
    if (!retea_acceptare(unde, sizeof unde)) {
      mesaj("nu mai pot astepta jucatori");
      retea_fara_ascultare();
      return false;
    }
    if (salut()) {
      retea_fara_ascultare(); // one player 2, then no more
      std::snprintf(text, sizeof text, "jucatorul 2 s-a conectat de la %s", unde);
      mesaj(text);
      return true;
    }
    retea_inchidere();
    std::snprintf(text, sizeof text, "conexiune respinsa de la %s: nu este un joc xsio; astept",
                  unde);
    mesaj(text);
  }
}

bool alaturare() {
  char text[400];
  if (!retea_conectare()) {
    std::snprintf(text, sizeof text, "nu ma pot conecta la %s port %s", adresa_retea, port_retea);
    mesaj(text);
    return false;
  }
  if (!salut()) {
    retea_inchidere();
    std::snprintf(text, sizeof text, "%s port %s nu raspunde ca un joc xsio", adresa_retea,
                  port_retea);
    mesaj(text);
    return false;
  }
  std::snprintf(text, sizeof text, "conectat la %s port %s", adresa_retea, port_retea);
  mesaj(text);
  return true;
}

} // namespace

bool RETEA_DESCHIDERE() {
  return la_distanta == 2 ? gazduire() : alaturare();
}
