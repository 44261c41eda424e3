// The sealed form, as two machines, a host and a guest, in the tests'
// world of byte strings and a clock of the test's own: the test carries
// each side's bytes to the other, and is the stranger on the path who
// reads, changes, replays, drops or forges them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lume.h"

namespace {

const char COD[] = "7-ploaie-masa";

// Two ends of one connection, the guest's and the host's, and what the
// path does to what goes from the guest to the host (`spre_gazda`) and back.
struct Fir {
  Legatura oaspete;
  Legatura gazda;
};
using Cale = std::function<std::string(const std::string &)>;

class Pecetluit : public ::testing::Test {
protected:
  Retea h{};
  Retea o{};
  std::vector<Fir> fire;
  Cale spre_gazda = [](const std::string &s) { return s; };
  Cale spre_oaspete = [](const std::string &s) { return s; };
  long long acum = 0;

  void SetUp() override {
    lume = Lume{};
    masina_noua(h, MARGINE_LUME, LOC_PASTRAT_MS);
    masina_noua(o, MARGINE_LUME, LOC_PASTRAT_MS);
    h.cu_cod = o.cu_cod = true;
    std::snprintf(h.cod, sizeof h.cod, "%s", COD);
    std::snprintf(o.cod, sizeof o.cod, "%s", COD);
    h.gazda = true;
    lume.asculta = true;
  }

  /* Carries what each side sent on every connection to the other, through the path. */
  void transport() {
    for (const Fir &f : fire) {
      Capat &de_la_o = lume[f.oaspete];
      Capat &de_la_h = lume[f.gazda];
      if (!de_la_o.iesire.empty()) {
        de_la_h.intrare += spre_gazda(de_la_o.iesire);
        de_la_o.iesire.clear();
      }
      if (!de_la_h.iesire.empty()) {
        de_la_o.intrare += spre_oaspete(de_la_h.iesire);
        de_la_h.iesire.clear();
      }
      // A side that closed or reset is read so at the other.
      if (de_la_o.inchisa || de_la_o.sfarsit) {
        de_la_h.apoi = de_la_o.abandonata ? -2 : 0;
      }
      if (de_la_h.inchisa || de_la_h.sfarsit) {
        de_la_o.apoi = de_la_h.abandonata ? -2 : 0;
      }
    }
  }

  /* A new connection from the guest's end g, accepted at the host. */
  void legare(Legatura g) {
    const Legatura l = lume.noua("", "10.0.0.2 port 4000");
    lume.de_acceptat.push_back(l);
    fire.push_back({g, l});
  }

  /*
   * The guest joins with `cod`: the host takes the connection and offers
   * the exchange, the guest answers, each checks the other. What the guest
   * found, and at the host what it found of the same.
   */
  Salut alaturare(const char *cod, Salut *la_gazda = nullptr) {
    std::snprintf(o.cod, sizeof o.cod, "%s", cod);
    const Legatura g = lume.noua();
    legare(g);
    asteptati_primire(h);
    Asteptat a = asteptare_noua(o, g, "", SALUT_PECETLUIT);
    Salut so = NECUNOSCUT;
    Salut sh = NECUNOSCUT;
    for (int pas = 0; pas < 10 && (so == NECUNOSCUT || sh == NECUNOSCUT); pas++) {
      transport();
      if (sh == NECUNOSCUT && salut(h, h.asteptati[0], true) == BUN) {
        sh = recunoastere_gazda(h, h.asteptati[0]);
      }
      if (so == NECUNOSCUT && salut(o, a, false) == BUN) {
        so = recunoastere_oaspete(o, a, false);
      }
    }
    if (la_gazda != nullptr) {
      *la_gazda = sh;
    }
    if (so == BUN && sh == BUN) {
      const Asteptat ales = h.asteptati[0];
      asteptati_scoatere(h, 0);
      recunoastere_legare(h, ales);
      masina_pornire(h, ales.l, 3, true, acum);
      recunoastere_legare(o, a);
      tinta_noua(o, "gazda", "1");
      masina_pornire(o, g, 3, false, acum);
    } else if (h.asteptati_numar > 0) {
      asteptati_scoatere(h, 0);
    }
    return so;
  }

