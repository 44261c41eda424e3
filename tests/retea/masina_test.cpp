// The connection's machine driven by byte strings and a clock of the
// test's own: no socket, no sleep. Each test plays one side of a game at
// two computers through the world in lume.h and reads what the machine
// sent, what it closed and what it told the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lume.h"

namespace {

// The tokens the world's secrets make, in order.
const std::string JETON_1 = "000102030405060708090a0b0c0d0e0f";
const std::string JETON_2 = "1112131415161718191a1b1c1d1e1f20";

class Masina : public ::testing::Test {
protected:
  Retea r{};
  Legatura joc = -1;

  void SetUp() override {
    lume = Lume{};
    masina_noua(r, MARGINE_LUME, LOC_PASTRAT_MS);
  }

  /* The host, its game's connection made at time t. */
  void gazda(long long t = 0) {
    lume.asculta = true;
    joc = lume.noua();
    masina_pornire(r, joc, 2, true, t);
  }

  /* The guest, joined to a host that gave it `primit` at time t. */
  void oaspete(const std::string &primit, long long t = 0) {
    tinta_noua(r, "gazda", "1");
    joc = lume.noua(primit);
    masina_pornire(r, joc, 2, false, t);
    masina_pas(r, t);
  }

  /* The player's lines come whole, joined by '|'. */
  std::string linii() {
    return linii_primite(r);
  }

  /* What the player is told, in order. */
  std::vector<std::string> vesti() {
    return vesti_spuse(r);
  }

