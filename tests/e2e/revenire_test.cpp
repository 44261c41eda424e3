// A break in a game at two computers in the framed form (without a
// code), over loopback, with a peer of the test's own on the other side:
// who may take the seat back, and which lines go again once the
// connection is back. And a sealed game's return after a stop.
#include <chrono>
#include <csignal>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "numar.h"
#include "partener.h"
#include "port_liber.h"
#include "rulare.h"
#include "termen.h"

namespace {

/* Closes s with a reset, as a connection a router forgot ends. */
void resetare(int s) {
  const linger imediat{1, 0};
  setsockopt(s, SOL_SOCKET, SO_LINGER, &imediat, sizeof imediat);
  close(s);
}

/* The next connection to l, waited for at most 10 s; -1 when none comes. */
int primire_in(int l) {
  pollfd p{l, POLLIN, 0};
  return poll(&p, 1, 10000) > 0 ? accept(l, nullptr, nullptr) : -1;
}

/* The last token "J <token>\n" among what the host sent; empty without one. */
std::string jeton_din(const std::string &s) {
  const std::size_t j = s.rfind("\nJ ");
  return j == std::string::npos || j + 3 + 32 > s.size() ? "" : s.substr(j + 3, 32);
}

/* How many times `parte` is in `tot`. */
std::size_t de_cate_ori(const std::string &tot, const std::string &parte) {
  std::size_t n = 0;
  for (std::size_t i = tot.find(parte); i != std::string::npos; i = tot.find(parte, i + 1)) {
    n++;
  }
  return n;
}

} // namespace