  /* A turn of both sides at time t, with what each sent carried to the other. */
  void pas(long long t, Preluare *ph = nullptr, Preluare *po = nullptr) {
    acum = t;
    const std::size_t inainte = lume.capete.size();
    const Preluare a = masina_pas(h, t);
    transport();
    const Preluare b = masina_pas(o, t);
    const std::size_t dupa = lume.capete.size();
    for (std::size_t c = inainte; c < dupa; c++) {
      legare(static_cast<Legatura>(c)); // the guest connects again
    }
    transport();
    if (ph != nullptr) {
      *ph = a;
    }
    if (po != nullptr) {
      *po = b;
    }
  }

  /* Turns every 100 ms from now for ms milliseconds. */
  void pasi(long long ms) {
    const long long pana = acum + ms;
    while (acum < pana) {
      pas(acum + 100);
    }
  }

  static std::string linii(Retea &r) {
    return linii_primite(r);
  }

  static std::vector<std::string> vesti(Retea &r) {
    return vesti_spuse(r);
  }

  /* Everything that went over the path so far, both ways, and from the guest. */
  std::string vazut;
  std::string de_la_oaspete;
  void privire() {
    spre_gazda = [this](const std::string &s) {
      vazut += s;
      de_la_oaspete += s;
      return s;
    };
    spre_oaspete = [this](const std::string &s) {
      vazut += s;
      return s;
    };
  }
};

TEST_F(Pecetluit, TheRightCodeJoinsAndTheLinesGoBothWaysSealed) {
  privire();
  ASSERT_EQ(alaturare(COD), BUN);
  EXPECT_EQ(masina_linie(o, "5\n", 2, 0), 2);
  EXPECT_EQ(masina_linie(h, "3\n", 2, 0), 2);
  pas(10);
  pas(20);
  EXPECT_EQ(linii(h), "5");
  EXPECT_EQ(linii(o), "3");
  EXPECT_EQ(o.loc_pastrat_ms, LOC_PASTRAT_MS) << "the seat's time comes sealed";
  // Nothing of the lines, the code or its words went in the clear.
  for (const char *ascuns : {"L5", "L3", "ploaie", "masa", "7-", "T 120", "C 1"}) {
    EXPECT_EQ(vazut.find(ascuns), std::string::npos) << ascuns;
  }
  EXPECT_EQ(vazut.rfind("XSIO 3\n", 0), 0u);
}

// The code as the guest types it, or not the host's at all.
TEST_F(Pecetluit, AWrongCodeIsToldAtBothSidesAndNothingIsJoined) {
  struct Caz {
    const char *cod;
    Salut oaspete;
    Salut gazda;
  };
  const Caz cazuri[] = {
      {"7-ploaie-masa", BUN, BUN},
      {"8-ploaie-masa", COD_GRESIT, COD_GRESIT},
      {"7-masa-ploaie", COD_GRESIT, COD_GRESIT},
      {"", COD_GRESIT, COD_GRESIT},
  };
  for (const Caz &c : cazuri) {
    SetUp();
    fire.clear();
    Salut la_gazda = NECUNOSCUT;
    EXPECT_EQ(alaturare(c.cod, &la_gazda), c.oaspete) << c.cod;
    EXPECT_EQ(la_gazda, c.gazda) << c.cod;
    EXPECT_EQ(h.stare, c.gazda == BUN ? LEGAT : NICIUNA) << c.cod;
  }
}

// Five wrong codes, and the host makes a new one from its random bytes:
// the code they guessed at joins no more, and the new one does.
TEST_F(Pecetluit, FiveWrongCodesMakeANewOneAndTheOldJoinsNoMore) {
  ASSERT_TRUE(cod_nou(h));
  const std::string vechi = h.cod;
  for (int i = 1; i <= CODURI_GRESITE_MAX; i++) {
    Salut la_gazda = NECUNOSCUT;
    ASSERT_EQ(alaturare("1-alun-alun", &la_gazda), COD_GRESIT) << i;
    ASSERT_EQ(la_gazda, COD_GRESIT) << i;
    EXPECT_EQ(cod_gresit(h), i < CODURI_GRESITE_MAX ? 0 : 1) << i;
    EXPECT_EQ(std::string(h.cod) == vechi, i < CODURI_GRESITE_MAX) << i;
  }
  const std::string nou = h.cod;
  char citit[COD_MAX];
  EXPECT_TRUE(cod_citit(nou.c_str(), citit)) << nou;
  Salut la_gazda = NECUNOSCUT;
  EXPECT_EQ(alaturare(vechi.c_str(), &la_gazda), COD_GRESIT);
  EXPECT_EQ(la_gazda, COD_GRESIT);
  EXPECT_EQ(cod_gresit(h), 0) << "the count starts again with the new code";
  EXPECT_EQ(alaturare(nou.c_str()), BUN);
  EXPECT_EQ(h.stare, LEGAT);
}

// A host that does not know the code (a stranger posing as it, or a code
// mistyped the other way) cannot prove it: the guest plays nothing with it.
TEST_F(Pecetluit, AHostThatCannotProveTheCodeIsRefusedByTheGuest) {
  std::snprintf(h.cod, sizeof h.cod, "%s", "9-nor-lac");
  // The host would say the guest's proof is wrong: the stranger answers
  // as if it were right, with a proof of its own making.
  spre_oaspete = [](const std::string &s) {
    std::string t = s;
    if (t.size() == 2 + 1 && t[2] == 'N') {
      t = std::string("\0\x21K", 3) + std::string(32, '\x5a');
    }
    return t;
  };
  EXPECT_EQ(alaturare(COD), COD_GRESIT);
  EXPECT_EQ(o.stare, NICIUNA);
}

// Every change of a sealed record on its way, and a record replayed,
// dropped or put out of order, opens nothing: a break, never a move, and
// the guest comes back and the game goes on with what was typed.
TEST_F(Pecetluit, AChangedReplayedOrReorderedRecordIsABreakNeverAMove) {
  struct Caz {
    const char *nume;
    std::function<std::string(const std::string &, std::string &)> cale;
  };
  const Caz cazuri[] = {
      {"a bit flipped",
       [](const std::string &s, std::string &) {
         std::string t = s;
         t[t.size() - 1] = static_cast<char>(t[t.size() - 1] ^ 1);
         return t;
       }},
      {"the length changed",
       [](const std::string &s, std::string &) {
         std::string t = s;
         t[1] = static_cast<char>(t[1] + 1);
         return t;
       }},
      {"replayed", [](const std::string &s, std::string &) { return s + s; }},
      {"dropped, the next one sent",
       [](const std::string &, std::string &) { return std::string(); }},
      {"reordered",
       [](const std::string &s, std::string &tinut) {
         if (tinut.empty()) {
           tinut = s;
           return std::string();
         }
         return s + tinut;
       }},
  };
  for (const Caz &c : cazuri) {
    SetUp();
    fire.clear();
    ASSERT_EQ(alaturare(COD), BUN) << c.nume;
    pas(10);
    pas(20);
    linii(h);
    // The stranger acts on the next records from the guest, the moves.
    std::string tinut;
    int atinse = 0;
    spre_gazda = [&](const std::string &s) {
      return atinse++ < 2 ? c.cale(s, tinut) : s;
    };
    masina_linie(o, "5\n", 2, 30);
    pas(30);
    masina_linie(o, "6\n", 2, 40);
    pas(40);
    spre_gazda = [](const std::string &s) { return s; };
    // A break at the host (its reader found a record that does not open)
    // or, for a record held back, silence; then the guest comes back.
    pasi(30000);
    EXPECT_EQ(linii(h), "5|6") << c.nume << ": the moves, each once, as typed";
    EXPECT_EQ(h.stare, LEGAT) << c.nume;
    EXPECT_EQ(o.stare, LEGAT) << c.nume;
    const std::vector<std::string> la_gazda = vesti(h);
    EXPECT_FALSE(la_gazda.empty()) << c.nume;
    if (!la_gazda.empty()) {
      EXPECT_EQ(la_gazda.back(), "xsio: celalalt calculator s-a intors; jocul continua") << c.nume;
    }
  }
}

// Only a sealed leaving line is the other player's leaving: a close or a
// reset from anyone on the path is a break, and the guest comes back.
TEST_F(Pecetluit, AForgedCloseIsABreakAndTheSealedLeavingIsTheEnd) {
  ASSERT_EQ(alaturare(COD), BUN);
  pas(10);
  lume[fire[0].gazda].apoi = 0; // the host reads a close the guest never sent
  lume[fire[0].gazda].intrare.clear();
  Preluare ph = PRELUARE_DATE;
  pas(20, &ph);
  EXPECT_EQ(ph, PRELUARE_DATE) << "no end told";
  EXPECT_EQ(h.stare, CAZUT);
  pasi(20000);
  EXPECT_EQ(h.stare, LEGAT);
  EXPECT_EQ(o.stare, LEGAT);
  // Now the guest leaves, as from Ctrl-C: the host reads a player who left.
  masina_plecare(o);
  lume[fire.back().gazda].intrare += lume[fire.back().oaspete].iesire;
  lume[fire.back().oaspete].iesire.clear();
  lume[fire.back().gazda].apoi = -2; // and a reset after it changes nothing
  pas(acum + 10, &ph);
  EXPECT_EQ(ph, PRELUARE_INCHISA);
}

// The return proves the secret the code's exchange left: a stranger who
// saw everything cannot take the seat with what it saw, and the guest
// takes its place back at once, with keys of its own.
TEST_F(Pecetluit, AReturnNeedsTheSecretAndAReplayedOneTakesNothing) {
  privire();
  ASSERT_EQ(alaturare(COD), BUN);
  masina_linie(o, "5\n", 2, 0);
  pas(10);
  pas(20);
  // The guest's connection breaks; it comes back at once.
  lume[fire[0].oaspete].apoi = -2;
  lume[fire[0].gazda].apoi = -2;
  pas(30);
  pasi(3000);
  ASSERT_EQ(h.stare, LEGAT);
  ASSERT_EQ(o.stare, LEGAT);
  EXPECT_EQ(linii(h), "5");
  // The stranger replays the guest's whole return to the host.
  const std::size_t inceput = de_la_oaspete.rfind("XSIO 3\n");
  ASSERT_NE(inceput, std::string::npos);
  const Legatura strain = lume.noua("", "10.0.0.66 port 6666");
  lume[strain].intrare = "XSIO 3\n" + de_la_oaspete.substr(inceput + 7, 2 + 57);
  lume.de_acceptat.push_back(strain);
  pasi(1000);
  EXPECT_TRUE(lume[strain].inchisa);
  EXPECT_EQ(lume[strain].iesire.find("\x21K"), std::string::npos) << "no proof of the host's";
  const std::vector<std::string> v = vesti(h);
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.back(), "xsio: conexiune respinsa de la 10.0.0.66 port 6666: locul jucatorului 2 "
                      "este ocupat");
  // The game goes on with the guest.
  masina_linie(o, "6\n", 2, acum);
  pasi(300);
  EXPECT_EQ(linii(h), "6");
}

