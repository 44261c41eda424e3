// A game at two computers, over loopback only (127.0.0.1 and ::1): a host
// and a guest process through pipes, each writing exactly its golden bytes;
// then peers of the test's own that do not play by the rules.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "numar.h"
#include "partener.h"
#include "port_liber.h"
#include "rulare.h"

namespace {

const std::string sesiuni = std::string(XSIO_SESSIONS) + "/../retea/";

// The plain forms, which the test's own peers speak; and a code for a
// guest that never reaches a game of xsio.
const std::string FARA_COD = "--fara-cod";
const std::string UN_COD = "--cod=1-alun-alun";

std::string gazda(int port, const std::string &adresa = "127.0.0.1") {
  return "--gazda=" + adresa + ":" + std::to_string(port);
}

/* Starts a host on `port` and waits until it listens. */
Proces gazduire(const std::string &intrare, int port, const std::string &adresa = "127.0.0.1",
                bool simplu = false) {
  Proces h = lansare(intrare,
                     simplu ? std::vector<std::string>{gazda(port, adresa), FARA_COD}
                            : std::vector<std::string>{gazda(port, adresa)},
                     Iesire::fisier, nativ("gazda"));
  EXPECT_TRUE(asteptare_erori(h, "astept jucatorul 2")) << "the host never listened";
  return h;
}

struct Sesiune {
  const char *nume;
  int status_gazda, status_oaspete;
};

void PrintTo(const Sesiune &k, std::ostream *os) {
  *os << k.nume;
}

class Retea : public ::testing::TestWithParam<Sesiune> {};

TEST_P(Retea, EachSideWritesExactlyItsBytesAndStatus) {
  const Sesiune &k = GetParam();
  const std::string baza = sesiuni + k.nume;
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port);
  Proces o =
      lansare(baza + ".oaspete.in", {"--conectare=127.0.0.1:" + std::to_string(port), cod_gazda(h)},
              Iesire::fisier, nativ("oaspete"));
  const Rezultat ro = sfarsit(o);
  const Rezultat rh = sfarsit(h);
  EXPECT_EQ(rh.status, k.status_gazda) << rh.erori;
  EXPECT_EQ(ro.status, k.status_oaspete) << ro.erori;
  EXPECT_EQ(rh.iesire, citire(baza + ".gazda.out"));
  EXPECT_EQ(ro.iesire, citire(baza + ".oaspete.out"));
  EXPECT_NE(rh.erori.find("xsio: jucatorul 2 s-a conectat de la 127.0.0.1 port "),
            std::string::npos)
      << rh.erori;
  EXPECT_NE(ro.erori.find("xsio: conectat la 127.0.0.1 port " + std::to_string(port) + "\n"),
            std::string::npos)
      << ro.erori;
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, Retea,
    ::testing::Values(Sesiune{"castiga_jucatorul_1", 0, 0}, Sesiune{"castiga_jucatorul_2", 0, 0},
                      Sesiune{"egalitate", 0, 0}, Sesiune{"reluare", 0, 0},
                      Sesiune{"refuzuri", 0, 0}, Sesiune{"sfarsit_oaspete_la_mutare", 1, 1},
                      Sesiune{"sfarsit_gazda_la_mutare", 1, 1},
                      Sesiune{"sfarsit_la_reluare", 0, 0}),
    [](const ::testing::TestParamInfo<Sesiune> &i) { return std::string(i.param.nume); });

/*
 * A proper guest joins host h (at `adresa`) and the session `baza` is played through:
 * both sides write exactly its bytes and end with status 0. The host's
 * result, for what it said. The guest gives `cod` (an option: the code,
 * or FARA_COD), by default the code the host showed first.
 */
Rezultat joc_cu_oaspete(Proces &h, int port, const std::string &baza,
                        const std::string &adresa = "127.0.0.1", const std::string &cod = "") {
  Proces o = lansare(baza + ".oaspete.in", {"--conectare=" + adresa + ":" + std::to_string(port),
                                            cod.empty() ? cod_gazda(h) : cod});
  const Rezultat ro = sfarsit(o);
  const Rezultat rh = sfarsit(h);
  EXPECT_EQ(ro.status, 0) << ro.erori;
  EXPECT_EQ(rh.status, 0) << rh.erori;
  EXPECT_EQ(ro.iesire, citire(baza + ".oaspete.out"));
  EXPECT_EQ(rh.iesire, citire(baza + ".gazda.out"));
  return rh;
}