  /* A guest coming back connects at the host with this greeting. */
  Legatura revine(const std::string &salut, const std::string &de_la = "10.0.0.2 port 4000") {
    const Legatura l = lume.noua(salut, de_la);
    lume.de_acceptat.push_back(l);
    return l;
  }
};

TEST_F(Masina, TheHostGivesTheTokenAndTheSeatsTimeThenCountsTheLinesThatCome) {
  gazda();
  EXPECT_EQ(lume[joc].iesire, "J " + JETON_1 + "\nT 120\n");
  lume[joc].intrare = "L5\nC 0\nL7\nL1";
  EXPECT_EQ(masina_pas(r, 100), PRELUARE_DATE);
  EXPECT_EQ(linii(), "5|7");
  lume[joc].intrare = "0\n";
  masina_pas(r, 200);
  EXPECT_EQ(linii(), "10");
  EXPECT_EQ(lume[joc].iesire, "J " + JETON_1 + "\nT 120\nC 2\nC 3\n");
  // Nothing more came and nothing was sent: a sign of life a second later.
  masina_pas(r, 1200);
  EXPECT_EQ(lume[joc].iesire.substr(lume[joc].iesire.size() - 8), "C 3\nC 3\n");
  EXPECT_EQ(masina_termen_ms(r, 1200), 1000);
}

TEST_F(Masina, AlineSentIsKeptUntilTheOtherSideCountsIt) {
  gazda();
  lume[joc].iesire.clear();
  EXPECT_EQ(masina_linie(r, "5\n", 2, 10), 2);
  EXPECT_EQ(lume[joc].iesire, "L5\n");
  EXPECT_FALSE(trimise_confirmate(r.trimise));
  lume[joc].intrare = "C 1\n";
  masina_pas(r, 20);
  EXPECT_TRUE(trimise_confirmate(r.trimise));
  // A count of lines never sent is a lie: the game ends.
  lume[joc].intrare = "C 5\n";
  EXPECT_EQ(masina_pas(r, 30), PRELUARE_PIERDUTA);
  EXPECT_EQ(lume.deschise(), 0u);
}

// How a close is told: the game's own end only when this player's input
// has ended and the other side said it has every line; the count may come
// in the same read as the close.
TEST_F(Masina, ACloseIsTheGamesOwnEndOnlyOnceEveryLineIsCounted) {
  struct Caz {
    const char *ultimele; // what came last, before the close
    bool sfarsit;         // this player's input had ended
    Preluare asteptat;
  };
  const Caz cazuri[] = {
      {"C 1\n", true, PRELUARE_DATE},
      {"", true, PRELUARE_INCHISA},
      {"C 0\n", true, PRELUARE_INCHISA},
      {"C 1\n", false, PRELUARE_INCHISA},
  };
  for (const Caz &c : cazuri) {
    SetUp();
    gazda();
    masina_linie(r, "0\n", 2, 10);
    if (c.sfarsit) {
      masina_sfarsit_linii(r, 10);
    }
    lume[joc].intrare = c.ultimele;
    lume[joc].apoi = 0;
    EXPECT_EQ(masina_pas(r, 20), c.asteptat) << c.ultimele << " " << c.sfarsit;
    EXPECT_EQ(masina_pas(r, 30), PRELUARE_DATE) << "the end is told once";
  }
}

TEST_F(Masina, SilenceIsABreakTheSeatIsKeptAndItsTimeRunsOut) {
  gazda();
  masina_pas(r, 10999);
  EXPECT_EQ(r.stare, LEGAT);
  EXPECT_EQ(masina_pas(r, 11000), PRELUARE_DATE);
  EXPECT_TRUE(lume[joc].abandonata);
  EXPECT_EQ(vesti(), std::vector<std::string>{"xsio: celalalt calculator nu raspunde; ii tin "
                                              "locul 120 s (Ctrl-C: iesire)"});
  EXPECT_EQ(masina_ramas_s(r, 11000), 120);
  EXPECT_EQ(masina_ramas_s(r, 130001), 1);
  EXPECT_EQ(masina_pas(r, 130999), PRELUARE_DATE);
  EXPECT_EQ(masina_pas(r, 131000), PRELUARE_NEINTORS);
  EXPECT_FALSE(lume.asculta) << "the listener goes with the game";
}

// The seat goes back only to the token it was given, whole; every return
// gives a new token, so one read before it is worth nothing after; and a
// second break has the seat's whole time again.
TEST_F(Masina, OnlyTheWholeTokenTakesTheSeatBackAndEachReturnGivesANewOne) {
  gazda();
  masina_linie(r, "5\n", 2, 10);
  masina_pas(r, 11000);
  vesti();
  std::string alt = JETON_1;
  alt[31] = alt[31] == 'f' ? 'e' : 'f';
  const Legatura strain = revine("XSIO 2 " + alt + " 0\n");
  masina_pas(r, 12000);
  EXPECT_EQ(lume[strain].iesire, "XSIO 2\nR\n");
  EXPECT_TRUE(lume[strain].inchisa);
  EXPECT_EQ(r.stare, CAZUT);

  const Legatura intors = revine("XSIO 2 " + JETON_1 + " 0\n");
  masina_pas(r, 13000);
  EXPECT_EQ(r.stare, LEGAT);
  EXPECT_EQ(r.conexiune, intors);
  // Its count, a new token, then the line it lacks.
  EXPECT_EQ(lume[intors].iesire, "XSIO 2\nC 0\nJ " + JETON_2 + "\nL5\n");
  const std::vector<std::string> v = vesti();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1], "xsio: celalalt calculator s-a intors; jocul continua");

  // A second break, long after the first: the seat's whole time again.
  masina_pas(r, 13000 + 11000);
  EXPECT_EQ(masina_ramas_s(r, 24000), 120);
  const Legatura vechi = revine("XSIO 2 " + JETON_1 + " 0\n");
  masina_pas(r, 25000);
  EXPECT_EQ(lume[vechi].iesire, "XSIO 2\nR\n") << "the first token is worth nothing now";
  EXPECT_EQ(r.stare, CAZUT);
  EXPECT_EQ(masina_pas(r, 24000 + LOC_PASTRAT_MS - 1), PRELUARE_DATE);
}

// While the game's connection seems up, a greeting with the seat's token
// is held: if the guest answers meanwhile, whoever greeted read the token
// off the network and is turned away; if not, the guest has lost its
// connection and comes back.
TEST_F(Masina, AGreetingWithTheTokenIsHeldWhileTheGuestMayStillAnswer) {
  for (const bool raspunde : {true, false}) {
    SetUp();
    gazda();
    const Legatura nou = revine("XSIO 2 " + JETON_1 + " 0\n");
    masina_pas(r, 500);
    EXPECT_EQ(lume[nou].iesire, "XSIO 2\n");
    EXPECT_EQ(r.conexiune, joc);
    if (raspunde) {
      lume[joc].intrare = "C 0\n";
    }
    masina_pas(r, 1500);
    masina_pas(r, 2499);
    EXPECT_EQ(r.conexiune, joc) << raspunde;
    masina_pas(r, 2500);
    if (raspunde) {
      EXPECT_EQ(r.conexiune, joc);
      EXPECT_EQ(lume[nou].iesire, "XSIO 2\nR\n");
      EXPECT_TRUE(lume[nou].inchisa);
      EXPECT_FALSE(lume[joc].inchisa);
    } else {
      EXPECT_EQ(r.conexiune, nou);
      EXPECT_TRUE(lume[joc].abandonata);
    }
  }
}