// A returning guest that reaches a stranger in the host's place (who may
// have seen everything before) never plays with it, and keeps trying.
TEST_F(Pecetluit, AFakeHostIsRefusedByAReturningGuest) {
  ASSERT_EQ(alaturare(COD), BUN);
  pas(10);
  // The guest's connection breaks, and every one it makes now reaches a
  // stranger: it greets, offers a session, and answers any proof with
  // one of its own making.
  fire.clear();
  lume[0].apoi = -2;
  const std::size_t inainte = lume.capete.size();
  for (int i = 0; i < 100; i++) {
    acum += 100;
    const std::size_t n = lume.capete.size();
    masina_pas(o, acum);
    for (std::size_t c = n; c < lume.capete.size(); c++) {
      lume[static_cast<Legatura>(c)].intrare =
          "XSIO 3\n" + std::string("\0\x11S", 3) + std::string(16, 'a') +
          std::string("\0\x21K", 3) + std::string(32, 'b');
    }
  }
  EXPECT_EQ(o.stare, CAZUT) << "still trying, the seat's time running";
  EXPECT_GE(lume.capete.size() - inainte, 3u) << "a try every two seconds";
  for (std::size_t c = inainte; c < lume.capete.size(); c++) {
    // The guest proved its return, and sent nothing else to the stranger.
    const std::string &s = lume[static_cast<Legatura>(c)].iesire;
    EXPECT_EQ(s.size(), 7u + 2 + 57) << c;
    EXPECT_TRUE(lume[static_cast<Legatura>(c)].inchisa || c + 1 == lume.capete.size()) << c;
  }
}