TEST(ReteaIPv6, TheGuestJoinsOverIPv6InBrackets) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port, "[::1]");
  joc_cu_oaspete(h, port, baza, "[::1]");
}

// The guest leaves (stopped by its player) while the host waits for its
// own player's move: the host says so at once, never takes it for a break
// however much the guest had not read, and ends then (status 1), its
// player's input still open: nothing more can be played.
TEST(ReteaPlecare, TheOtherSideLeavingEndsTheGameAtOnce) {
  const int port = port_liber();
  Proces h = lansare("", {gazda(port)}, Iesire::fisier, nativ("gazda"));
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2"));
  Proces o = lansare(fisier_temporar("pleaca", "1\n"),
                     {"--conectare=127.0.0.1:" + std::to_string(port), cod_gazda(h)},
                     Iesire::fisier, nativ("oaspete"));
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  // The host shows player 2's move, then waits at player 1's prompt.
  ASSERT_TRUE(asteptare_iesire(h, "JUCATOR 1 INTRODU POZITIA=", 2)) << citire(h.iesire_cale);
  kill(o.pid, SIGTERM); // its player stops it
  sfarsit(o);
  EXPECT_TRUE(asteptare_oprire(h)) << "still asks for its player's move";
  const Rezultat r = sfarsit(h);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erori.substr(r.erori.rfind("xsio:")), "xsio: celalalt jucator a iesit din joc\n")
      << r.erori;
  const std::string ultimul = "JUCATOR 1 INTRODU POZITIA=";
  EXPECT_EQ(r.iesire.substr(r.iesire.size() - ultimul.size()), ultimul) << r.iesire;
}

// A host whose player's input ended at once greets and closes its side
// straight after: the guest has reached a game, and ends as a player whose
// partner left (status 1), not as one that never reached a game (3),
// however soon the close follows the greeting.
TEST(ReteaPlecare, AHostThatLeavesRightAfterItsGreetingIsAGameThatEnded) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), FARA_COD});
  const int c = accept(l, nullptr, nullptr);
  ASSERT_GE(c, 0);
  EXPECT_EQ(primeste(c, "XSIO 2\n"), "XSIO 2\n");
  // The greeting and the close arrive together, before the guest reads.
  trimite(c, "XSIO 1\n");
  shutdown(c, SHUT_WR);
  const Rezultat r = sfarsit(o);
  close(c);
  close(l);
  const std::string unde = "127.0.0.1 port " + std::to_string(port);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erori, "xsio: ma conectez la " + unde +
                         "\nxsio: fara cod: oricine din retea poate citi si prelua acest joc"
                         "\nxsio: conectat la " +
                         unde + "\nxsio: celalalt jucator a iesit din joc\n");
  EXPECT_NE(r.iesire.find("W  E  L  C  O  M  E"), std::string::npos) << r.iesire;
}

// ---- Peers of the test's own -------------------------------------------------------

namespace {

/*
 * What comes on s for three seconds, three times the sign of life's
 * period, unless a count line ("C ...") comes first: a plain peer must
 * never be sent one.
 */
std::string fara_numar(int s) {
  std::string primit;
  pana_la_termen(
      [&] { return primit.find("\nC ") != std::string::npos || primit.rfind("C ", 0) == 0; },
      std::chrono::seconds(3), [&] { return pas_primire(s, primit); });
  return primit;
}

} // namespace

// A plain client (greeting "XSIO 1", as nc or an older build does) gets
// the host's player's lines and nothing else: a count line would be an
// entry to it, and the two screens would play different games.
TEST(ReteaSimpla, APlainGuestGetsNoCountLines) {
  const int port = port_liber();
  Proces h = lansare("", {"--gazda=127.0.0.1:" + std::to_string(port), FARA_COD});
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2"));
  const int s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 1\n");
  ASSERT_EQ(write(h.intrare_fd, "x\n5\n", 4), 4);
  const std::string primit = primeste(s, "x\n5\n");
  EXPECT_EQ(primit, "XSIO 2\nx\n5\n");
  EXPECT_EQ(fara_numar(s), "");
  // Lines after a while without any: still only the player's.
  trimite(s, "1\n");
  ASSERT_TRUE(asteptare_iesire(h, "JUCATOR 1 INTRODU POZITIA=", 2)) << citire(h.iesire_cale);
  ASSERT_EQ(write(h.intrare_fd, "3\n", 2), 2);
  EXPECT_EQ(primeste(s, "3\n"), "3\n");
  plecare(s);
  sfarsit(h);
}

