// A game at two computers on a terminal, against a peer of the test's own:
// however the game ends because of the other side, the player's own screen
// says why once the window has closed; and a peer that never reads leaves
// the game responsive to the keyboard.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ecran.h"
#include "partener.h"
#include "port_liber.h"
#include "repere.h"

namespace {

// What the peer does once the game has started.
enum class Fapta {
  pleaca,     // closes the connection after reading all it was sent
  reseteaza,  // drops the connection at once (a reset)
  linie_lunga // sends a line longer than the protocol allows
};

struct Sfarsit {
  const char *nume;
  bool gazda; // the player at the terminal hosts; else it joins
  Fapta fapta;
  const char *motiv; // the reason left on the player's screen
  int status;
};

void PrintTo(const Sfarsit &k, std::ostream *os) {
  *os << k.nume;
}

void fapta(int s, Fapta f) {
  if (f == Fapta::linie_lunga) {
    trimite(s, std::string(1025, '7') + "\n");
    return;
  }
  if (f == Fapta::reseteaza) {
    const linger fara{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &fara, sizeof fara);
  }
  close(s);
}

/*
 * Whether the program sleeps waiting for room to send: in ppoll, for
 * POLLOUT on one of the descriptors it waits on (read from /proc: the call
 * and its arguments, then the descriptors from its memory).
 */
bool asteapta_loc(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream f(proc + "/syscall");
  long apel = -1;
  unsigned long adresa = 0;
  unsigned long numar = 0;
  f >> apel >> std::hex >> adresa >> numar;
  if (!f || apel != SYS_ppoll || numar == 0 || numar > 16) {
    return false;
  }
  pollfd p[16];
  const int mem = open((proc + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t n = mem >= 0 ? pread(mem, p, numar * sizeof p[0], static_cast<off_t>(adresa)) : -1;
  if (mem >= 0) {
    close(mem);
  }
  for (unsigned long i = 0; n == static_cast<ssize_t>(numar * sizeof p[0]) && i < numar; i++) {
    if ((p[i].events & POLLOUT) != 0) {
      return true;
    }
  }
  return false;
}

// The row on the user's screen that shows `text`; -1 when none does.
int rand_cu(const Ecran &e, const std::string &text) {
  for (int r = 0; r < e.rows; r++) {
    if (e.rand(r).find(text) != std::string::npos) {
      return r;
    }
  }
  return -1;
}

/*
 * A guest on a terminal, its standard error going to `erori` (a file or a
 * pipe), joined to the test's listener `ascultare`: player 1 (the test)
 * takes X and 5, and the guest waits at player 2's move prompt. The
 * test's socket, or -1.
 */
int oaspete_cu_erori(std::optional<Ecran> &pornit, int ascultare, int port,
                     const std::string &erori) {
  {
    ProgramInlocuit prin({"sh", "-c", "exec \"$0\" \"$@\" 2>" + erori, XSIO_BIN});
    pornit.emplace(24, 80, std::vector<std::string>{},
                   std::vector<std::string>{"--conectare=127.0.0.1:" + std::to_string(port),
                                            "--fara-cod"});
  }
  const int s = accept(ascultare, nullptr, nullptr);
  close(ascultare);
  if (s < 0) {
    return -1;
  }
  trimite(s, "XSIO 1\nx\n5\n");
  EXPECT_EQ(primeste(s, "\n"), "XSIO 2\n");
  if (!pornit->asteapta_prompt(prompt_mutare(2))) {
    close(s);
    return -1;
  }
  return s;
}

class ReteaMotiv : public ::testing::TestWithParam<Sfarsit> {};

TEST_P(ReteaMotiv, TheReasonIsOnThePlayersScreenAfterTheWindowCloses) {
  const Sfarsit &k = GetParam();
  int port = port_liber();
  int ascultare = -1;
  if (!k.gazda) {
    ascultare = ascultator(port);
    ASSERT_GE(ascultare, 0);
  }
  const std::string adresa = "127.0.0.1:" + std::to_string(port);
  Ecran e(24, 80, {}, {(k.gazda ? "--gazda=" : "--conectare=") + adresa, "--fara-cod"});
  int s = -1;
  if (k.gazda) {
    ASSERT_TRUE(e.pana_cand([&] {
      return e.text().find("astept jucatorul 2") != std::string::npos;
    })) << e.text();
    s = conectare(port);
  } else {
    s = accept(ascultare, nullptr, nullptr);
    close(ascultare);
  }
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 1\n");
  EXPECT_EQ(primeste(s, "\n"), "XSIO 2\n");
  if (k.gazda) {
    // Player 1 is at this terminal: its symbol and move go to the peer.
    ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
    e.scrie("x\n5\n");
    EXPECT_EQ(primeste(s, "5\n"), "x\n5\n");
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2) + anunt_asteptare(2))) << e.text();
    fapta(s, k.fapta);
  } else {
    // Player 1 is the peer; player 2's move at this terminal, then the
    // game waits for the peer's next one.
    trimite(s, "x\n5\n");
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
    fapta(s, k.fapta);
    e.scrie("1\n");
  }
  EXPECT_EQ(e.eveniment(), "iesit " + std::to_string(k.status)) << e.text();
  e.pana_la_capat();
  ecran_utilizator(e);
  const int conectat = rand_cu(e, k.gazda ? "s-a conectat de la" : "xsio: conectat la");
  const int motiv = rand_cu(e, k.motiv);
  EXPECT_GE(conectat, 0) << e.text();
  EXPECT_EQ(motiv, conectat + 1) << e.text();
  EXPECT_EQ(e.rand(motiv), k.motiv) << e.text();
  if (k.fapta == Fapta::linie_lunga) {
    close(s);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, ReteaMotiv,
    ::testing::Values(Sfarsit{"the_guest_leaves", true, Fapta::pleaca,
                              "xsio: celalalt jucator a iesit din joc", 1},
                      Sfarsit{"the_host_leaves", false, Fapta::pleaca,
                              "xsio: celalalt jucator a iesit din joc", 1},
                      Sfarsit{"the_guests_connection_is_lost", true, Fapta::reseteaza,
                              "xsio: legatura cu celalalt jucator s-a pierdut", 1},
                      Sfarsit{"the_hosts_connection_is_lost", false, Fapta::reseteaza,
                              "xsio: legatura cu celalalt jucator s-a pierdut", 1},
                      Sfarsit{"the_guest_breaks_the_protocol", true, Fapta::linie_lunga,
                              "xsio: eroare de protocol: o linie prea lunga de la celalalt jucator",
                              3},
                      Sfarsit{"the_host_breaks_the_protocol", false, Fapta::linie_lunga,
                              "xsio: eroare de protocol: o linie prea lunga de la celalalt jucator",
                              3}),
    [](const ::testing::TestParamInfo<Sfarsit> &i) { return std::string(i.param.nume); });

// The reason is said again on standard error, not on standard output: with
// the game's standard error in a file, the file ends with it and the
// user's screen, once the window has closed, does not show it.
TEST(ReteaMotivErori, TheReasonIsSaidAgainOnStandardError) {
  int port = 0;
  const int ascultare = ascultator(port);
  ASSERT_GE(ascultare, 0);
  std::string dosar = ::testing::TempDir() + "xsio_XXXXXX";
  ASSERT_NE(mkdtemp(dosar.data()), nullptr);
  const std::string erori = dosar + "/erori";
  // The folder goes when the test ends, passing or failing.
  struct Stergere {
    std::string dosar, fisier;
    ~Stergere() {
      unlink(fisier.c_str());
      rmdir(dosar.c_str());
    }
  } stergere{dosar, erori};
  std::optional<Ecran> pornit;
  const int s = oaspete_cu_erori(pornit, ascultare, port, erori);
  Ecran &e = *pornit;
  ASSERT_GE(s, 0) << e.text();
  close(s); // the host leaves
  e.scrie("1\n");
  EXPECT_EQ(e.eveniment(), "iesit 1") << e.text();
  e.pana_la_capat();
  const std::string motiv = "xsio: celalalt jucator a iesit din joc";
  std::ifstream f(erori);
  const std::string scris((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_GE(scris.size(), motiv.size() + 1) << scris;
  EXPECT_EQ(scris.substr(scris.size() - motiv.size() - 1), motiv + "\n") << scris;
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_EQ(e.text().find(motiv), std::string::npos) << "on standard output\n" << e.text();
}

// A key typed as the game ends stays out of the game's last lines: the
// reason the game ended is written while the terminal still echoes
// nothing, and the key is left for whoever reads the terminal next. The
// reason goes to a pipe that the test keeps full, so the program is held
// in that write while the key is typed.
TEST(ReteaMotivErori, AKeyTypedAsTheReasonIsWrittenIsNotEchoedBeforeIt) {
  int port = 0;
  const int ascultare = ascultator(port);
  ASSERT_GE(ascultare, 0);
  std::string dosar = ::testing::TempDir() + "xsio_XXXXXX";
  ASSERT_NE(mkdtemp(dosar.data()), nullptr);
  const std::string teava = dosar + "/erori";
  ASSERT_EQ(mkfifo(teava.c_str(), 0600), 0);
  const int citire = open(teava.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(citire, 0);
  // The pipe and its folder go when the test ends, passing or failing.
  struct Stergere {
    std::string dosar, fisier;
    int fd;
    ~Stergere() {
      close(fd);
      unlink(fisier.c_str());
      rmdir(dosar.c_str());
    }
  } stergere{dosar, teava, citire};
  std::string scris;
  auto golire = [&] {
    char buf[65536];
    for (ssize_t n; (n = read(citire, buf, sizeof buf)) > 0;) {
      scris.append(buf, static_cast<std::size_t>(n));
    }
  };
  std::optional<Ecran> pornit;
  const int s = oaspete_cu_erori(pornit, ascultare, port, teava);
  Ecran &e = *pornit;
  ASSERT_GE(s, 0) << e.text();
  golire();
  // The pipe is filled: the program's next write to it waits.
  const int plin = open(teava.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(plin, 0);
  const std::string bucata(4096, '.');
  while (write(plin, bucata.data(), bucata.size()) > 0) {
  }
  fapta(s, Fapta::reseteaza);
  ASSERT_TRUE(e.pana_cand([&] { return apel_sistem(e.program()) == SYS_write; }))
      << "the reason was never written\n"
      << e.text();
  ASSERT_TRUE(terminal_predat(e)) << e.text();
  e.scrie("1\n");
  EXPECT_EQ(e.moduri().c_lflag & ECHO, 0U) << "the terminal echoes again before the reason";
  // The pipe is read only once the key is in the terminal's input: what
  // the terminal echoes of it, it has echoed by then.
  EXPECT_TRUE(e.pana_cand([&] { return !e.tastat_preluat(); }));
  scris.clear();
  EXPECT_TRUE(e.pana_cand([&] {
    golire();
    return scris.find("s-a pierdut\n") != std::string::npos;
  })) << scris.substr(0, 200);
  close(plin);
  EXPECT_EQ(e.eveniment(), "iesit 1") << e.text();
  e.pana_la_capat();
  golire();
  const std::string motiv = "xsio: legatura cu celalalt jucator s-a pierdut\n";
  ASSERT_GE(scris.size(), motiv.size());
  EXPECT_EQ(scris.substr(scris.size() - motiv.size()), motiv);
  EXPECT_LT(rand_exact(e, "1"), 0) << "the key was echoed\n" << e.text();
  ecran_utilizator(e);
}

// A guest that greets and then never reads: the host has lines to send
// (its player's input, from a pipe kept full) and nowhere to put them. The
// game still takes Ctrl-Z, fg and a resize, and Ctrl-C ends it with the
// terminal as it was.
TEST(ReteaFaraCititor, APeerThatNeverReadsLeavesTheGameResponsive) {
  const int port = port_liber();
  int teava[2];
  ASSERT_EQ(pipe2(teava, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(teava[1], F_SETFL, O_NONBLOCK), 0);
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"}, "user@host:~$ xsio\r\n",
          IN_PRIM_PLAN, teava[0]);
  close(teava[0]);
  ASSERT_TRUE(e.pana_cand([&] { return e.text().find("astept jucatorul 2") != std::string::npos; }))
      << e.text();
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  const int mic = 1024;
  setsockopt(s, SOL_SOCKET, SO_RCVBUF, &mic, sizeof mic);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  ASSERT_EQ(connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
  trimite(s, "XSIO 1\n");
  // Player 1's symbol, then refused entries of 1,023 bytes each, as long as
  // the pipe takes them, until the game waits with lines it cannot send.
  ASSERT_EQ(write(teava[1], "x\n", 2), 2);
  const std::string linie = std::string(1023, '0') + "\n"; // the pipe takes it whole or not at all
  ASSERT_TRUE(e.pana_cand([&] {
    while (write(teava[1], linie.data(), linie.size()) > 0) {
    }
    return errno == EAGAIN && asteapta_loc(e.program());
  })) << "the game never waited for room to send";
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit") << "Ctrl-Z not taken while sending";
  ASSERT_TRUE(terminal_predat(e));
  ecran_utilizator(e);
  ASSERT_TRUE(fg_si_fereastra(e)) << e.text();
  const std::size_t inainte = e.primit.size();
  e.redimensionare(30, 100);
  EXPECT_TRUE(e.pana_cand([&] {
    return e.primit.size() > inainte && e.ecran_alternativ && e.goale_altfel(FEREASTRA).empty();
  })) << "not painted again at the new size\n"
      << e.text();
  // The peer reads again: sending goes on, until player 1's move, written
  // after every refused entry, has reached the peer, and the game waits
  // for player 2.
  std::string coada;
  bool mutare_scrisa = false;
  EXPECT_TRUE(e.pana_cand([&] {
    char buf[65536];
    for (ssize_t n; (n = recv(s, buf, sizeof buf, MSG_DONTWAIT)) > 0;) {
      coada.append(buf, static_cast<std::size_t>(n));
      if (coada.size() > 8) {
        coada.erase(0, coada.size() - 8);
      }
    }
    mutare_scrisa = mutare_scrisa || write(teava[1], "5\n", 2) == 2;
    return coada.size() >= 3 && coada.compare(coada.size() - 3, 3, "\n5\n") == 0;
  })) << "sending never went on once the peer read again";
  EXPECT_TRUE(e.asteapta_prompt(prompt_mutare(2) + anunt_asteptare(2))) << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  e.pana_la_capat();
  ecran_utilizator(e);
  close(teava[1]);
  close(s);
}

} // namespace

namespace {

/*
 * A guest of the test's own joins the host at the terminal e, on port;
 * player 1 takes X and 5, and the host waits for player 2: the guest's
 * socket s and the token the host gave it.
 */
void oaspete_cu_jeton(Ecran &e, int port, int &s, std::string &jeton) {
  ASSERT_TRUE(e.pana_cand([&] { return e.text().find("astept jucatorul 2") != std::string::npos; }))
      << e.text();
  s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 2\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n5\n");
  const std::string primit = primeste(s, "L5\n");
  const std::size_t j = primit.find("\nJ ");
  ASSERT_NE(j, std::string::npos) << primit;
  jeton = primit.substr(j + 3, 32);
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2) + anunt_asteptare(2))) << e.text();
}

} // namespace

// A break while the other computer's player is to type: the host's screen
// says it keeps the seat, and the notice after the prompt counts down the
// time left, second by second; the guest coming back with its token takes
// the seat again and the notice is as before.
TEST(ReteaCadereEcran, TheNoticeCountsDownTheSeatsTimeUntilTheGuestIsBack) {
  const int port = port_liber();
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  int s = -1;
  std::string jeton;
  ASSERT_NO_FATAL_FAILURE(oaspete_cu_jeton(e, port, s, jeton));
  fapta(s, Fapta::reseteaza);
  ASSERT_TRUE(e.pana_cand([&] { return rand_cu(e, "ii tin locul 120 s (Ctrl-C: iesire)") >= 0; }))
      << e.text();
  // The time left shows in the notice, and goes down.
  for (const char *ramas : {"inca 119 s)", "inca 117 s)"}) {
    EXPECT_TRUE(e.pana_cand([&] { // The notice whole, or short where the row has no room for it.
      return rand_cu(e, anunt + "JUCATORUL 2, la celalalt calculator: " + ramas) >= 0 ||
             rand_cu(e, anunt + "JUCATORUL 2: " + ramas) >= 0;
    })) << e.text();
  }
  const int inapoi = conectare(port);
  ASSERT_GE(inapoi, 0);
  trimite(inapoi, "XSIO 2 " + jeton + " 2\n");
  EXPECT_EQ(primeste(inapoi, "C 0\n").rfind("XSIO 2\nC 0\n", 0), 0U);
  ASSERT_TRUE(e.pana_cand([&] {
    return rand_cu(e, "celalalt calculator s-a intors; jocul continua") >= 0;
  })) << e.text();
  trimite(inapoi, "L1\n");
  EXPECT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // Player 1 leaves (the end of its input): the break and the return were
  // no reason for the game's end, and are not said again on the player's
  // screen.
  e.scrie("\x04");
  EXPECT_EQ(e.eveniment(), "iesit 1") << e.text();
  e.pana_la_capat();
  ecran_utilizator(e);
  EXPECT_LT(rand_cu(e, "s-a intors"), 0) << e.text();
  EXPECT_LT(rand_cu(e, "ii tin locul"), 0) << e.text();
  plecare(inapoi);
}

// A message about the connection while a prompt is open shows the prompt
// again below it, with what was typed of the entry: the player still sees
// whose turn it is. At player 1's own prompt, a break and a return, with
// "3" typed meanwhile; then at player 2's, a break with the notice after
// the prompt.
TEST(ReteaCadereEcran, APromptOpenShowsAgainBelowEachMessage) {
  const int port = port_liber();
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  int s = -1;
  std::string jeton;
  ASSERT_NO_FATAL_FAILURE(oaspete_cu_jeton(e, port, s, jeton));
  trimite(s, "L1\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("3");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1) + "3")) << e.text();
  // The row below the message, and the cursor on it, after the prompt and the "3".
  auto sub_mesaj = [&](const std::string &mesaj, const std::string &rand) {
    return e.pana_cand([&] {
      const int r = unde(e, mesaj).first;
      return r >= 0 && e.linistit() && e.rand(r + 1) == rand && e.rand_cursor() == r + 1;
    });
  };
  fapta(s, Fapta::reseteaza);
  EXPECT_TRUE(sub_mesaj("ii tin locul 120 s", prompt_mutare(1) + "3")) << e.text();
  const int inapoi = conectare(port);
  ASSERT_GE(inapoi, 0);
  trimite(inapoi, "XSIO 2 " + jeton + " 2\n");
  EXPECT_TRUE(sub_mesaj("s-a intors; jocul continua", prompt_mutare(1) + "3")) << e.text();
  EXPECT_EQ(e.celula(e.rand_cursor(), 0).atribut(), 0x0B) << "the prompt in its own colours";
  // The entry goes on where it was: Enter plays the 3.
  e.scrie("\n");
  EXPECT_NE(primeste(inapoi, "L3\n").find("L3\n"), std::string::npos);
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2) + anunt_asteptare(2))) << e.text();
  fapta(inapoi, Fapta::reseteaza);
  EXPECT_TRUE(e.pana_cand([&] {
    const int r = unde(e, "ii tin locul 120 s").first;
    return r >= 0 && e.rand(r + 1).rfind(prompt_mutare(2) + anunt, 0) == 0;
  })) << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  e.pana_la_capat();
  ecran_utilizator(e);
}

