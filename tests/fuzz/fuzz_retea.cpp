// Fuzz target: the connection's whole machine, host or guest, framed or
// sealed, on events the input chooses: bytes from the other side on the
// game's connection (sealed records too, with the stand-in cryptography
// of cifru_proba.cpp),
// the time going on, lines the player types, the end of its input, the
// connection closing, failing or going silent, strangers and returning
// guests at the host, tries at the guest that are refused or hang. After
// every step: no line longer than the protocol allows, no wait asked for
// in the past, and once the game has ended, no connection of the
// machine's left open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "retea/lume.h"

namespace {

void greseala(const char *ce) {
  std::fprintf(stderr, "%s\n", ce);
  std::abort();
}

// The input, read a byte or a piece at a time.
struct Intrare {
  const uint8_t *p;
  std::size_t n;

  uint8_t octet() {
    if (n == 0) {
      return 0;
    }
    n--;
    return *p++;
  }

  std::string bucata() {
    std::size_t k = octet() % 48;
    k = k < n ? k : n;
    std::string s(reinterpret_cast<const char *>(p), k);
    p += k;
    n -= k;
    return s;
  }
};

// Greetings worth trying, beside whatever the input makes.
const char *const saluturi[] = {"XSIO 1\n",
                                "XSIO 2\n",
                                "XSIO 2 000102030405060708090a0b0c0d0e0f 0\n",
                                "XSIO 2 000102030405060708090a0b0c0d0e0f 3\n",
                                "GET /\n",
                                "",
                                "XSIO 3\n"};

/* A sealed record of text s, as the stand-in seals it. */
std::string inregistrare(const std::string &s) {
  const std::size_t n = s.size() + ETICHETA_LUNG;
  return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xff)} + s +
         std::string(ETICHETA_LUNG, '\0');
}

/* A record of the handshake, in the clear. */
std::string clar(const std::string &s) {
  return std::string{static_cast<char>(s.size() >> 8), static_cast<char>(s.size() & 0xff)} + s;
}

Retea r{};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  Intrare in{data, size};
  lume = Lume{};
  const uint8_t cum = in.octet();
  const bool gazda = cum % 2 == 0;
  const bool pecetluit = cum & 2;
  masina_noua(r, MARGINE_LUME, 1000 * (1 + in.octet() % 180));
  long long acum = 1000000;
  lume.asculta = gazda;
  tinta_noua(r, "gazda", "1");
  // A guest has its token and the seat's time from the host, as it joins;
  // sealed, the keys of a proved code and the seat's time.
  const std::string loc = "T " + std::to_string(1 + in.octet() % 180) + "\n";
  const std::string jeton = "J 000102030405060708090a0b0c0d0e0f\n" + loc;
  if (pecetluit) {
    r.cu_cod = true;
    std::snprintf(r.cod, sizeof r.cod, "7-ploaie-masa");
    r.gazda = gazda;
    Asteptat dovedit{};
    recunoastere_legare(r, dovedit);
  }
  masina_pornire(r, lume.noua(gazda ? "" : pecetluit ? inregistrare(loc) : jeton), pecetluit ? 3 : 2,
                 gazda, acum);
  for (int pasi = 0; pasi < 400 && in.n > 0; pasi++) {
    const uint8_t ce = in.octet();
    const Legatura joc = r.conexiune;
    switch (ce % 10) {
    case 0:
      if (joc >= 0) {
        lume[joc].intrare += in.bucata();
      }
      break;
    case 1:
      if (joc >= 0) {
        lume[joc].intrare += pecetluit ? inregistrare(in.bucata()) : in.bucata();
      }
      break;
    case 2:
      acum += 1 + in.octet() * 97;
      break;
    case 3: {
      std::string linie = in.bucata() + "\n";
      masina_linie(r, linie.data(), linie.size(), acum);
      break;
    }
    case 4:
      masina_sfarsit_linii(r, acum);
      break;
    case 5:
      if (joc >= 0) {
        const int cum[] = {0, -2, -3};
        lume[joc].apoi = cum[in.octet() % 3];
      }
      break;
    case 6: {
      const uint8_t k = in.octet();
      std::string salut = k % 2 == 0 ? saluturi[(k / 2) % 7] : in.bucata();
      if (salut == "XSIO 3\n" && k & 8) {
        // A guest coming back, its proof the stand-in's (zeros) or not.
        salut += clar("V" + std::string(16, 'n') + std::string(8, '\0') +
                      std::string(32, k & 16 ? 'p' : '\0'));
      }
      const Legatura l = lume.noua(salut, "10.0.0.9 port 9");
      lume[l].apoi = k % 5 == 0 ? 0 : -1;
      lume.de_acceptat.push_back(l);
      break;
    }
    case 7:
      lume.refuzuri.push_back(static_cast<int>(in.octet() % 4) - 2);
      break;
    case 8:
      // Answers to the guest's tries back: framed, or sealed (a session
      // offered, and a proof that may be the host's or anybody's).
      for (Capat &c : lume.capete) {
        if (!c.inchisa && c.iesire.rfind("XSIO 2 ", 0) == 0 && c.intrare.empty()) {
          c.intrare = in.octet() % 2 == 0 ? "XSIO 2\nC 0\n" : "XSIO 2\nR\n";
        } else if (!c.inchisa && c.iesire.rfind("XSIO 3\n", 0) == 0 && c.intrare.empty()) {
          const uint8_t k = in.octet();
          c.intrare = "XSIO 3\n" + clar("S" + std::string(16, 's')) +
                      clar(k % 3 == 0 ? "N" : "K" + std::string(32, k % 3 == 1 ? '\0' : 'x')) +
                      (k & 4 ? inregistrare("C 0\n") : "");
        }
      }
      break;
    default:
      if (joc >= 0) {
        lume[joc].loc = in.octet() % 64;
      }
      break;
    }
    const Preluare p = masina_pas(r, acum);
    char linie[LINIE_RETEA_MAX];
    long n = 0;
    while ((n = linie_primita(r.primire, linie)) >= 0) {
      if (n > static_cast<long>(LINIE_RETEA_MAX)) {
        greseala("a line longer than the protocol allows");
      }
    }
    bool numarata = false;
    while (masina_veste(r, numarata) != nullptr) {
    }
    if (masina_termen_ms(r, acum) < -1) {
      greseala("a wait in the past");
    }
    Urmarit u[URMARITE_MAX];
    const std::size_t nu = masina_urmarite(r, u);
    for (std::size_t i = 0; i < nu; i++) {
      if (u[i].l != 1000 && lume[u[i].l].inchisa) {
        greseala("a closed connection waited on");
      }
    }
    if (r.stare == INCHEIAT && lume.deschise() != lume.de_acceptat.size()) {
      greseala("a connection left open at the end");
    }
    (void)p;
  }
  return 0;
}