// The same, the game as the guest of a plain host.
TEST(ReteaSimpla, APlainHostGetsNoCountLines) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), FARA_COD});
  const int c = accept(l, nullptr, nullptr);
  ASSERT_GE(c, 0);
  EXPECT_EQ(primeste(c, "XSIO 2\n"), "XSIO 2\n");
  trimite(c, "XSIO 1\nx\n5\n");
  ASSERT_TRUE(asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA=")) << citire(o.iesire_cale);
  EXPECT_EQ(fara_numar(c), "");
  // Lines after a while without any: still only the player's.
  ASSERT_EQ(write(o.intrare_fd, "1\n", 2), 2);
  EXPECT_EQ(primeste(c, "1\n"), "1\n");
  trimite(c, "3\n");
  ASSERT_TRUE(asteptare_iesire(o, "JUCATOR 2 INTRODU POZITIA=", 2)) << citire(o.iesire_cale);
  ASSERT_EQ(write(o.intrare_fd, "2\n", 2), 2);
  EXPECT_EQ(primeste(c, "2\n"), "2\n");
  plecare(c);
  close(l);
  sfarsit(o);
}

// The host turns a peer away that does not greet as this game does, then
// plays with a proper guest; silence is turned away after 10 seconds.
class Salut : public ::testing::TestWithParam<const char *> {};

TEST_P(Salut, TheHostTurnsAWrongGreetingAwayAndKeepsWaiting) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port, "127.0.0.1", true);
  const int rau = conectare(port);
  ASSERT_GE(rau, 0);
  EXPECT_EQ(primeste(rau, "\n"), "XSIO 2\n");
  trimite(rau, GetParam());
  // A wrong greeting is turned away at once; silence, or a greeting
  // without its line end, after 10 s, told as a peer that does not answer.
  const bool tacut = std::string(GetParam()).find('\n') == std::string::npos;
  ASSERT_TRUE(asteptare_erori(h, tacut ? ": nu raspunde; astept" : "conexiune respinsa", 20))
      << citire(h.erori_cale);
  EXPECT_EQ(primeste(rau), "") << "the connection is closed";
  close(rau);
  Proces o =
      lansare(baza + ".oaspete.in", {"--conectare=127.0.0.1:" + std::to_string(port), FARA_COD});
  const Rezultat ro = sfarsit(o);
  const Rezultat rh = sfarsit(h);
  EXPECT_EQ(rh.status, 0);
  EXPECT_EQ(rh.iesire, citire(baza + ".gazda.out"));
  EXPECT_EQ(ro.iesire, citire(baza + ".oaspete.out"));
}

INSTANTIATE_TEST_SUITE_P(Greetings, Salut,
                         ::testing::Values("XSIO 3\n", "xsio 1\n", "XSIO 1 \n", "XSIO 1\r\n",
                                           "SSH-2.0-OpenSSH\r\n", "GET / HTTP/1.0\r\n\r\n",
                                           "XSIO 1", ""));

// Connections that never greet (a port scanner, a browser at the wrong
// port) are heard out beside a proper guest, which joins at once: well
// before its own 10 seconds of patience run out. The silent ones are closed
// when the game starts, without a word.
TEST(ReteaSalut, SilentConnectionsNeverHoldUpAProperGuest) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port, "127.0.0.1", true);
  int tacute[2];
  for (int &t : tacute) {
    t = conectare(port);
    ASSERT_GE(t, 0);
    EXPECT_EQ(primeste(t, "\n"), "XSIO 2\n");
  }
  const Rezultat rh = joc_cu_oaspete(h, port, baza, "127.0.0.1", FARA_COD);
  EXPECT_EQ(rh.erori.find("respinsa"), std::string::npos) << rh.erori;
  for (const int t : tacute) {
    EXPECT_EQ(primeste(t), "") << "closed by the host";
    close(t);
  }
}

// A guest that greeted and then left before the host took it (the host
// stopped meanwhile) is never the game's player 2: the host says so and
// keeps waiting for a guest that is there.
TEST(ReteaSalut, AGuestThatLeftBeforeTheGameIsNeverTaken) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port, "127.0.0.1", true);
  ASSERT_EQ(kill(h.pid, SIGSTOP), 0);
  const int plecat = conectare(port); // the system takes it while the host is stopped
  ASSERT_GE(plecat, 0);
  trimite(plecat, "XSIO 1\n");
  close(plecat);
  ASSERT_EQ(kill(h.pid, SIGCONT), 0);
  EXPECT_TRUE(asteptare_erori(h, "inchisa inainte de joc; astept")) << citire(h.erori_cale);
  joc_cu_oaspete(h, port, baza, "127.0.0.1", FARA_COD);
}