// A second break in one game gets the seat's whole time again, not what
// the first one left of it: its countdown starts from the top.
TEST(ReteaCadereEcran, ASecondBreakGetsTheSeatsWholeTime) {
  const int port = port_liber();
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--loc=30", "--fara-cod"});
  int s = -1;
  std::string jeton;
  ASSERT_NO_FATAL_FAILURE(oaspete_cu_jeton(e, port, s, jeton));
  auto ramas = [&](const std::string &cat) {
    return e.pana_cand([&] {
      return rand_cu(e, "JUCATORUL 2, la celalalt calculator: inca " + cat + " s)") >= 0 ||
             rand_cu(e, "JUCATORUL 2: inca " + cat + " s)") >= 0;
    });
  };
  // The first break runs a few seconds of the seat's 30.
  fapta(s, Fapta::reseteaza);
  ASSERT_TRUE(ramas("26")) << e.text();
  const int inapoi = conectare(port);
  ASSERT_GE(inapoi, 0);
  trimite(inapoi, "XSIO 2 " + jeton + " 2\n");
  ASSERT_TRUE(e.pana_cand([&] {
    return rand_cu(e, "celalalt calculator s-a intors; jocul continua") >= 0;
  })) << e.text();
  // The second: the whole 30 s again.
  fapta(inapoi, Fapta::reseteaza);
  EXPECT_TRUE(ramas("29")) << "the second break did not start from the seat's whole time\n"
                           << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  e.pana_la_capat();
}