TEST_F(Masina, StrangersAreCountedInOneLine) {
  gazda();
  revine("GET / HTTP/1.0\n", "10.0.0.7 port 1");
  revine("XSIO 2 " + JETON_2 + " 0\n", "10.0.0.8 port 2");
  revine("", "10.0.0.9 port 3");
  lume[lume.de_acceptat.back()].apoi = 0; // closed before it greeted: nobody to tell of
  masina_pas(r, 100);
  std::vector<std::string> v;
  std::vector<bool> numarate;
  bool numarata = false;
  while (const char *t = masina_veste(r, numarata)) {
    v.push_back(t);
    numarate.push_back(numarata);
  }
  const std::vector<std::string> asteptat = {
      "xsio: conexiune respinsa de la 10.0.0.7 port 1: nu este un joc xsio",
      "xsio: conexiuni respinse: 2; ultima de la 10.0.0.8 port 2: locul jucatorului 2 este "
      "ocupat"};
  EXPECT_EQ(v, asteptat);
  EXPECT_EQ(numarate, (std::vector<bool>{true, true}));
  EXPECT_EQ(lume.deschise(), 1u) << "only the game's connection stays";
}

// The guest: its token and the seat's time come first; in a break it
// connects again, greets with its token and count, and once the host's
// count comes, sends again the lines the host lacks.
TEST_F(Masina, TheGuestComesBackWithItsTokenAndCountAndSendsWhatTheHostLacks) {
  oaspete("J " + JETON_1 + "\nT 30\nL5\n");
  EXPECT_EQ(linii(), "5");
  masina_linie(r, "7\n", 2, 100);
  masina_pas(r, 11000);
  EXPECT_EQ(vesti(), std::vector<std::string>{"xsio: celalalt calculator nu raspunde; reincerc "
                                              "30 s (Ctrl-C: iesire)"});
  const Legatura nou = static_cast<Legatura>(lume.capete.size() - 1);
  ASSERT_NE(nou, joc) << "the first try goes at once";
  masina_pas(r, 11100);
  EXPECT_EQ(lume[nou].iesire, "XSIO 2 " + JETON_1 + " 1\n");
  lume[nou].intrare = "XSIO 2\nC 0\nJ " + JETON_2 + "\n";
  masina_pas(r, 11200);
  EXPECT_EQ(r.conexiune, nou);
  masina_pas(r, 11300);
  EXPECT_EQ(lume[nou].iesire, "XSIO 2 " + JETON_1 + " 1\nL7\n");
  EXPECT_EQ(std::string(r.jeton), JETON_2);
  EXPECT_EQ(vesti(), std::vector<std::string>{"xsio: celalalt calculator s-a intors; jocul "
                                              "continua"});
}

// A host whose computer refuses every address it has: its game is gone,
// and the guest ends at once. A try that only fails, or one address of two
// refusing, is not that; nor is a refusal from this computer's own address,
// where a forward to the host (an SSH tunnel) is gone for a while.
TEST_F(Masina, TheGuestEndsAtOnceWhenEveryAddressOfTheHostRefuses) {
  struct Caz {
    std::size_t adrese;
    std::vector<int> incercari;
    Preluare asteptat;
    bool locale = false;
  };
  const Caz cazuri[] = {
      {1, {-2}, PRELUARE_REFUZAT},
      {2, {-2, -2}, PRELUARE_REFUZAT},
      {2, {-2, 0, -2, 0}, PRELUARE_DATE},
      {1, {-1, -1, -1}, PRELUARE_DATE},
      {1, {-2, -2, -2, -2}, PRELUARE_DATE, true},
      {2, {-2, -2, -2, -2}, PRELUARE_DATE, true},
  };
  for (const Caz &c : cazuri) {
    SetUp();
    lume.adrese = c.adrese;
    lume.locale = c.locale;
    oaspete("J " + JETON_1 + "\n");
    lume.refuzuri = c.incercari;
    Preluare p = PRELUARE_DATE;
    for (long long t = 11000; t < 11000 + 2000 * 4 && p == PRELUARE_DATE; t += 500) {
      p = masina_pas(r, t);
    }
    EXPECT_EQ(p, c.asteptat) << c.adrese << " " << c.incercari.size() << " " << c.locale;
  }
}