/*
 * A fake guest of host h: greets, takes the host's greeting (and whatever
 * player 1 has sent after it), and waits until the host has taken it.
 */
int oaspete_fals(const Proces &h, int port) {
  const int s = conectare(port);
  if (s >= 0) {
    trimite(s, "XSIO 1\n");
    EXPECT_EQ(primeste(s, "\n").rfind("XSIO 2\n", 0), 0U);
    EXPECT_TRUE(asteptare_erori(h, "s-a conectat"));
  }
  return s;
}

/* Whether the host has closed s: its end comes within 10 s. */
bool inchisa(int s) {
  char b = 0;
  bool gata = false;
  pana_la_termen([&] {
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      gata = recv(s, &b, 1, MSG_DONTWAIT) <= 0;
    }
    return gata;
  });
  return gata;
}

/* Whether s is still open now: nothing, not even its end, has come. */
bool deschisa(int s) {
  pollfd p{s, POLLIN, 0};
  return poll(&p, 1, 0) == 0;
}

// Eight connections wait for their greetings at once; a ninth makes the
// oldest give way, so the newest, which may be the player, is heard out.
TEST(ReteaSalut, ANinthWaitingConnectionMakesTheOldestGiveWay) {
  const int port = port_liber();
  Proces h = gazduire("", port, "127.0.0.1", true);
  std::vector<int> tacute;
  for (int i = 0; i < 9; i++) {
    tacute.push_back(conectare(port));
    ASSERT_GE(tacute.back(), 0);
    EXPECT_EQ(primeste(tacute.back(), "\n"), "XSIO 2\n") << "connection " << i;
  }
  EXPECT_TRUE(inchisa(tacute[0])) << "the oldest was not dropped";
  for (int i = 1; i < 9; i++) {
    EXPECT_TRUE(deschisa(tacute[i])) << "connection " << i << " was closed";
  }
  kill(h.pid, SIGTERM);
  sfarsit(h);
  for (const int t : tacute) {
    close(t);
  }
}

// Each silent connection has its own 10 seconds: the first, with a second
// one come 5 seconds after it, is turned away at its own time, not when
// the last one's is up, and the second is still heard out then.
TEST(ReteaSalut, ASilentConnectionIsTurnedAwayAtItsOwnTime) {
  const int port = port_liber();
  Proces h = gazduire("", port, "127.0.0.1", true);
  const int prima = conectare(port);
  ASSERT_GE(prima, 0);
  EXPECT_EQ(primeste(prima, "\n"), "XSIO 2\n");
  const auto t0 = std::chrono::steady_clock::now();            // taken by now: its time runs
  std::this_thread::sleep_until(t0 + std::chrono::seconds(5)); // the second comes later
  const int a_doua = conectare(port);
  ASSERT_GE(a_doua, 0);
  EXPECT_EQ(primeste(a_doua, "\n"), "XSIO 2\n");
  bool inchisa_prima = false;
  auto cand = t0;
  while (!inchisa_prima &&
         std::chrono::steady_clock::now() < t0 + std::chrono::milliseconds(12500)) {
    pollfd p{prima, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      char b = 0;
      inchisa_prima = recv(prima, &b, 1, MSG_DONTWAIT) <= 0;
      cand = std::chrono::steady_clock::now();
    }
  }
  EXPECT_TRUE(inchisa_prima) << "not turned away within its own 10 seconds";
  EXPECT_GE(cand - t0, std::chrono::seconds(9)) << "turned away early";
  EXPECT_TRUE(deschisa(a_doua)) << "the second went with it";
  // Silence is told as silence, not as a wrong greeting (the line follows
  // the close).
  EXPECT_TRUE(asteptare_erori(h, ": nu raspunde; astept")) << citire(h.erori_cale);
  kill(h.pid, SIGTERM);
  const Rezultat r = sfarsit(h);
  EXPECT_EQ(r.erori.find("nu este un joc xsio"), std::string::npos) << r.erori;
  close(prima);
  close(a_doua);
}