// Player 1 answers the replay question during a break: the answer waits
// for the connection, and the window says so, with the seat's time
// counting down. The guest comes back, the answer reaches it, and the
// game ends as it should.
TEST(ReteaCadereEcran, AnAnswerTypedInABreakWaitsWithTheTimeShown) {
  const int port = port_liber();
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--loc=30", "--fara-cod"});
  int s = -1;
  std::string jeton;
  ASSERT_NO_FATAL_FAILURE(oaspete_cu_jeton(e, port, s, jeton));
  // Player 2 plays 1 and 2, player 1 wins with 3 and 7.
  trimite(s, "L1\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("3\n");
  primeste(s, "L3\n");
  trimite(s, "L2\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("7\n");
  primeste(s, "L7\n");
  ASSERT_TRUE(e.pana_cand([&] { return rand_cu(e, intrebare) >= 0; })) << e.text();
  fapta(s, Fapta::reseteaza);
  ASSERT_TRUE(e.pana_cand([&] { return rand_cu(e, "ii tin locul 30 s") >= 0; })) << e.text();
  e.scrie("0\n");
  for (const char *ramas : {"inca 27 s)", "inca 25 s)"}) {
    EXPECT_TRUE(e.pana_cand([&] {
      return rand_cu(e, " (se trimite celuilalt calculator cand revine legatura: " +
                            std::string(ramas)) >= 0;
    })) << e.text();
  }
  const int inapoi = conectare(port);
  ASSERT_GE(inapoi, 0);
  trimite(inapoi, "XSIO 2 " + jeton + " 4\n");
  EXPECT_NE(primeste(inapoi, "L0\n").find("L0\n"), std::string::npos);
  trimite(inapoi, "C 5\n");
  plecare(inapoi);
  EXPECT_EQ(e.eveniment(), "iesit 0") << e.text();
  e.pana_la_capat();
}

// Thirty strangers connect during the game, one after another, each with
// a greeting that is not this game's: the host counts them in one line,
// updated in place, so the board and the prompt stay on the screen.
TEST(ReteaStraini, StrangersAreCountedInOneLineAndTheBoardStays) {
  const int port = port_liber();
  Ecran e(24, 80, {}, {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  int s = -1;
  std::string jeton;
  ASSERT_NO_FATAL_FAILURE(oaspete_cu_jeton(e, port, s, jeton));
  for (int i = 0; i < 30; i++) {
    const int t = conectare(port);
    ASSERT_GE(t, 0);
    trimite(t, "GET / HTTP/1.0\n");
    primeste(t); // until the host closes it
    close(t);
  }
  EXPECT_TRUE(e.pana_cand([&] { return rand_cu(e, "conexiuni respinse: 30; ultima de la") >= 0; }))
      << e.text();
  std::size_t randuri = 0;
  for (int r = 0; r < 24; r++) {
    randuri += e.rand(r).find("respins") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(randuri, 1U) << e.text();
  EXPECT_GE(rand_cu(e, " 4 | X | 6"), 0) << "the board went off the screen\n" << e.text();
  EXPECT_GE(rand_cu(e, prompt_mutare(2)), 0) << e.text();
  // The game goes on.
  trimite(s, "L1\n");
  EXPECT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  e.pana_la_capat();
  close(s);
}

// Ctrl-C at the guest is its player leaving: the host reads the
// connection's end, never a reset (which it would wait out as a break),
// however much it had sent that the guest had not read yet.
TEST(ReteaCtrlC, CtrlCIsALeavingNeverABreak) {
  int port = 0;
  const int l = ascultator(port);
  ASSERT_GE(l, 0);
  Ecran e(24, 80, {}, {"--conectare=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  const int s = accept(l, nullptr, nullptr);
  close(l);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 2\nJ " + std::string(32, 'b') + "\nLx\nL5\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  // Player 1's entries typed ahead, more than the guest takes in before
  // its own player's move: the rest stays unread on the connection.
  const std::string linie = "L" + std::string(1000, '9') + "\n";
  for (int i = 0; i < 16; i++) {
    send(s, linie.data(), linie.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  ssize_t n = 1;
  int eroare = 0;
  EXPECT_TRUE(e.pana_cand([&] {
    char buf[65536];
    while ((n = recv(s, buf, sizeof buf, MSG_DONTWAIT)) > 0) {
    }
    eroare = n < 0 ? errno : 0;
    return n == 0 || (n < 0 && errno != EAGAIN);
  }));
  EXPECT_EQ(n, 0) << "the guest's end did not come first: " << std::strerror(eroare);
  close(s);
}

// A guest started without the code is asked for it at its terminal,
// which echoes and edits the line as it does for any program; what is no
// code is asked again, and the code typed in capitals and blanks joins.
TEST(ReteaCodTerminal, TheGuestIsAskedForTheCodeAtItsTerminal) {
  const std::string port = std::to_string(port_liber());
  Ecran h(30, 80, {}, {"--gazda=127.0.0.1:" + port});
  const std::string cod = cod_aratat(h);
  ASSERT_FALSE(cod.empty()) << h.text();
  Ecran o(30, 80, {}, {"--conectare=127.0.0.1:" + port});
  const std::string intrebare = "xsio: codul jocului (il arata gazda):"; // a blank after it
  ASSERT_TRUE(o.pana_cand([&] { return o.text().find(intrebare) != std::string::npos; }))
      << o.text();
  o.scrie("7-ploaie\n");
  ASSERT_TRUE(o.pana_cand([&] {
    return o.text().find(intrebare + " 7-ploaie\nxsio: nu este un cod: un numar si doua "
                                     "cuvinte, ca 7-ploaie-masa\n" + intrebare) != std::string::npos;
  })) << o.text();
  std::string tastat = cod;
  for (char &c : tastat) {
    c = c == '-' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  o.scrie(tastat + "\n");
  ASSERT_TRUE(h.asteapta_prompt(prompt_simbol)) << h.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_simbol + " " + anunt_scurt(1))) << o.text();
  o.scrie("\x03");
  EXPECT_EQ(o.eveniment(), "semnal 2");
}

// One game at two computers, the host in English and the guest in
// Romanian: each screen in its own language, the other's entries shown
// as typed ones, the same game on both.
TEST(ReteaLimbi, EachScreenInItsOwnLanguage) {
  const std::string port = std::to_string(port_liber());
  Ecran h(30, 80, {"LANGUAGE=en"}, {"--host=127.0.0.1:" + port});
  ASSERT_TRUE(h.pana_cand([&] {
    return h.text().find("xsio: waiting for player 2 on 127.0.0.1 port " + port) !=
           std::string::npos;
  })) << h.text();
  Ecran o(30, 80, {}, {"--conectare=127.0.0.1:" + port, "--cod=" + cod_aratat(h, "xsio: the game's code: ")});
  ASSERT_TRUE(h.asteapta_prompt("PLAYER 1 CHOOSE YOUR SYMBOL")) << h.text();
  EXPECT_GE(rand_exact(h, "PLAYER 1: you, PLAYER 2: at the other computer"), 0) << h.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_simbol + " " + anunt_scurt(1))) << o.text();
  EXPECT_GE(rand_exact(o, "JUCATOR 1: la celalalt calculator, JUCATOR 2: tu"), 0) << o.text();
  h.scrie("x\n5\n");
  ASSERT_TRUE(h.asteapta_prompt("PLAYER 2 ENTER THE POSITION= (waiting for PLAYER 2, at the "
                                "other computer)"))
      << h.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
  for (const char *mutare : {"1", "2"}) {
    o.scrie(std::string(mutare) + "\n");
    ASSERT_TRUE(h.asteapta_prompt("PLAYER 1 ENTER THE POSITION=")) << h.text();
    EXPECT_GE(rand_exact(h, std::string("PLAYER 2 ENTER THE POSITION=") + mutare), 0) << h.text();
    h.scrie(mutare[0] == '1' ? "3\n" : "7\n");
    if (mutare[0] == '1') {
      ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
    }
  }
  ASSERT_TRUE(h.asteapta("[0]NO")) << h.text();
  EXPECT_GE(rand_exact(h, "THE WINNER IS PLAYER 1"), 0) << h.text();
  ASSERT_TRUE(o.pana_cand([&] { return rand_exact(o, "[0]NU") >= 0; })) << o.text();
  EXPECT_GE(rand_exact(o, "CASTIGATORUL ESTE JUCATORUL 1"), 0) << o.text();
  EXPECT_GE(rand_exact(o, prompt_mutare(1) + "7"), 0) << o.text();
  EXPECT_EQ(o.text().find("PLAYER"), std::string::npos) << o.text();
  h.scrie("0\n");
  EXPECT_EQ(h.eveniment(), "iesit 0") << h.text();
  EXPECT_EQ(o.eveniment(), "iesit 0") << o.text();
  h.pana_la_capat();
  o.pana_la_capat();
  EXPECT_GE(rand_cu(h, "xsio: player 2 connected from 127.0.0.1 port "), 0) << h.text();
  EXPECT_GE(rand_cu(o, "xsio: conectat la 127.0.0.1 port " + port), 0) << o.text();
}
