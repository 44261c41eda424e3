// The game's connection as the game and the console use it: the one
// machine of this program, run on the system's sockets and clock.
#include "ceas.h"
#include "masina.h"

namespace {

// The machine, on the system's sockets.
Retea retea = [] {
  Retea r{};
  // The functions are matched to Margine's members by position, so their order here matters.
  const Margine sistem = {retea_trimitere_la,   retea_citire_de_la, retea_deschisa,
                          retea_inchidere_a,    retea_abandon,      retea_sfarsit_la,
                          retea_paza,           retea_acceptare,    retea_ascultator,
                          retea_fara_ascultare, retea_cautare,      retea_conectare_la,
                          retea_conectata,      retea_aleator};
  // Gives the seat's time a starting value, which RETEA_DESCHIDERE replaces.
  masina_noua(r, sistem, LOC_PASTRAT_MS);
  return r;
}();

} // namespace

int RETEA_DESCHIDERE(bool gazda, const char *adresa, const char *port, int loc_s,
                     const char *cod) {
  retea.loc_pastrat_ms = static_cast<long long>(loc_s) * 1000;
  return deschidere(retea, gazda, adresa, port, cod);
}

long RETEA_TRIMITERE(const char *s, std::size_t n) {
  // The result has three cases: a count of bytes taken, 0 when there is no room for the line now,
  // and a negative value when it cannot be sent.
  return masina_linie(retea, s, n, ceas_ms());
}

void RETEA_SFARSIT_TRIMITERE() {
  masina_sfarsit_linii(retea, ceas_ms());
}

void RETEA_PLECARE() {
  masina_plecare(retea);
}

bool RETEA_TRIMITERE_IN_CURS() {
  return masina_in_curs(retea);
}

Preluare RETEA_PRELUARE() {
  return masina_pas(retea, ceas_ms());
}

const char *RETEA_VESTE(bool &numarata) {
  return masina_veste(retea, numarata);
}

std::size_t RETEA_URMARITE(Urmarit *u) {
  return masina_urmarite(retea, u);
}

int RETEA_TERMEN_MS() {
  return masina_termen_ms(retea, ceas_ms());
}

int RETEA_RAMAS_S() {
  return masina_ramas_s(retea, ceas_ms());
}

bool retea_urmarita() {
  return masina_urmarita(retea);
}

bool primire_epuizata() {
  // Calls the overload that takes a Primire, not itself; linie_primita below does the same.
  return primire_epuizata(retea.primire);
}

long linie_primita(char *out) {
  return linie_primita(retea.primire, out);
}