// Once player 2 is taken, the connections still waiting are closed at
// once, while the game goes on: not only when the host ends.
TEST(ReteaSalut, TheOtherWaitingConnectionsAreClosedAsTheGameStarts) {
  const int port = port_liber();
  Proces h = gazduire("", port, "127.0.0.1", true);
  const int tacuta = conectare(port);
  ASSERT_GE(tacuta, 0);
  EXPECT_EQ(primeste(tacuta, "\n"), "XSIO 2\n");
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  EXPECT_TRUE(inchisa(tacuta)) << "still open once the game started";
  EXPECT_EQ(waitpid(h.pid, nullptr, WNOHANG), 0) << "the host ended meanwhile";
  close(s);
  close(tacuta);
  close(h.intrare_fd);
  h.intrare_fd = -1;
  sfarsit(h);
}

TEST(ReteaOstila, ALineOver1024BytesIsAProtocolError) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("lunga", "x\n5\n"), port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  trimite(s, std::string(1025, '7') + "\n");
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.erori.find("eroare de protocol"), std::string::npos) << r.erori;
}

// Past 1,024 bytes without a line end it is an error at once: the game
// does not wait for the rest of a line it will refuse anyway.
TEST(ReteaOstila, ALineOver1024BytesIsAProtocolErrorBeforeItEnds) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("lunga", "x\n5\n"), port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  trimite(s, std::string(1025, '7'));
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.erori.find("eroare de protocol"), std::string::npos) << r.erori;
}

TEST(ReteaOstila, ALineOf1024BytesIsAnEntry) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("limita", "x\n5\n"), port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  trimite(s, std::string(1023, '0') + "1\n");
  shutdown(s, SHUT_WR);
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_EQ(r.status, 1); // player 1's input ends at the next prompt
  EXPECT_NE(r.iesire.find("JUCATOR 2 INTRODU POZITIA=" + std::string(1023, '0') + "1\n"),
            std::string::npos);
  EXPECT_NE(r.iesire.find(" O | 2 | 3"), std::string::npos) << "0...01 is the cell 1";
}

TEST(ReteaOstila, RandomBytesNeverReachTheOutputUnescaped) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("aleator", "x\n5\n"), port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  std::mt19937 gen(20261215);
  std::string gunoi;
  std::size_t intrari = 1; // the last line's
  for (int linie = 0; linie < 200; linie++) {
    const std::size_t n = gen() % 60;
    intrari += n > 0 ? 1 : 0;
    for (std::size_t i = 0; i < n; i++) {
      char ch = static_cast<char>(gen() % 256);
      if (std::strchr(" \t\n\v\f\r0123456789", ch) != nullptr) {
        ch = '\x1b'; // one entry a line, and never a valid move
      }
      gunoi += ch;
    }
    gunoi += '\n';
  }
  trimite(s, gunoi + "\x1b[2J\x1b]0;x\x07\x9b"
                     "31m\n");
  shutdown(s, SHUT_WR);
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(numar(r.iesire, "ACEASTA CASUTA NU EXISTA!\n"), intrari);
  // Valid UTF-8, and no control character but the line end: nothing the
  // other side sends can act on the terminal.
  for (std::size_t i = 0; i < r.iesire.size();) {
    const auto b = static_cast<unsigned char>(r.iesire[i]);
    const std::size_t len = b < 0x80                ? 1
                            : b >= 0xc2 && b < 0xe0 ? 2
                            : b >= 0xe0 && b < 0xf0 ? 3
                            : b >= 0xf0 && b < 0xf5 ? 4
                                                    : 0;
    ASSERT_GT(len, 0U) << "byte " << static_cast<int>(b) << " at " << i;
    ASSERT_LE(i + len, r.iesire.size());
    unsigned long cod = len == 1 ? b : b & (0x7f >> len);
    for (std::size_t k = 1; k < len; k++) {
      const auto c = static_cast<unsigned char>(r.iesire[i + k]);
      ASSERT_EQ(c & 0xc0, 0x80) << "byte " << static_cast<int>(c) << " at " << i + k;
      cod = cod << 6 | (c & 0x3f);
    }
    ASSERT_TRUE(cod == '\n' || (cod >= 0x20 && cod != 0x7f && (cod < 0x80 || cod >= 0xa0)))
        << "character " << cod << " at " << i;
    i += len;
  }
  EXPECT_NE(r.iesire.find("^[[2J^[]0;x^G?31m\n"), std::string::npos);
}