// Through a tunnel on the guest's own computer: its tries refused while
// the tunnel is down, the guest goes on trying as long as the seat is
// kept, comes back once the tunnel is up again, and gives up only when
// the seat's time is out.
TEST_F(Masina, AGuestBehindATunnelTriesAsLongAsTheSeatIsKept) {
  lume.locale = true;
  oaspete("J " + JETON_1 + "\nT 30\n");
  lume.refuzuri = std::vector<int>(20, -2);
  Preluare p = PRELUARE_DATE;
  for (long long t = 11000; t < 11000 + 20000 && p == PRELUARE_DATE; t += 500) {
    p = masina_pas(r, t);
  }
  EXPECT_EQ(p, PRELUARE_DATE);
  EXPECT_EQ(r.stare, CAZUT);
  lume.refuzuri.clear();
  for (long long t = 31000; t < 33000; t += 100) {
    masina_pas(r, t);
  }
  const Legatura nou = static_cast<Legatura>(lume.capete.size() - 1);
  EXPECT_EQ(lume[nou].iesire, "XSIO 2 " + JETON_1 + " 0\n") << "the try once the tunnel is up";
  lume[nou].intrare = "XSIO 2\nC 0\nJ " + JETON_2 + "\n";
  masina_pas(r, 33100);
  EXPECT_EQ(r.conexiune, nou);
  EXPECT_EQ(r.stare, LEGAT);
}

TEST_F(Masina, AGuestBehindATunnelGivesUpWhenTheSeatsTimeIsOut) {
  lume.locale = true;
  oaspete("J " + JETON_1 + "\nT 30\n");
  lume.refuzuri = std::vector<int>(40, -2);
  Preluare p = PRELUARE_DATE;
  long long t = 11000;
  for (; t < 11000 + 40000 && p == PRELUARE_DATE; t += 500) {
    p = masina_pas(r, t);
  }
  EXPECT_EQ(p, PRELUARE_NEINTORS);
  EXPECT_GE(t, 11000 + 30000);
}

// A side stopped longer than the seat is kept (Ctrl-Z) ends as it goes
// on: the other side has given the game up meanwhile.
TEST_F(Masina, ABreakOlderThanTheSeatsTimeEndsTheGameAtOnce) {
  struct Caz {
    long long reluat_la;
    Preluare asteptat;
    Stare stare;
  };
  const Caz cazuri[] = {
      {11000 + 30000, PRELUARE_EXPIRAT, INCHEIAT},
      {11000 + 29999, PRELUARE_DATE, CAZUT},
  };
  for (const Caz &c : cazuri) {
    SetUp();
    oaspete("J " + JETON_1 + "\nT 30\n");
    EXPECT_EQ(masina_pas(r, c.reluat_la), c.asteptat) << c.reluat_la;
    EXPECT_EQ(r.stare, c.stare);
  }
}

TEST_F(Masina, TheHostsWordThatItsGameHasItsPlayer2EndsTheGuest) {
  oaspete("R\n");
  EXPECT_EQ(r.stare, INCHEIAT);
  EXPECT_EQ(r.de_spus, PRELUARE_DATE) << "told by the step that found it";
  SetUp();
  tinta_noua(r, "gazda", "1");
  joc = lume.noua("R\n");
  lume[joc].apoi = 0;
  masina_pornire(r, joc, 2, false, 0);
  EXPECT_EQ(masina_pas(r, 0), PRELUARE_OCUPAT);
}

// A plain client's lines are the players' alone: no count, no token, no
// sign of life, and a break is the end.
TEST_F(Masina, ThePlainFormCarriesOnlyThePlayersLines) {
  lume.asculta = true;
  joc = lume.noua("5\n");
  masina_pornire(r, joc, 1, true, 0);
  EXPECT_EQ(masina_linie(r, "7\n", 2, 10), 2);
  masina_pas(r, 5000);
  EXPECT_EQ(linii(), "5");
  EXPECT_EQ(lume[joc].iesire, "7\n");
  EXPECT_EQ(masina_termen_ms(r, 5000), -1);
  lume[joc].apoi = -3;
  EXPECT_EQ(masina_pas(r, 20000), PRELUARE_TACERE);
}

} // namespace