// The guest breaks off (a reset). While the seat waits, a stranger's
// greeting, a plain client's and a wrong token are turned away; the guest
// with the token comes back, says it has only the first of player 1's two
// lines, and gets the second once, after the host's count.
TEST(ReteaRevenire, OnlyTheTokenTakesTheSeatBackAndTheMissingLineComesOnce) {
  const int port = port_liber();
  Proces h = lansare("", {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2"));
  const int s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 2\n");
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  const std::string inceput = primeste(s, "L5\n");
  ASSERT_EQ(inceput.rfind("XSIO 2\nJ ", 0), 0U) << inceput;
  const std::string jeton = jeton_din(inceput);
  ASSERT_EQ(jeton.size(), 32U) << inceput;
  EXPECT_NE(inceput.find("\nLx\nL5\n"), std::string::npos) << inceput;
  const std::string semne = primeste(s, "C 0\nC 0\n");
  EXPECT_NE(semne.find("C 0\nC 0\n"), std::string::npos) << "no sign of life each second";
  resetare(s);
  EXPECT_TRUE(asteptare_erori(h, "ii tin locul 120 s (Ctrl-C: iesire)")) << citire(h.erori_cale);

  // Tokens that differ from the seat's in their first or in their last
  // digit only: the whole token is compared.
  std::string gresit = jeton;
  gresit[0] = gresit[0] == '0' ? '1' : '0';
  std::string gresit_la_capat = jeton;
  gresit_la_capat[31] = gresit_la_capat[31] == '0' ? '1' : '0';
  const std::string straini[] = {"XSIO 2\n", "XSIO 1\n", "XSIO 2 " + gresit + " 2\n",
                                 "XSIO 2 " + gresit_la_capat + " 2\n"};
  for (const std::string &salut : straini) {
    const int t = conectare(port);
    ASSERT_GE(t, 0);
    trimite(t, salut);
    // A guest of the framed form is told why: the game has its player 2.
    const std::string raspuns = salut.rfind("XSIO 2", 0) == 0 ? "XSIO 2\nR\n" : "XSIO 2\n";
    EXPECT_EQ(primeste(t), raspuns) << "greeted, then closed: " << salut;
    close(t);
  }
  // Each is told once the host has closed it.
  pana_la_termen(
      [&] { return de_cate_ori(citire(h.erori_cale), "locul jucatorului 2 este ocupat") >= 4; });
  EXPECT_EQ(de_cate_ori(citire(h.erori_cale), "locul jucatorului 2 este ocupat"), 4U)
      << citire(h.erori_cale);

  const int inapoi = conectare(port);
  ASSERT_GE(inapoi, 0);
  trimite(inapoi, "XSIO 2 " + jeton + " 1\n");
  const std::string dupa = primeste(inapoi, "L5\n");
  // Its count, then a new token: the one read off the network before is
  // worth nothing now.
  EXPECT_EQ(dupa.rfind("XSIO 2\nC 0\nJ ", 0), 0U) << dupa;
  const std::string nou = jeton_din(dupa);
  EXPECT_EQ(nou.size(), 32U) << dupa;
  EXPECT_NE(nou, jeton);
  EXPECT_EQ(dupa.substr(dupa.size() - 4), "\nL5\n") << dupa;
  EXPECT_TRUE(asteptare_erori(h, "celalalt calculator s-a intors; jocul continua"));
  trimite(inapoi, "L1\n");
  EXPECT_TRUE(asteptare_iesire(h, "JUCATOR 2 INTRODU POZITIA=1\n")) << citire(h.iesire_cale);
  const std::string confirmat = primeste(inapoi, "C 1\n");
  EXPECT_NE(confirmat.find("C 1\n"), std::string::npos) << "the host counts the move";
  EXPECT_EQ(de_cate_ori(dupa + confirmat, "L5\n"), 1U) << "the missing line goes once";
  plecare(inapoi);
  EXPECT_TRUE(asteptare_erori(h, "celalalt jucator a iesit din joc"));
  close(h.intrare_fd);
  h.intrare_fd = -1;
  sfarsit(h);
}

// The guest's side of a break: it connects again by itself with its token
// and the count of lines it has, and sends again exactly those of its
// lines the host says it lacks: after "C 0" its move once, after "C 1"
// nothing.
class ReteaRevenireOaspete : public ::testing::TestWithParam<int> {};

TEST_P(ReteaRevenireOaspete, SendsAgainOnlyWhatTheHostLacks) {
  const int are_gazda = GetParam();
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  const int c = primire_in(l);
  ASSERT_GE(c, 0);
  const std::string jeton(32, 'a');
  trimite(c, "XSIO 2\nJ " + jeton + "\nLx\nL5\n");
  ASSERT_TRUE(asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA="));
  ASSERT_EQ(write(o.intrare_fd, "1\n", 2), 2);
  const std::string inainte = primeste(c, "L1\n");
  EXPECT_EQ(inainte.rfind("XSIO 2\n", 0), 0U) << inainte;
  resetare(c);
  const int c2 = primire_in(l);
  ASSERT_GE(c2, 0) << "the guest did not connect again";
  EXPECT_EQ(primeste(c2, "\n"), "XSIO 2 " + jeton + " 2\n") << "its token and both lines had";
  trimite(c2, "XSIO 2\nC " + std::to_string(are_gazda) + "\nL3\n");
  EXPECT_TRUE(asteptare_erori(o, "celalalt calculator s-a intors; jocul continua"))
      << citire(o.erori_cale);
  ASSERT_TRUE(asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA=", 2)) << citire(o.iesire_cale);
  ASSERT_EQ(write(o.intrare_fd, "2\n", 2), 2);
  const std::string dupa = primeste(c2, "L2\n");
  EXPECT_EQ(de_cate_ori(dupa, "L1\n"), are_gazda == 0 ? 1U : 0U) << dupa;
  EXPECT_NE(dupa.find("C 3\n"), std::string::npos) << "it counts the host's lines: " << dupa;
  plecare(c2);
  close(l);
  EXPECT_TRUE(asteptare_erori(o, "celalalt jucator a iesit din joc"));
  close(o.intrare_fd);
  o.intrare_fd = -1;
  sfarsit(o);
}

INSTANTIATE_TEST_SUITE_P(HostCount, ReteaRevenireOaspete, ::testing::Values(0, 1));

namespace {

/*
 * A host on port, with its player's input a pipe of the test's, and a
 * guest of the test's own joined to it: the guest's socket, or -1.
 */
int gazda_si_oaspete(int port, Proces &h) {
  h = lansare("", {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  if (!asteptare_erori(h, "astept jucatorul 2")) {
    return -1;
  }
  const int s = conectare(port);
  if (s >= 0) {
    trimite(s, "XSIO 2\n");
  }
  return s;
}

} // namespace

// A game that ends as it should: player 1 declines another game, the
// guest's last count of the host's lines and its close come in one piece.
// The host reads the count first: its lines are all had, so the close is
// the game's end, not a player who left, and nothing is said of it.
TEST(ReteaSfarsit, ANormalEndIsNotToldAsTheOtherPlayerLeaving) {
  const int port = port_liber();
  Proces h;
  const int s = gazda_si_oaspete(port, h);
  ASSERT_GE(s, 0);
  // Player 1 takes X and the centre; player 2 (this peer) plays 1 and 2;
  // player 1 completes 3-5-7 and answers 0.
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  primeste(s, "L5\n");
  trimite(s, "L1\n");
  ASSERT_EQ(write(h.intrare_fd, "3\n", 2), 2);
  primeste(s, "L3\n");
  trimite(s, "L2\n");
  ASSERT_EQ(write(h.intrare_fd, "7\n0\n", 4), 4);
  const std::string rest = primeste(s, "L0\n");
  ASSERT_NE(rest.find("L0\n"), std::string::npos) << rest;
  trimite(s, "C 5\n");
  plecare(s);
  const Rezultat r = sfarsit(h);
  EXPECT_EQ(r.status, 0) << r.erori;
  EXPECT_NE(r.iesire.find("CASTIGATORUL ESTE JUCATORUL 1"), std::string::npos) << r.iesire;
  EXPECT_EQ(r.erori.find("a iesit din joc"), std::string::npos) << r.erori;
}

// A second guest while the game has its player 2 is told so at once, by
// the host, before any window opens (nothing on its standard output), and
// ends with a status of its own; the game goes on.
TEST(ReteaOcupat, ASecondGuestIsToldAtOnceThatTheGameHasItsPlayerTwo) {
  const int port = port_liber();
  Proces h;
  const int s = gazda_si_oaspete(port, h);
  ASSERT_GE(s, 0);
  ASSERT_EQ(write(h.intrare_fd, "x\n", 2), 2);
  primeste(s, "Lx\n");
  const Rezultat doi =
      rulare("", Iesire::fisier, {"--conectare=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  EXPECT_EQ(doi.status, 4) << doi.erori;
  EXPECT_EQ(doi.iesire, "") << "a window was opened";
  const std::string unde = "127.0.0.1 port " + std::to_string(port);
  EXPECT_NE(doi.erori.find("xsio: jocul de la " + unde + " are deja jucatorul 2\n"),
            std::string::npos)
      << doi.erori;
  EXPECT_EQ(doi.erori.find("a iesit"), std::string::npos) << doi.erori;
  // The game goes on with its own player 2.
  ASSERT_EQ(write(h.intrare_fd, "5\n", 2), 2);
  EXPECT_NE(primeste(s, "L5\n").find("L5\n"), std::string::npos);
  plecare(s);
  sfarsit(h);
}

namespace {

/*
 * A guest started against a listener of the test's, which greets it as a
 * host of the framed form would: its token (32 a's), the seat's time
 * `loc_s`, and player 1's X and move 5. The connection, once the guest
 * asks player 2 for a move; -1 otherwise.
 */
int oaspete_la_joc(int l, int port, int loc_s, Proces &o) {
  o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  const int c = primire_in(l);
  if (c < 0) {
    return -1;
  }
  trimite(c, "XSIO 2\nJ " + std::string(32, 'a') + "\nT " + std::to_string(loc_s) + "\nLx\nL5\n");
  return asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA=") ? c : -1;
}

} // namespace

// The guest reaches the host through a forward on its own computer (an
// SSH tunnel's local port) that goes down in a break: its tries back are
// refused by this computer's own address, which says nothing of the host's
// game. The guest goes on trying while the seat is kept, says it is still
// trying, and comes back once the forward is up again.
TEST(ReteaRevenireOaspete, AReturnThroughAForwardThatIsDownTriesOnUntilItIsUp) {
  int port = 0;
  int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o;
  const int c = oaspete_la_joc(l, port, 120, o);
  ASSERT_GE(c, 0) << citire(o.iesire_cale);
  close(l);
  resetare(c);
  EXPECT_TRUE(asteptare_erori(o, "legatura s-a intrerupt; reincerc 120 s")) << citire(o.erori_cale);
  // Refused again and again for a few seconds: still there, still trying.
  EXPECT_FALSE(asteptare_oprire(o, 5)) << citire(o.erori_cale);
  EXPECT_EQ(citire(o.erori_cale).find("refuza conexiunea"), std::string::npos)
      << citire(o.erori_cale);
  l = ascultator_la(port);
  ASSERT_GE(l, 0) << "the port could not be listened on again";
  const int c2 = primire_in(l);
  ASSERT_GE(c2, 0) << "the guest did not come back through the forward";
  EXPECT_EQ(primeste(c2, "\n"), "XSIO 2 " + std::string(32, 'a') + " 2\n");
  trimite(c2, "XSIO 2\nC 0\n");
  EXPECT_TRUE(asteptare_erori(o, "celalalt calculator s-a intors; jocul continua"))
      << citire(o.erori_cale);
  plecare(c2);
  close(l);
  EXPECT_TRUE(asteptare_erori(o, "celalalt jucator a iesit din joc")) << citire(o.erori_cale);
  close(o.intrare_fd);
  o.intrare_fd = -1;
  sfarsit(o);
}

// The guest is stopped (Ctrl-Z) longer than the host keeps the seat (1 s
// here, after the 11 s of silence that make a break): the host has given
// the game up meanwhile. The guest, let go on, ends at once saying so; it
// neither counts down the seat's time nor tries to connect again.
TEST(ReteaRevenireOaspete, ABreakOlderThanTheSeatsTimeEndsTheGameAtOnce) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o;
  const int c = oaspete_la_joc(l, port, 1, o);
  ASSERT_GE(c, 0) << citire(o.iesire_cale);
  ASSERT_EQ(kill(o.pid, SIGSTOP), 0);
  // Stopped, it hears nothing for the silence's 11 s and the seat's 1 s.
  const auto oprit = std::chrono::steady_clock::now();
  pana_la_termen(
      [&] { return std::chrono::steady_clock::now() - oprit > std::chrono::seconds(13); },
      std::chrono::seconds(14));
  ASSERT_EQ(kill(o.pid, SIGCONT), 0);
  EXPECT_TRUE(asteptare_oprire(o, 5)) << citire(o.erori_cale);
  const Rezultat r = sfarsit(o);
  close(c);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.erori.find("xsio: legatura a lipsit mai mult decat se tine locul; jocul s-a "
                         "incheiat\n"),
            std::string::npos)
      << r.erori;
  EXPECT_EQ(r.erori.find("reincerc"), std::string::npos) << r.erori;
  pollfd p{l, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0) << "it tried to connect again";
  close(l);
}

// The host is stopped (Ctrl-Z) for 23 s in a game with a guest of this
// build: the guest finds it silent after 11 s and tries to come back,
// giving up a try the host does not answer within 10 s. Let go on, the
// host finds those tries in its queue: the ones its guest gave up are
// dropped without a word, never told as strangers; the live one takes
// the seat back, and the host says the guest is back. The game goes on.
TEST(ReteaRevenire, AHostStoppedAWhileTakesItsGuestBackAndCallsNoneOfItsTriesAStranger) {
  const int port = port_liber();
  Proces h = lansare("", {"--gazda=127.0.0.1:" + std::to_string(port)});
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2"));
  Proces o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), cod_gazda(h)});
  ASSERT_TRUE(asteptare_erori(h, "s-a conectat"));
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  ASSERT_TRUE(asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA=")) << citire(o.iesire_cale);
  ASSERT_EQ(kill(h.pid, SIGSTOP), 0);
  EXPECT_TRUE(asteptare_erori(o, "celalalt calculator nu raspunde", 15)) << citire(o.erori_cale);
  const auto oprit = std::chrono::steady_clock::now();
  // The guest's first try goes unanswered for its 10 s, and the next starts.
  pana_la_termen(
      [&] { return std::chrono::steady_clock::now() - oprit > std::chrono::seconds(12); },
      std::chrono::seconds(13));
  ASSERT_EQ(kill(h.pid, SIGCONT), 0);
  EXPECT_TRUE(asteptare_erori(h, "xsio: celalalt calculator s-a intors; jocul continua"))
      << citire(h.erori_cale);
  EXPECT_TRUE(asteptare_erori(o, "xsio: celalalt calculator s-a intors; jocul continua"))
      << citire(o.erori_cale);
  ASSERT_EQ(write(o.intrare_fd, "1\n", 2), 2);
  EXPECT_TRUE(asteptare_iesire(h, "JUCATOR 2 INTRODU POZITIA=1\n")) << citire(h.iesire_cale);
  close(h.intrare_fd); // player 1 leaves: both end
  h.intrare_fd = -1;
  const Rezultat r = sfarsit(h);
  close(o.intrare_fd);
  o.intrare_fd = -1;
  sfarsit(o);
  EXPECT_EQ(r.erori.find("conexiune"), std::string::npos) << r.erori;
}

// Someone who read the token off the network greets with it while the
// guest is connected and answering (its signs of life keep coming): the
// host holds the greeting 2 s, sees its guest answer, and turns the
// stranger away, telling its player. The game goes on with its own
// player 2.
TEST(ReteaRevenire, ATokenReadOffTheNetworkNeverTakesTheSeatFromAGuestThatAnswers) {
  const int port = port_liber();
  Proces h;
  const int s = gazda_si_oaspete(port, h);
  ASSERT_GE(s, 0);
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  const std::string jeton = jeton_din(primeste(s, "L5\n"));
  ASSERT_EQ(jeton.size(), 32U);
  const int strain = conectare(port);
  ASSERT_GE(strain, 0);
  trimite(strain, "XSIO 2 " + jeton + " 2\n");
  std::string raspuns;
  pana_la_termen([&] { return raspuns.find("R\n") != std::string::npos; }, std::chrono::seconds(10),
                 [&] {
                   trimite(s, "C 2\n"); // the guest's sign of life
                   return pas_primire(strain, raspuns, 300);
                 });
  EXPECT_EQ(raspuns, "XSIO 2\nR\n") << "the stranger took the seat";
  close(strain);
  EXPECT_TRUE(asteptare_erori(h, "locul jucatorului 2 este ocupat")) << citire(h.erori_cale);
  trimite(s, "L1\n");
  EXPECT_TRUE(asteptare_iesire(h, "JUCATOR 2 INTRODU POZITIA=1\n")) << citire(h.iesire_cale);
  plecare(s);
  EXPECT_TRUE(asteptare_oprire(h));
  const Rezultat r = sfarsit(h);
  EXPECT_EQ(r.erori.find("s-a intors"), std::string::npos) << r.erori;
}