// The other player's entry shows in one look on either console, whatever
// the character types of the two sides: printable ASCII as itself, a
// control character as ^X, every other byte as ?.
TEST(ReteaOstila, TheOtherPlayersEntryShowsInOneLookOnEitherConsole) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("utf8", "x\n5\n"), port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  trimite(s, "\xc4\x83\xe4\xb8\xad\x01\t\xff\xcc\x81\n");
  shutdown(s, SHUT_WR);
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_NE(r.iesire.find("JUCATOR 2 INTRODU POZITIA=?????^A^I???\n"), std::string::npos)
      << r.iesire;
}

TEST(ReteaOstila, AConnectionClosedMidLineEndsWithThatLine) {
  const int port = port_liber();
  Proces h = gazduire(fisier_temporar("taiat", "x\n5\n3\n"), port, "127.0.0.1", true);
  const int s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 1\n");
  // The host's symbol and move are read before closing: a socket closed with
  // unread data resets the connection, which the host rightly tells as lost.
  EXPECT_EQ(primeste(s, "5\n"), "XSIO 2\nx\n5\n");
  trimite(s, "1");
  close(s);
  const Rezultat r = sfarsit(h);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.iesire.find("JUCATOR 2 INTRODU POZITIA=1\n"), std::string::npos);
  EXPECT_NE(r.iesire.find(" O | 2 | X"), std::string::npos) << r.iesire;
  EXPECT_NE(r.erori.find("celalalt jucator a iesit din joc"), std::string::npos) << r.erori;
}

TEST(ReteaOstila, ASecondConnectionDuringAGameChangesNothing) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port, "127.0.0.1", true);
  const int s = oaspete_fals(h, port);
  ASSERT_GE(s, 0);
  const int al_doilea = conectare(port);
  EXPECT_LT(al_doilea, 0) << "the host listens no more";
  if (al_doilea >= 0) {
    close(al_doilea);
  }
  trimite(s, "1\n2\n");
  shutdown(s, SHUT_WR);
  const Rezultat r = sfarsit(h);
  close(s);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.iesire, citire(baza + ".gazda.out"));
}

TEST(ReteaOstila, JoiningWhereNothingListensEndsWithStatusThree) {
  const int port = port_liber();
  const Rezultat r = rulare(fisier_temporar("nimeni", "1\n"), Iesire::fisier,
                            {"--conectare=127.0.0.1:" + std::to_string(port), UN_COD});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(r.erori, "xsio: ma conectez la 127.0.0.1 port " + std::to_string(port) +
                         "\nxsio: nu ma pot conecta la 127.0.0.1 port " + std::to_string(port) +
                         "\n");
}

// A host that does not answer at all (its packets lost: here a listener
// whose queue is full, so the system drops what comes): the guest says
// every 2 s that it is still trying, and gives up within 10 s, saying so.
TEST(ReteaOstila, JoiningAHostThatDoesNotAnswerGivesUpWithin10Seconds) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  ASSERT_EQ(listen(l, 0), 0);
  // The queue takes one connection; those after it go unanswered.
  std::vector<int> pline;
  for (int i = 0; i < 4; i++) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    pline.push_back(s);
  }
  const auto inceput = std::chrono::steady_clock::now();
  const Rezultat r = rulare(fisier_temporar("fara_raspuns", "1\n"), Iesire::fisier,
                            {"--conectare=127.0.0.1:" + std::to_string(port), UN_COD});
  const auto durata = std::chrono::steady_clock::now() - inceput;
  for (const int s : pline) {
    close(s);
  }
  close(l);
  const std::string unde = "127.0.0.1 port " + std::to_string(port);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(r.erori, "xsio: ma conectez la " + unde + "\nxsio: " + unde +
                         " nu raspunde inca; mai incerc 8 s\nxsio: " + unde +
                         " nu raspunde inca; mai incerc 6 s\nxsio: " + unde +
                         " nu raspunde inca; mai incerc 4 s\nxsio: " + unde +
                         " nu raspunde inca; mai incerc 2 s\nxsio: nu ma pot conecta la " + unde +
                         ": nu raspunde\n");
  EXPECT_LT(durata, std::chrono::seconds(12));
}

