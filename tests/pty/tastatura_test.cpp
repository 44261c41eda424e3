// The keyboard on a terminal, judged by the screen: a line shows when the
// prompt that takes it reads it, the terminal's modes come back, the
// window follows the terminal's size, and the game touches the terminal
// only while it is in front.
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>

#include <gtest/gtest.h>

#include "ecran.h"
#include "numar.h"
#include "port_liber.h"
#include "repere.h"
#include "termen.h"

namespace {

TEST(Tastatura, LinesTypedAheadShowEachAtThePromptThatTakesIt) {
  Ecran e(40, 80);
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  // Pasted in one go: the symbol, player 1's move, player 2's move.
  e.scrie("x\n5\n1\n");
  ASSERT_TRUE(e.pana_cand([&] {
    return e.text().find(" O | 2 | 3") != std::string::npos && la_cursor(e, prompt_mutare(1));
  })) << e.text();
  const int simbol = rand_exact(e, prompt_simbol + " x");
  const int mutare1 = rand_exact(e, prompt_mutare(1) + "5");
  const int mutare2 = rand_exact(e, prompt_mutare(2) + "1");
  ASSERT_GE(simbol, 0) << e.text();
  ASSERT_GE(mutare1, 0) << e.text();
  ASSERT_GE(mutare2, 0) << e.text();
  EXPECT_EQ(e.rand(simbol + 2), "JUCATOR 2 este O") << e.text();
  EXPECT_EQ(e.rand(mutare1 + 1), tabla_sus) << e.text();
  EXPECT_EQ(e.rand(mutare2 + 1), tabla_sus) << e.text();
  EXPECT_EQ(e.rand(e.rand_cursor()), prompt_mutare(1)) << "nothing typed shows yet\n" << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  moduri_de_joc(e);
}

// Two entries typed on one line: the line shows whole at the prompt that
// took it, and the second entry shows again after the prompt that takes it,
// with its line end, so the next board starts on a line of its own.
TEST(Tastatura, AnEntryFromALineAlreadyShownShowsAtThePromptThatTakesIt) {
  Ecran e(40, 80);
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("5 1\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  const int mutare1 = rand_exact(e, prompt_mutare(1) + "5 1");
  const int mutare2 = rand_exact(e, prompt_mutare(2) + "1");
  ASSERT_GE(mutare1, 0) << e.text();
  ASSERT_GE(mutare2, 0) << "the second entry did not show at its prompt\n" << e.text();
  EXPECT_EQ(e.rand(mutare2 + 1), tabla_sus) << e.text();
  EXPECT_NE(e.text().find(" O | 2 | 3"), std::string::npos) << e.text();
}

TEST(Tastatura, WhatIsTypedDuringTheComputersPauseShowsAtTheNextPrompt) {
  Ecran e(40, 80, {}, {"--calculator", "--samanta=7"});
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n5\n");
  // The computer's prompt is up and it waits before it answers: type now.
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(2)); })) << e.text();
  e.scrie("1\n");
  ASSERT_TRUE(e.pana_cand([&] { return rand_exact(e, prompt_mutare(1) + "1") >= 0; })) << e.text();
  const int calculator = rand_exact(e, prompt_mutare(2) + "4");
  ASSERT_GE(calculator, 0) << "the computer's prompt shows its own entry only\n" << e.text();
  EXPECT_EQ(e.rand(calculator + 1), tabla_sus) << e.text();
  EXPECT_EQ(e.celula(calculator, static_cast<int>(prompt_mutare(2).size())).atribut(), FEREASTRA);
}