// A code typed in any letter case, with dashes, blanks or dots, is the
// code the host shows; anything else is none. A code made of random bytes
// reads back as itself.
TEST_F(Pecetluit, CodesMadeFromRandomBytesAreReadBackAsTyped) {
  struct Caz {
    const char *tastat;
    const char *cod; // as the host shows it; null: no code
  };
  const Caz cazuri[] = {
      {"7-ploaie-masa", "7-ploaie-masa"}, {" 7 Ploaie MASA ", "7-ploaie-masa"},
      {"07.ploaie.masa", "7-ploaie-masa"}, {"99-zmeu-albina", "99-zmeu-albina"},
      {"0-ploaie-masa", nullptr},        {"100-ploaie-masa", nullptr},
      {"7-ploaie", nullptr},              {"7-ploaie-masa-nor", nullptr},
      {"ploaie-masa-7", nullptr},         {"7-ploaie-mass", nullptr},
      {"", nullptr},                      {"7-ploaie-masa\n", "7-ploaie-masa"},
  };
  for (const Caz &c : cazuri) {
    char cod[COD_MAX] = "";
    EXPECT_EQ(cod_citit(c.tastat, cod), c.cod != nullptr) << c.tastat;
    if (c.cod != nullptr) {
      EXPECT_STREQ(cod, c.cod) << c.tastat;
    }
  }
  // Every pair of bytes names its own two words, and a number byte of
  // 198 or more is passed over so none of the 99 comes more often.
  char a[COD_MAX], b[COD_MAX], inapoi[COD_MAX];
  const unsigned char x[] = {0, 255, 250, 198, 0};
  const unsigned char y[] = {255, 0, 98};
  ASSERT_TRUE(cod_din(x, sizeof x, a));
  ASSERT_TRUE(cod_din(y, sizeof y, b));
  EXPECT_STREQ(a, "1-albina-zmeu");
  EXPECT_STREQ(b, "99-zmeu-albina");
  const unsigned char z[] = {1, 2, 200, 199};
  EXPECT_FALSE(cod_din(z, sizeof z, a));
  std::vector<std::string> toate;
  for (int i = 0; i < 256; i++) {
    const unsigned char w[] = {static_cast<unsigned char>(i), static_cast<unsigned char>(i), 0};
    ASSERT_TRUE(cod_din(w, sizeof w, a));
    ASSERT_TRUE(cod_citit(a, inapoi)) << a;
    EXPECT_STREQ(a, inapoi);
    toate.emplace_back(a);
  }
  std::sort(toate.begin(), toate.end());
  EXPECT_EQ(std::unique(toate.begin(), toate.end()), toate.end()) << "a word twice";
}

} // namespace