TEST(ReteaOstila, AServerThatIsNotThisGameEndsTheGuestWithStatusThree) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o = lansare(fisier_temporar("server", "1\n"),
                     {"--conectare=127.0.0.1:" + std::to_string(port), UN_COD});
  const int c = accept(l, nullptr, nullptr);
  ASSERT_GE(c, 0);
  trimite(c, "SSH-2.0-OpenSSH_9.2\r\n");
  const Rezultat r = sfarsit(o);
  close(c);
  close(l);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(r.erori, "xsio: ma conectez la 127.0.0.1 port " + std::to_string(port) +
                         "\nxsio: 127.0.0.1 port " + std::to_string(port) +
                         " nu raspunde ca un joc xsio\n");
}

// A host that takes the connection and says nothing for the greeting's
// ten seconds does not answer: that is what the guest says (status 3), not
// that it is some other program.
TEST(ReteaOstila, AHostThatSaysNothingIsToldAsNotAnswering) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Proces o = lansare(fisier_temporar("tacut", "1\n"),
                     {"--conectare=127.0.0.1:" + std::to_string(port), UN_COD});
  const int c = accept(l, nullptr, nullptr);
  ASSERT_GE(c, 0);
  const Rezultat r = sfarsit(o);
  close(c);
  close(l);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(r.erori, "xsio: ma conectez la 127.0.0.1 port " + std::to_string(port) +
                         "\nxsio: 127.0.0.1 port " + std::to_string(port) + " nu raspunde\n");
}

TEST(ReteaOstila, AHostThatCannotListenEndsWithStatusThree) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  const Rezultat r = rulare(fisier_temporar("ocupat", "x\n"), Iesire::fisier, {gazda(port)});
  close(l);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(numar(r.erori, "\n"), 1U) << r.erori;
}

// ---- The game's code ----------------------------------------------------------

/* A guest with `cod` joining the host on port: its result, its input empty. */
Rezultat oaspete_cu(int port, const std::string &cod) {
  return rulare(fisier_temporar("oaspete", ""), Iesire::fisier,
                {"--conectare=127.0.0.1:" + std::to_string(port), cod});
}

// A wrong code is told at both sides, the guest ending with its own
// status; after five the host makes a new code and shows it, the old one
// is worth nothing, and the new one plays the game.
TEST(ReteaCod, FiveWrongCodesMakeANewOneAndTheOldIsWorthNothing) {
  const std::string baza = sesiuni + "castiga_jucatorul_1";
  const int port = port_liber();
  Proces h = gazduire(baza + ".gazda.in", port);
  const std::string vechi = cod_gazda(h);
  ASSERT_FALSE(vechi.empty());
  const std::string unde = "127.0.0.1 port " + std::to_string(port);
  for (int i = 1; i <= 5; i++) {
    const Rezultat r = oaspete_cu(port, i == 5 ? "--cod=2-cer-nor" : "--cod=1-alun-alun");
    EXPECT_EQ(r.status, 5) << r.erori;
    EXPECT_EQ(r.iesire, "") << "a window was opened";
    EXPECT_EQ(r.erori,
              "xsio: ma conectez la " + unde + "\nxsio: " + unde + ": codul este gresit\n");
    // The host has said so before the guest ends: its line is there.
    EXPECT_EQ(numar(citire(h.erori_cale), ": cod gresit; astept\n"), static_cast<std::size_t>(i));
  }
  ASSERT_TRUE(asteptare_erori(h, "xsio: 5 incercari cu un cod gresit; codul nou al jocului: "))
      << citire(h.erori_cale);
  const std::string erori = citire(h.erori_cale);
  EXPECT_EQ(numar(erori, ": cod gresit; astept\n"), 5U) << erori;
  const std::string semn = "codul nou al jocului: ";
  const std::size_t la = erori.find(semn) + semn.size();
  const std::string nou = "--cod=" + erori.substr(la, erori.find('\n', la) - la);
  EXPECT_NE(nou, vechi);
  EXPECT_EQ(oaspete_cu(port, vechi).status, 5) << "the old code still joins";
  joc_cu_oaspete(h, port, baza, "127.0.0.1", nou);
}