TEST(Tastatura, EditingKeysActOnTheScreen) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // A mistyped entry, erased key by key, word by word and whole.
  e.scrie("77 88");
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(1) + "77 88"); })) << e.text();
  e.scrie("\x17");
  ASSERT_TRUE(e.pana_cand([&] { return e.rand(e.rand_cursor()) == prompt_mutare(1) + "77"; }))
      << e.text();
  e.scrie("\x15"
          "9\x1b");
  ASSERT_TRUE(e.pana_cand([&] { return e.rand(e.rand_cursor()) == prompt_mutare(1) + "9^["; }))
      << e.text();
  e.scrie("\x7f\x7f"
          "5\r");
  ASSERT_TRUE(e.asteapta(" 4 | X | 6")) << e.text();
  EXPECT_GE(rand_exact(e, prompt_mutare(1) + "5"), 0) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

TEST(Tastatura, WithTheTerminalsEchoOffNothingTypedShows) {
  Ecran e(40, 80, {}, {}, "user@host:~$ xsio\r\n", FARA_ECOU);
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n5\n");
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(2)); })) << e.text();
  // Not even the line end shows, as with the terminal's own echo off.
  EXPECT_GE(rand_exact(e, prompt_simbol), 0) << e.text();
  EXPECT_GE(rand_exact(e, prompt_mutare(1) + tabla_sus), 0) << e.text();
  e.scrie("\x04");
  EXPECT_EQ(e.eveniment(), "iesit 1");
  e.pana_la_capat();
  ecran_utilizator(e);
}

// The window is painted again after a resize or a stop, with the entry
// half typed at its prompt, control bytes harmless, and still editable.
struct Repictare {
  const char *nume;
  int rows, cols; // the new size, or 0 for Ctrl-Z and fg
};

void PrintTo(const Repictare &k, std::ostream *os) {
  *os << k.nume;
}

class TastaturaRepictare : public ::testing::TestWithParam<Repictare> {};

TEST_P(TastaturaRepictare, TheHalfTypedEntryComesBackAtThePrompt) {
  const Repictare &k = GetParam();
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // A whole entry of control bytes first, refused, then the half-typed one.
  e.scrie("\x1b[42m\x1b]0;t\x07\n");
  ASSERT_TRUE(e.asteapta("NU EXISTA!")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("12\x1b[41m\x1b"
          "c");
  const std::string pe_jumatate = prompt_mutare(1) + "12^[[41m^[c";
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, pe_jumatate); })) << e.text();
  const std::size_t inainte = e.primit.size();
  if (k.rows > 0) {
    e.redimensionare(k.rows, k.cols);
  } else {
    e.scrie("\x1a");
    ASSERT_EQ(e.eveniment(), "oprit");
    ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
    ecran_utilizator(e);
    e.scrie("fg\n");
  }
  // Painted again: every cell no text covers in the window colours, the
  // prompt with the entry at the cursor, and nothing of it acting on the
  // terminal.
  ASSERT_TRUE(e.pana_cand([&] {
    return e.primit.size() > inainte && e.ecran_alternativ && la_cursor(e, pe_jumatate) &&
           e.goale_altfel(FEREASTRA).empty();
  })) << e.goale_altfel(FEREASTRA)
      << "\n"
      << e.text();
  EXPECT_GE(e.rand_cursor(), e.rows - 3) << e.text();
  EXPECT_NE(e.text().find(" 1 | 2 | 3"), std::string::npos) << e.text();
  EXPECT_NE(e.text().find("^[[42m^[]0;t^G"), std::string::npos) << e.text();
  for (const char *activ : {"\x1b[41m", "\x1b[42m", "\x1b]0;t", "t\x07",
                            "\x1b"
                            "c"}) {
    EXPECT_EQ(e.primit.find(activ, inainte), std::string::npos) << "sent as typed: " << activ;
  }
  moduri_de_joc(e);
  // Still being edited: erased back to "1", then Enter.
  e.scrie(std::string(8, '\x7f') + "\n");
  ASSERT_TRUE(e.asteapta(" X | 2 | 3")) << e.text();
  EXPECT_GE(rand_exact(e, prompt_mutare(1) + "1"), 0) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

