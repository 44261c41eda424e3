// The world of byte strings the connection's machine runs on in tests.
#include "lume.h"

#include <cstring>

// Fakes a network in memory through a table of functions that all act on this one global. A test
// fills a connection's input and queues handles to accept or connection outcomes; the functions
// consume these and record output and closes for the test to read. Because the state is shared, a
// test must reset it before it starts.
Lume lume;

// The handle is the index in capete, where closed entries stay, so handles never shift. Adding one
// may move the entries, so don't hold a Capat reference across this call.
Legatura Lume::noua(const std::string &intrare, const std::string &de_la) {
  Capat c;
  c.intrare = intrare;
  c.de_la = de_la;
  capete.push_back(c);
  return static_cast<Legatura>(capete.size() - 1);
}

std::size_t Lume::deschise() const {
  std::size_t n = 0;
  for (const Capat &c : capete) {
    n += c.inchisa ? 0 : 1;
  }
  return n;
}

namespace {

long trimitere_la(Legatura l, const char *s, std::size_t n) {
  Capat &c = lume[l];
  if (c.inchisa || c.apoi == -2) {
    return -1;
  }
  // Takes only what fits: with loc 3, sending 5 bytes returns 3, and the next send returns 0. A
  // negative loc would become a huge size here.
  const std::size_t k = n < static_cast<std::size_t>(c.loc) ? n : static_cast<std::size_t>(c.loc);
  c.iesire.append(s, k);
  c.loc -= static_cast<long>(k);
  return static_cast<long>(k);
}

long citire_de_la(Legatura l, char *buf, std::size_t n) {
  Capat &c = lume[l];
  // Pending bytes come before the outcome in apoi, so a last line and a close can both be seen.
  if (c.intrare.empty()) {
    return c.apoi;
  }
  const std::size_t k = n < c.intrare.size() ? n : c.intrare.size();
  std::memcpy(buf, c.intrare.data(), k);
  c.intrare.erase(0, k);
  return static_cast<long>(k);
}

bool deschisa(Legatura l) {
  return lume[l].apoi == -1 || !lume[l].intrare.empty();
}

void inchidere_a(Legatura l) {
  lume[l].inchisa = true;
}

void abandon(Legatura l) {
  lume[l].inchisa = lume[l].abandonata = true;
}

void sfarsit_la(Legatura l) {
  lume[l].sfarsit = true;
}

void paza(Legatura) {}

Legatura acceptare(char *de_la, std::size_t max) {
  if (lume.acceptare_stricata) {
    return -2;
  }
  if (lume.de_acceptat.empty()) {
    return -1;
  }
  const Legatura l = lume.de_acceptat.front();
  lume.de_acceptat.pop_front();
  std::snprintf(de_la, max, "%s", lume[l].de_la.c_str());
  return l;
}

Legatura ascultator() {
  return lume.asculta ? 1000 : -1;
}

void fara_ascultare() {
  lume.asculta = false;
}

std::size_t cautare(const char *, const char *, Adresa *a, std::size_t max) {
  const std::size_t n = lume.adrese < max ? lume.adrese : max;
  for (std::size_t i = 0; i < n; i++) {
    a[i] = Adresa{};
    a[i].lung = static_cast<int>(i);
    a[i].locala = lume.locale;
  }
  return n;
}

Legatura conectare_la(const Adresa &) {
  int c = 1;
  if (!lume.refuzuri.empty()) {
    c = lume.refuzuri.front();
    lume.refuzuri.erase(lume.refuzuri.begin());
  }
  // A refusal uses up its queued outcome but creates no connection.
  if (c == -2) {
    return -2;
  }
  const Legatura l = lume.noua();
  lume[l].conectare = c;
  return l;
}

int conectata(Legatura l) {
  return lume[l].conectare;
}

bool aleator(unsigned char *b, std::size_t n) {
  for (std::size_t i = 0; i < n; i++) {
    // From secret 0 the bytes run 00 to 0f; the next call starts at 0x11, so successive tokens
    // differ.
    b[i] = static_cast<unsigned char>(lume.secret + i);
  }
  lume.secret = static_cast<unsigned char>(lume.secret + 0x11);
  return true;
}

} // namespace

const Margine MARGINE_LUME = {trimitere_la, citire_de_la, deschisa,  inchidere_a, abandon,
                              sfarsit_la,   paza,         acceptare, ascultator,  fara_ascultare,
                              cautare,      conectare_la, conectata, aleator};

std::string linii_primite(Retea &r) {
  std::string s;
  char out[LINIE_RETEA_MAX];
  long n = 0;
  while ((n = linie_primita(r.primire, out)) >= 0) {
    s += (s.empty() ? "" : "|") + std::string(out, static_cast<std::size_t>(n));
  }
  return s;
}

std::vector<std::string> vesti_spuse(Retea &r) {
  std::vector<std::string> v;
  bool numarata = false;
  while (const char *t = masina_veste(r, numarata)) {
    v.push_back(t);
  }
  return v;
}