// The code is good until the seat is taken: a second guest with it, while
// the game has its player 2, is told so at once (status 4, no window),
// and the host counts it among the connections turned away.
TEST(ReteaCod, TheCodeTakesNoSeatOnceTheGameHasItsPlayer2) {
  const int port = port_liber();
  Proces h = lansare("", {gazda(port)});
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2"));
  const std::string cod = cod_gazda(h);
  Proces o = lansare("", {"--conectare=127.0.0.1:" + std::to_string(port), cod});
  ASSERT_TRUE(asteptare_erori(h, "s-a conectat"));
  const Rezultat doi = oaspete_cu(port, cod);
  EXPECT_EQ(doi.status, 4) << doi.erori;
  EXPECT_EQ(doi.iesire, "");
  EXPECT_NE(doi.erori.find("xsio: jocul de la 127.0.0.1 port " + std::to_string(port) +
                           " are deja jucatorul 2\n"),
            std::string::npos)
      << doi.erori;
  EXPECT_TRUE(asteptare_erori(h, ": locul jucatorului 2 este ocupat")) << citire(h.erori_cale);
  for (Proces *p : {&o, &h}) {
    close(p->intrare_fd);
    p->intrare_fd = -1;
  }
  sfarsit(o);
  sfarsit(h);
}

// A game with a code and one without do not meet: either side says so at
// once, the guest ends (status 3), the host goes on waiting. An older
// build greets as a game without a code does ("XSIO 2"), at either side;
// here a peer of the test's own greets so, as one would.
TEST(ReteaCod, AGameWithACodeAndOneWithoutAreToldAtOnce) {
  struct Caz {
    const char *nume;
    bool gazda_cu_cod; // the host is this build, with a code or not; else a peer greeting "XSIO 2"
    bool gazda_xsio;
    bool oaspete_cu_cod;
    const char *la_oaspete; // the guest's last line, after "xsio: 127.0.0.1 port P"
    const char *la_gazda;   // what the host says, when it is this build
  };
  const Caz cazuri[] = {
      {"a host without a code", false, true, true,
       ": jocul de acolo e fara cod (xsio mai vechi sau --fara-cod)",
       ": vine cu cod, jocul e fara cod; astept"},
      {"a guest without a code", true, true, false,
       ": jocul de acolo cere un cod (porneste fara --fara-cod)",
       ": vine fara cod (xsio mai vechi sau --fara-cod); astept"},
      {"an older host", false, false, true,
       ": jocul de acolo e fara cod (xsio mai vechi sau --fara-cod)", nullptr},
  };
  for (const Caz &k : cazuri) {
    int port = port_liber();
    int l = -1;
    std::optional<Proces> h;
    if (k.gazda_xsio) {
      h.emplace(gazduire("", port, "127.0.0.1", !k.gazda_cu_cod));
    } else {
      l = ascultator(port);
      ASSERT_GE(l, 0);
    }
    std::thread gazda_veche;
    if (l >= 0) {
      gazda_veche = std::thread([l] {
        const int c = accept(l, nullptr, nullptr);
        trimite(c, "XSIO 2\n");
        primeste(c, "\n");
        close(c);
      });
    }
    const auto inceput = std::chrono::steady_clock::now();
    const Rezultat r = oaspete_cu(port, k.oaspete_cu_cod ? UN_COD : FARA_COD);
    EXPECT_LT(std::chrono::steady_clock::now() - inceput, std::chrono::seconds(5)) << k.nume;
    if (gazda_veche.joinable()) {
      gazda_veche.join();
      close(l);
    }
    const std::string unde = "127.0.0.1 port " + std::to_string(port);
    EXPECT_EQ(r.status, 3) << k.nume << r.erori;
    EXPECT_EQ(r.iesire, "") << k.nume;
    EXPECT_EQ(r.erori.substr(r.erori.rfind("xsio: ")), "xsio: " + unde + k.la_oaspete + "\n")
        << k.nume;
    if (h) {
      EXPECT_TRUE(asteptare_erori(*h, k.la_gazda)) << k.nume << citire(h->erori_cale);
      EXPECT_EQ(waitpid(h->pid, nullptr, WNOHANG), 0) << k.nume << ": the host stopped waiting";
      close(h->intrare_fd);
      h->intrare_fd = -1;
      kill(h->pid, SIGTERM);
      sfarsit(*h);
    }
  }
  // An older guest's greeting at a host with a code.
  const int port = port_liber();
  Proces h = gazduire("", port);
  const int s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 2\n");
  EXPECT_EQ(primeste(s).rfind("XSIO 3\n", 0), 0U) << "the host's greeting";
  close(s);
  EXPECT_TRUE(asteptare_erori(h, ": vine fara cod (xsio mai vechi sau --fara-cod); astept"))
      << citire(h.erori_cale);
  close(h.intrare_fd);
  h.intrare_fd = -1;
  kill(h.pid, SIGTERM);
  sfarsit(h);
}

} // namespace