// Made 20 columns wide after the first board, the window is painted again
// and its texts on black (the prompts) wrap; where one wraps at the
// bottom, the row that scrolls in is still the window's grey past the
// text, not the text's black from side to side.
TEST(Tastatura, ANarrowWindowIsTheWindowsColourPastEveryText) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  const std::size_t inainte = e.primit.size();
  e.redimensionare(24, 20);
  EXPECT_TRUE(e.pana_cand([&] {
    return e.primit.size() > inainte && e.rand(e.rand_cursor()) == "ZITIA=" &&
           e.goale_altfel(FEREASTRA).empty();
  })) << e.goale_altfel(FEREASTRA)
      << "\n"
      << e.text();
  // And so it stays as the game goes on.
  e.scrie("5\n");
  ASSERT_TRUE(e.pana_cand([&] { return e.rand(e.rand_cursor()) == "ZITIA="; })) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "semnal 2");
  e.pana_la_capat();
}

INSTANTIATE_TEST_SUITE_P(Repaints, TastaturaRepictare,
                         ::testing::Values(Repictare{"Larger", 30, 100},
                                           Repictare{"Smaller", 16, 60},
                                           Repictare{"CtrlZ_fg", 0, 0}),
                         [](const ::testing::TestParamInfo<Repictare> &i) {
                           return std::string(i.param.nume);
                         });

TEST(Tastatura, StartedInTheBackgroundItWaitsForFgWithoutTouchingTheTerminal) {
  Ecran e(24, 80, {}, {}, "user@host:~$ xsio &\r\n", IN_FUNDAL);
  ASSERT_EQ(e.eveniment(), "oprit") << "it stops before the window opens";
  // Stopped, it writes nothing more: take in what it wrote before.
  ASSERT_TRUE(e.linistit());
  EXPECT_EQ(e.primit, "");
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_EQ(stty(e.moduri()), stty(e.moduri_initiale));
  e.scrie("fg\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  EXPECT_TRUE(e.ecran_alternativ);
  moduri_de_joc(e);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_GE(rand_exact(e, prompt_simbol + " x"), 0) << e.text();
}

// A game in the background that nothing can bring to the front ends
// (status 1) saying so, the terminal untouched.
void refuzat_din_fundal(Ecran &e) {
  EXPECT_EQ(e.asteptare_iesire(), 1) << e.text();
  EXPECT_TRUE(e.pana_cand([&] {
    return e.text().find("xsio: jocul ruleaza in fundal si nu poate fi adus in fata") !=
           std::string::npos;
  })) << e.text();
  EXPECT_EQ(e.primit.find("\x1b"), std::string::npos) << "the terminal was touched";
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_EQ(stty(e.moduri()), stty(e.moduri_initiale));
}

// Started in the background with no shell left to bring it to the front
// (its parent gone, as for "(xsio &)"): nobody could ever continue it or
// type to it, so it neither waits nor spins nor paints over the shell: it
// says so and ends, the terminal as it was.
TEST(Tastatura, StartedInTheBackgroundWithItsShellGoneItEndsAndSaysWhy) {
  Ecran e(24, 80, {}, {}, "user@host:~$ (xsio &)\r\n", FARA_PARINTE);
  ASSERT_GT(e.program(), 0);
  refuzat_din_fundal(e);
}

// The state letter and the parent of process p, from /proc.
std::pair<char, pid_t> stare_si_parinte(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/stat");
  std::string linie;
  std::getline(f, linie);
  const auto sfarsit_nume = linie.rfind(')');
  if (sfarsit_nume == std::string::npos) {
    return {'\0', -1};
  }
  std::istringstream campuri(linie.substr(sfarsit_nume + 2));
  char stare = '\0';
  pid_t parinte = -1;
  campuri >> stare >> parinte;
  return {stare, parinte};
}

// Started in the background from a wrapper (sh -c 'xsio </dev/tty & sleep
// 1' &) that ends only once the game waits for fg, stopped: from then on
// nothing can bring it to the front. It notices when that happens, says
// so and ends, the terminal untouched, rather than staying stopped or
// dying of the hangup the system sends a job its shell has left.
TEST(Tastatura, StartedInTheBackgroundItEndsWhenItsWrapperGoesDuringTheWait) {
  Ecran e(24, 80, {}, {}, "user@host:~$ sh -c 'xsio </dev/tty & sleep 1' &\r\n",
          FARA_PARINTE | PARINTE_RAMANE);
  const pid_t joc = e.program();
  ASSERT_GT(joc, 0);
  pid_t parinte = -1;
  ASSERT_TRUE(pana_la_termen([&] {
    const auto sp = stare_si_parinte(joc);
    parinte = sp.second;
    return sp.first == 'T';
  })) << "it never stopped to wait for fg";
  ASSERT_GT(parinte, 1);
  ASSERT_NE(parinte, getpid());
  kill(parinte, SIGKILL);
  refuzat_din_fundal(e);
}

// Started in the background with SIGTTOU ignored, it is let change the
// terminal from there: it does not wait for fg to begin (nor spin), and
// stops only when it must read, as any program that needs the keyboard.
TEST(Tastatura, StartedInTheBackgroundWithSigttouIgnoredItStopsOnlyToRead) {
  Ecran e(24, 80, {}, {}, "user@host:~$ xsio &\r\n", IN_FUNDAL | FARA_SIGTTOU);
  ASSERT_TRUE(e.pana_cand([&] {
    return e.primit.find(intrare_ecran) != std::string::npos && e.linistit();
  })) << "it waited before painting";
  e.scrie("fg\n"); // the game cannot read it from the background: it stops
  ASSERT_EQ(e.eveniment(), "oprit") << "it never stopped to read";
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
}

// A game started under nohup survives a hangup, and goes on.
TEST(Tastatura, AnIgnoredHangupStaysIgnored) {
  Ecran e(24, 80, {}, {}, "user@host:~$ nohup xsio\r\n", FARA_SIGHUP);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  kill(e.program(), SIGHUP);
  e.scrie("5\n");
  ASSERT_TRUE(e.asteapta(" 4 | X | 6")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_TRUE(e.ecran_alternativ);
}

// Ctrl-Z during the computer's pause stops the game at once, before the
// computer's move is shown; fg and the game goes on.
TEST(Tastatura, AStopDuringTheComputersPauseIsTakenAtOnce) {
  Ecran e(40, 80, {}, {"--calculator", "--samanta=7"});
  e.scrie("x\n5\n");
  ASSERT_TRUE(e.pana_cand([&] { return e.in_pauza() && la_cursor(e, prompt_mutare(2)); }))
      << "awaited: the computer's pause\n"
      << e.text();
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  EXPECT_EQ(numar(e.primit, prompt_mutare(1)), 1U) << "the computer moved before the stop";
  ecran_utilizator(e);
  ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
  ASSERT_TRUE(e.asteapta(prompt_mutare(2) + "4")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
}

// Ctrl-Z while the game answers a long run of typed-ahead entries stops it
// at the next answer, not once they are all answered.
TEST(Tastatura, AStopDuringALongRunOfTypedAheadEntriesIsTakenAtOnce) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // One line of 2000 entries: all in the game's hands before the first answer.
  const std::size_t intrari = 2000;
  std::string zero;
  for (std::size_t i = 0; i < intrari; i++) {
    zero += "0 ";
  }
  e.scrie(zero + "\n");
  ASSERT_TRUE(e.pana_cand([&] { return numar(e.primit, "NU EXISTA!") > 0; })) << e.text();
  // Busy answering (and soon held up by output nobody reads yet): stop it.
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  EXPECT_LT(numar(e.primit, "NU EXISTA!"), intrari) << "every entry was answered first";
  ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
  // Every entry answered: the game waits at the prompt with nothing typed
  // left. (Refusals are not counted here: the terminal drops output that
  // was not yet read when Ctrl-Z is typed.)
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
}

// The flags of the game's descriptor fd, shared with the shell that
// started it, as /proc shows them; -1 when they cannot be read.
long fanioane(pid_t p, int fd) {
  std::ifstream f("/proc/" + std::to_string(p) + "/fdinfo/" + std::to_string(fd));
  std::string cuvant;
  while (f >> cuvant) {
    if (cuvant == "flags:") {
      std::string octal;
      f >> octal;
      return std::stol(octal, nullptr, 8);
    }
  }
  return -1;
}

// Who the game runs as: the user who owns the terminal, or another user
// who may use the terminal it was given but not open it again by name
// (as after su or setpriv), so it has to find its own way to the terminal;
// or where the terminal cannot be opened again at all (its node and
// /dev/tty hidden), so it writes through the descriptors it shares with
// the shell.
struct Utilizator {
  const char *nume;
  std::vector<std::string> pornire; // the command the game is started through
  bool proprii;                     // the game gets descriptions of its own
};

void PrintTo(const Utilizator &u, std::ostream *os) {
  *os << u.nume;
}

class TastaturaNecititaTerminal : public ::testing::TestWithParam<Utilizator> {
protected:
  void SetUp() override {
    if (!GetParam().pornire.empty() && getuid() != 0) {
      GTEST_SKIP() << "skipped: only root can start the game as another user, or hide nodes";
    }
    program_inlocuit = GetParam().pornire;
    if (!program_inlocuit.empty()) {
      program_inlocuit.emplace_back(XSIO_BIN);
    }
  }
  void TearDown() override {
    program_inlocuit.clear();
  }
};

// Nobody reads the terminal (a frozen window, a stalled remote session):
// the game, held up writing, still takes Ctrl-Z, puts nothing of its
// window on the user's screen, and at fg paints its window again and
// answers the rest. The descriptors it shares with the shell block again
// while it is stopped, as the shell left them (and never stop blocking
// where the game has descriptions of its own).
TEST_P(TastaturaNecititaTerminal, CtrlZIsTakenWhileNobodyReadsTheTerminal) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // 2000 refusals: far more than the terminal holds unread.
  std::string zero;
  for (int i = 0; i < 2000; i++) {
    zero += "0 ";
  }
  e.scrie(zero + "\n");
  // From here the terminal is not read until the stop is seen. Once the
  // game has taken the whole line, it ends up held in its output: it
  // cannot answer every entry unread. (Ctrl-Z typed before it took the
  // line would drop the rest of the line, as the terminal does.)
  long apel = -1;
  pana_la_termen([&] {
    return e.tastat_preluat() &&
           ((apel = apel_sistem(e.program())) == SYS_write || apel == SYS_ppoll);
  });
  ASSERT_TRUE(apel == SYS_write || apel == SYS_ppoll) << "never held up writing: " << apel;
  const pid_t joc = e.program();
  if (GetParam().proprii) {
    for (int fd = 0; fd <= 2; fd++) {
      EXPECT_EQ(fanioane(joc, fd) & O_NONBLOCK, 0) << "the shell's descriptor " << fd;
    }
  }
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(false), "oprit") << "Ctrl-Z not taken while the terminal is not read";
  for (int fd = 0; fd <= 2; fd++) {
    EXPECT_EQ(fanioane(joc, fd) & O_NONBLOCK, 0) << "stopped: the shell's descriptor " << fd;
  }
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  ecran_utilizator(e);
  EXPECT_EQ(e.text().find("JUCATOR"), std::string::npos) << "the window on the user's screen\n"
                                                         << e.text();
  ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

INSTANTIATE_TEST_SUITE_P(
    Users, TastaturaNecititaTerminal,
    ::testing::Values(Utilizator{"TheTerminalsOwner", {}, true},
                      Utilizator{"AnotherUser",
                                 {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"},
                                 true},
                      Utilizator{"NoTerminalToOpenAgain",
                                 {"unshare", "-m", "sh", "-c",
                                  "mount -t tmpfs none /dev/pts && mount --bind /dev/null /dev/tty "
                                  "&& exec \"$0\""},
                                 false}),
    [](const ::testing::TestParamInfo<Utilizator> &i) { return std::string(i.param.nume); });

// Characters erase as the screen shows them: a wide one takes its two
// cells, one that takes no cell of its own shows as ? and is erased alone,
// and bytes of no character never reach the terminal raw.
struct Latime {
  const char *nume;
  std::string taste, rand; // typed at the prompt; what then follows the prompt
};

void PrintTo(const Latime &k, std::ostream *os) {
  *os << k.nume;
}

class TastaturaLatime : public ::testing::TestWithParam<Latime> {};

TEST_P(TastaturaLatime, WhatIsErasedIsWhatTheScreenShows) {
  const Latime &k = GetParam();
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  const std::size_t inainte = e.primit.size();
  e.scrie(k.taste);
  const std::string asteptat = prompt_mutare(1) + k.rand;
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && la_cursor(e, asteptat); }))
      << e.rand(e.rand_cursor());
  EXPECT_EQ(e.rand(e.rand_cursor()), asteptat);
  EXPECT_EQ(e.celula(e.rand_cursor(), 0).ch, 'J');
  EXPECT_EQ(e.primit.find("\xc0\xaf", inainte), std::string::npos) << "raw invalid bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TastaturaLatime,
    ::testing::Values(Latime{"an_emoji_erased",
                             "ab\xf0\x9f\x9a\x80\x7f"
                             "c",
                             "abc"},
                      Latime{"a_wide_symbol_erased",
                             "\xe2\x98\x94\x7f"
                             "7",
                             "7"},
                      Latime{"a_thai_consonant_and_vowel_mark_erased",
                             "\xe0\xb8\x81\xe0\xb8\xb1\x7f\x7f"
                             "5",
                             "5"},
                      Latime{"an_overlong_form_shows_as_question_marks", "1\xc0\xaf", "1??"}),
    [](const ::testing::TestParamInfo<Latime> &i) { return std::string(i.param.nume); });

// After "play again", a stop and fg show the new game's window only.
TEST(Tastatura, AfterPlayAgainFgShowsTheNewGameOnly) {
  Ecran e(24, 80);
  e.scrie("x\n5\n1\n3\n2\n7\n1\n");
  ASSERT_TRUE(e.pana_cand([&] {
    return e.linistit() && e.rand(1) == prompt_simbol && la_cursor(e, prompt_simbol);
  })) << e.text();
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  EXPECT_EQ(e.text(), "\n" + prompt_simbol + "\n" + std::string(22, '\n'));
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

// Output held with Ctrl-S as the replay question is answered, then a
// Ctrl-Z (which lets output go on) and fg: the program ends, and what it
// gave back stays given back.
TEST(Tastatura, AStopPendingAtTheEndDoesNotBringTheWindowBack) {
  Ecran e(24, 80);
  e.scrie("x\n5\n1\n3\n2\n7\n");
  ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  e.scrie("\x13");
  e.scrie("0\n");
  // The program now waits to write what follows the answer (in a write,
  // or in a wait for the terminal to take more, with the answer taken).
  ASSERT_TRUE(e.pana_cand([&] { return apel_sistem(e.program()) == SYS_write || e.linistit(); }))
      << "the program never blocked writing";
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  e.scrie("fg\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  ecran_utilizator(e);
}

} // namespace

namespace {

// The rows of the screen that show `text`.
int randuri_cu(const Ecran &e, const std::string &text) {
  int n = 0;
  for (int r = 0; r < e.rows; r++) {
    n += e.rand(r).find(text) != std::string::npos ? 1 : 0;
  }
  return n;
}

// Two terminals, one game: while the other computer's player is to type,
// a screen says so after the prompt and hides its cursor, and typing there
// shows nothing (it waits for this keyboard's next prompt); once the entry
// comes the notice is gone, and at this keyboard's own prompt the cursor
// shows again.
TEST(TastaturaRetea, WhileTheOtherComputersPlayerIsToTypeTheScreenSaysSo) {
  DouaTerminale d;
  ASSERT_TRUE(d.asculta) << d.gazda.text();
  Ecran &h = d.gazda;
  Ecran &o = *d.oaspete;
  ASSERT_TRUE(h.asteapta_prompt(prompt_simbol)) << h.text();
  EXPECT_TRUE(h.cursor_vizibil);
  EXPECT_EQ(randuri_cu(h, anunt), 0) << h.text();
  // Each screen says first which player is at its keyboard.
  EXPECT_GE(rand_exact(h, "JUCATOR 1: tu, JUCATOR 2: la celalalt calculator"), 0) << h.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_simbol + " " + anunt_scurt(1))) << o.text();
  EXPECT_FALSE(o.cursor_vizibil) << "the cursor sits at a prompt the guest cannot answer";
  EXPECT_GE(rand_exact(o, "JUCATOR 1: la celalalt calculator, JUCATOR 2: tu"), 0) << o.text();
  o.scrie("9\n"); // typed ahead, for player 2's move
  ASSERT_TRUE(o.asteapta_prompt(prompt_simbol + " " + anunt_scurt(1))) << o.text();
  h.scrie("x\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(1) + anunt_asteptare(1))) << o.text();
  EXPECT_FALSE(o.cursor_vizibil);
  EXPECT_GE(rand_exact(o, prompt_simbol + " x"), 0) << o.text();
  EXPECT_EQ(randuri_cu(o, anunt), 1) << "a notice left behind\n" << o.text();
  h.scrie("5\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(1) + anunt_asteptare(1))) << o.text();
  ASSERT_TRUE(o.pana_cand([&] { return rand_exact(o, prompt_mutare(2) + "9") >= 0; })) << o.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(1) + anunt_asteptare(1))) << o.text();
  EXPECT_FALSE(o.cursor_vizibil);
  EXPECT_GE(rand_exact(o, prompt_mutare(1) + "5"), 0) << o.text();
  EXPECT_GE(rand_exact(o, prompt_mutare(2) + "9"), 0) << o.text();
  EXPECT_EQ(randuri_cu(o, anunt), 1) << "a notice left behind\n" << o.text();
  ASSERT_TRUE(h.asteapta_prompt(prompt_mutare(1))) << h.text();
  EXPECT_TRUE(h.cursor_vizibil);
  EXPECT_GE(rand_exact(h, prompt_mutare(2) + "9"), 0) << h.text();
  EXPECT_EQ(randuri_cu(h, anunt), 0) << h.text();
  h.scrie("1\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
  EXPECT_TRUE(o.cursor_vizibil) << "the guest's own prompt, and no cursor";
  EXPECT_EQ(randuri_cu(o, anunt), 0) << o.text();
  ASSERT_TRUE(h.asteapta_prompt(prompt_mutare(2) + anunt_asteptare(2))) << h.text();
  EXPECT_FALSE(h.cursor_vizibil);
  EXPECT_EQ(h.goale_altfel(FEREASTRA), "") << h.text();
}

// Two terminals, one game: the other player's entry shows after its prompt
// as a typed one does, and Ctrl-C on either side gives each terminal back.
TEST(TastaturaRetea, TheOtherPlayersEntryShowsAfterItsPromptAndCtrlCGivesBothTerminalsBack) {
  DouaTerminale d;
  ASSERT_TRUE(d.asculta) << d.gazda.text();
  Ecran &h = d.gazda;
  Ecran &o = *d.oaspete;
  ASSERT_TRUE(h.asteapta_prompt(prompt_simbol)) << h.text();
  ASSERT_TRUE(o.asteapta_prompt(prompt_simbol + " " + anunt_scurt(1))) << o.text();
  h.scrie("x\n5\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
  for (const auto &[r, text] :
       {std::pair<int, std::string>{rand_exact(o, prompt_simbol + " x"), prompt_simbol + " "},
        {rand_exact(o, prompt_mutare(1) + "5"), prompt_mutare(1)}}) {
    ASSERT_GE(r, 0) << o.text();
    EXPECT_EQ(o.celula(r, static_cast<int>(text.size())).atribut(), FEREASTRA) << o.text();
    EXPECT_EQ(o.rand(r + 1), r == rand_exact(o, prompt_simbol + " x") ? "" : tabla_sus);
  }
  o.scrie("1\n");
  ASSERT_TRUE(h.asteapta(" O | 2 | 3")) << h.text();
  ASSERT_TRUE(h.asteapta_prompt(prompt_mutare(1))) << h.text();
  const int r = rand_exact(h, prompt_mutare(2) + "1");
  ASSERT_GE(r, 0) << h.text();
  EXPECT_EQ(h.celula(r, static_cast<int>(prompt_mutare(2).size())).atribut(), FEREASTRA);
  EXPECT_EQ(h.goale_altfel(FEREASTRA), "") << h.text();
  // The guest leaves with Ctrl-C: its terminal is given back. The host,
  // whose player is to play, ends at once (nothing more can be played),
  // gives its terminal back too, and says why on it.
  o.scrie("\x03");
  EXPECT_EQ(o.eveniment(), "semnal 2");
  o.pana_la_capat();
  ecran_utilizator(o);
  EXPECT_EQ(h.eveniment(), "iesit 1") << h.text();
  h.pana_la_capat();
  EXPECT_FALSE(h.ecran_alternativ);
  EXPECT_EQ(stty(h.moduri()), stty(h.moduri_initiale));
  EXPECT_NE(h.text().find("xsio: celalalt jucator a iesit din joc"), std::string::npos) << h.text();
}

} // namespace

namespace {

// Against the computer, the screen says at each game's start which player
// is the computer, at which level, and which is the person.
struct CineJoaca {
  const char *nume;
  std::vector<std::string> args;
  std::string rand;
};

void PrintTo(const CineJoaca &k, std::ostream *os) {
  *os << k.nume;
}

class TastaturaCineJoaca : public ::testing::TestWithParam<CineJoaca> {};

TEST_P(TastaturaCineJoaca, EachGameBeginsWithALineSayingWhoPlaysWhichPlayer) {
  Ecran e(40, 80, {}, GetParam().args);
  const bool calculatorul_primul = GetParam().args[0] == "--calculator=1";
  if (!calculatorul_primul) {
    e.scrie("x\n");
  }
  const std::string simbol = prompt_simbol + (calculatorul_primul ? " X" : " x");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(calculatorul_primul ? 2 : 1))) << e.text();
  EXPECT_EQ(randuri_cu(e, GetParam().rand), 1) << e.text();
  EXPECT_EQ(rand_exact(e, GetParam().rand) + 2, rand_exact(e, simbol)) << e.text();
}

INSTANTIATE_TEST_SUITE_P(
    Players, TastaturaCineJoaca,
    ::testing::Values(CineJoaca{"ComputerFirst",
                                {"--calculator=1", "--samanta=7"},
                                "JUCATOR 1: calculatorul (mediu), JUCATOR 2: tu"},
                      CineJoaca{"ComputerSecondHard",
                                {"--calculator", "--nivel=greu"},
                                "JUCATOR 1: tu, JUCATOR 2: calculatorul (greu)"}),
    [](const ::testing::TestParamInfo<CineJoaca> &i) { return std::string(i.param.nume); });

} // namespace
