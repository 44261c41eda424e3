// The built program on a terminal, judged by what the terminal's screen
// shows: the window colours wherever no text is, the texts in their
// colours, the user's screen given back at every end, stops and continues,
// and the terminal conventions.
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecran.h"
#include "numar.h"
#include "repere.h"
#include "secvente.h"

namespace {

TEST(Ecran, TheWindowKeepsItsColoursThroughGamesThatScroll) {
  Ecran e(24, 80);
  ASSERT_TRUE(e.asteapta(prompt_simbol)) << e.text();
  EXPECT_TRUE(e.ecran_alternativ);
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  EXPECT_EQ(atribut_la(e, "W  E  L  C  O  M  E"), 0x73);
  EXPECT_EQ(atribut_la(e, "\\//\\//"), 0x75);
  EXPECT_EQ(atribut_la(e, prompt_simbol), 0x04);

  // A refused symbol, empty Enters that scroll, then a game of single moves
  // with refused positions: the window is checked after every step.
  // Each step waits for the prompt it leads to; a text it shows has its
  // attribute.
  struct Pas {
    std::string tastat, prompt, text;
    int atribut;
  };
  const Pas pasi[] = {
      {"z\n", prompt_simbol, "POTI FOLOSI DOAR X SI O", 0x65},
      // Enters alone scroll; the wait is for every one of them taken, the
      // cursor on an empty row.
      {"\n\n\n\n\n\n\n\n\n\n", "", prompt_simbol, 0x04},
      {"x\n", prompt_mutare(1), "JUCATOR 2 este O", 0x04},
      {"5\n", prompt_mutare(2), prompt_mutare(2), 0x0B},
      {"10\n", prompt_mutare(2), "ACEASTA CASUTA NU EXISTA!", 0x0C},
      {"5\n", prompt_mutare(2), "CASUTA ESTE DEJA OCUPATA", 0x0C},
      {"1\n", prompt_mutare(1), " O | 2 | 3", 0x07},
      {"3\n", prompt_mutare(2), "_  | _ |  _", 0x0C},
      {"2\n", prompt_mutare(1), " O | O | X", 0x07},
  };
  for (const Pas &p : pasi) {
    e.scrie(p.tastat);
    ASSERT_TRUE(e.asteapta_prompt(p.prompt)) << "after " << p.tastat << e.text();
    if (p.prompt.empty()) {
      EXPECT_EQ(e.rand(e.rand_cursor()), "") << e.text();
    }
    EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << "after " << p.tastat << "\n" << e.text();
    EXPECT_EQ(atribut_la(e, p.text), p.atribut) << p.text;
  }
  e.scrie("7\n");
  ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  EXPECT_EQ(atribut_la(e, "CASTIGATORUL ESTE JUCATORUL 1"), 0x0A);
  EXPECT_EQ(atribut_la(e, "MAI DORITI"), 0x07);
  // The final board: the cells light grey, the grid bright red, both on
  // the black box behind the board.
  const auto [r, c] = unde(e, " X | 8 | 9");
  ASSERT_GE(r, 0) << e.text();
  EXPECT_EQ(e.celula(r, c + 1).atribut(), 0x07);
  EXPECT_EQ(e.celula(r, c + 3).atribut(), 0x0C);
  EXPECT_EQ(e.celula(r, c + 9).atribut(), 0x07);

  // Play again: the window is blank in its colours, with the next symbol
  // prompt below an empty line.
  e.scrie("1\n");
  ASSERT_TRUE(e.asteapta(prompt_simbol)) << e.text();
  EXPECT_EQ(e.text(), "\n" + prompt_simbol + "\n" + std::string(22, '\n'));
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "");
  EXPECT_EQ(e.celula(1, 0).atribut(), 0x04);

  // A second game typed in one line, and no more.
  e.scrie("o 5 1 3 2 7\n");
  ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  e.scrie("0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  ecran_utilizator(e);
}

struct Sfarsit {
  const char *nume;
  bool la_simbol;     // at the symbol prompt, else at the first move prompt
  const char *tastat; // typed there, when not null
  int semnal;         // else sent to the program
  const char *asteptat;
};

void PrintTo(const Sfarsit &k, std::ostream *os) {
  *os << k.nume;
}

class EcranSfarsit : public ::testing::TestWithParam<Sfarsit> {};

TEST_P(EcranSfarsit, TheUsersScreenComesBack) {
  const Sfarsit &k = GetParam();
  Ecran e(24, 80);
  if (k.la_simbol) {
    ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  } else {
    e.scrie("x\n");
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  }
  if (k.tastat != nullptr) {
    e.scrie(k.tastat);
  } else {
    kill(e.program(), k.semnal);
  }
  EXPECT_EQ(e.eveniment(), k.asteptat);
  e.pana_la_capat();
  ecran_utilizator(e);
  // The way out of the window is the last thing written.
  ASSERT_GE(e.primit.size(), secventa_iesire.size());
  EXPECT_EQ(e.primit.substr(e.primit.size() - secventa_iesire.size()), secventa_iesire);
}

INSTANTIATE_TEST_SUITE_P(Ends, EcranSfarsit,
                         ::testing::Values(Sfarsit{"CtrlD", false, "\x04", 0, "iesit 1"},
                                           Sfarsit{"CtrlC", false, "\x03", 0, "semnal 2"},
                                           Sfarsit{"CtrlC_la_simbol", true, "\x03", 0, "semnal 2"},
                                           Sfarsit{"SIGTERM", false, nullptr, SIGTERM, "semnal 15"},
                                           Sfarsit{"SIGHUP", false, nullptr, SIGHUP, "semnal 1"},
                                           Sfarsit{"CtrlBackslash", false, "\x1c", 0, "semnal 3"}),
                         [](const ::testing::TestParamInfo<Sfarsit> &i) {
                           return std::string(i.param.nume);
                         });

struct Oprire {
  const char *nume;
  bool la_reluare; // at the replay question, else at a move prompt
  bool sigstop;    // stopped by SIGSTOP, else by Ctrl-Z
};

void PrintTo(const Oprire &k, std::ostream *os) {
  *os << k.nume;
}

class EcranOprire : public ::testing::TestWithParam<Oprire> {};

TEST_P(EcranOprire, StopAndContinueGiveTheTerminalBackThenTheGame) {
  const Oprire &k = GetParam();
  Ecran e(24, 80);
  e.scrie("x\n5\n1\n");
  ASSERT_TRUE(e.asteapta(" O | 2 | 3")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  if (k.la_reluare) {
    e.scrie("3\n2\n7\n");
    ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  }
  // Twice: the second stop works as the first.
  for (int runda = 1; runda <= 2; runda++) {
    SCOPED_TRACE("stop " + std::to_string(runda));
    if (k.sigstop) {
      kill(e.program(), SIGSTOP);
    } else {
      e.scrie("\x1a");
    }
    ASSERT_EQ(e.eveniment(), "oprit");
    if (!k.sigstop) {
      // Stopped: the user's own screen, as at the end.
      ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left\n" << e.text();
      ecran_utilizator(e);
    }
    ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
    // Going on: the window again, in its colours, with the board and the
    // prompt the game waits at.
    if (k.la_reluare) {
      ASSERT_TRUE(e.asteapta(intrebare)) << "awaited: the replay question\n" << e.text();
      EXPECT_NE(e.text().find("CASTIGATORUL ESTE JUCATORUL 1"), std::string::npos) << e.text();
      EXPECT_NE(e.text().find(" X | 8 | 9"), std::string::npos) << e.text();
    } else {
      ASSERT_TRUE(e.asteapta(" O | 2 | 3")) << "awaited: the board\n" << e.text();
      ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << "awaited: the prompt\n" << e.text();
      EXPECT_EQ(atribut_la(e, prompt_mutare(1)), 0x0B);
    }
    EXPECT_TRUE(e.ecran_alternativ);
    EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  }
  // What is typed now is taken as usual.
  if (k.la_reluare) {
    e.scrie("1\n");
    ASSERT_TRUE(e.asteapta(prompt_simbol)) << e.text();
    EXPECT_EQ(e.rand(1), prompt_simbol);
  } else {
    e.scrie("9\n");
    ASSERT_TRUE(e.asteapta(" 7 | 8 | X")) << e.text();
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  }
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

INSTANTIATE_TEST_SUITE_P(Stops, EcranOprire,
                         ::testing::Values(Oprire{"CtrlZ_la_mutare", false, false},
                                           Oprire{"CtrlZ_la_reluare", true, false},
                                           Oprire{"SIGSTOP_la_mutare", false, true},
                                           Oprire{"SIGSTOP_la_reluare", true, true}),
                         [](const ::testing::TestParamInfo<Oprire> &i) {
                           return std::string(i.param.nume);
                         });

TEST(Ecran, NoColorShowsNoColourButKeepsTheWindow) {
  Ecran e(24, 80, {"NO_COLOR=1"});
  e.scrie("x\n5\n1\n3\n2\n7\n");
  ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  EXPECT_TRUE(e.ecran_alternativ);
  for (int r = 0; r < e.rows; r++) {
    for (int c = 0; c < e.cols; c++) {
      ASSERT_EQ(e.celula(r, c).fg, -1) << r << "," << c;
      ASSERT_EQ(e.celula(r, c).bg, -1) << r << "," << c;
    }
  }
  e.scrie("0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  ecran_utilizator(e);
  // The only colour sequence is the reset on the way out.
  std::string fara_iesire = e.primit;
  fara_iesire.erase(fara_iesire.rfind("\x1b[0m"), 4);
  for (const char *culoare : {"\x1b[3", "\x1b[4", "\x1b[9", "\x1b[10", "m\x1b[0m"}) {
    EXPECT_EQ(fara_iesire.find(culoare), std::string::npos) << culoare;
  }
}

class EcranFaraEscape : public ::testing::TestWithParam<const char *> {};

TEST_P(EcranFaraEscape, ADumbTerminalGetsThePlainTextsOnly) {
  Ecran e(24, 80, {GetParam()});
  e.scrie("x\n5\n1\n3\n2\n7\n0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  EXPECT_EQ(e.primit.find('\x1b'), std::string::npos) << e.primit;
  EXPECT_NE(e.primit.find("CASTIGATORUL ESTE JUCATORUL 1\r\nMAI DORITI SA VA JUCATI? \r\n"),
            std::string::npos);
  EXPECT_FALSE(e.ecran_alternativ);
}

INSTANTIATE_TEST_SUITE_P(Terms, EcranFaraEscape, ::testing::Values("TERM=dumb", "TERM=", "TERM"),
                         [](const ::testing::TestParamInfo<const char *> &i) {
                           const std::string p = i.param;
                           return p == "TERM"    ? std::string("fara_TERM")
                                  : p == "TERM=" ? std::string("TERM_gol")
                                                 : std::string("TERM_dumb");
                         });

struct Linie {
  const char *arg;
  const char *asteptat;
};

class EcranOptiuni : public ::testing::TestWithParam<Linie> {};

TEST_P(EcranOptiuni, TheTerminalIsLeftUntouched) {
  Ecran e(60, 80, {}, {GetParam().arg});
  EXPECT_EQ(e.eveniment(), GetParam().asteptat);
  e.pana_la_capat();
  EXPECT_EQ(e.primit.find('\x1b'), std::string::npos) << e.primit;
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_EQ(e.rand(0), "user@host:~$ xsio");
}

INSTANTIATE_TEST_SUITE_P(Options, EcranOptiuni,
                         ::testing::Values(Linie{"--help", "iesit 0"},
                                           Linie{"--version", "iesit 0"},
                                           Linie{"--bogus", "iesit 2"}));

TEST(EcranCalculator, TheComputersTurnLooksLikeATypedOne) {
  Ecran e(40, 80, {}, {"--calculator", "--samanta=7"});
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  // The 1 is typed ahead: the computer's turn reads none of it.
  e.scrie("5\n1\n");
  ASSERT_TRUE(e.asteapta(" X | 2 | 3")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  const auto [r, c] = unde(e, prompt_mutare(2) + "4");
  ASSERT_GE(r, 0) << e.text();
  const int dupa_prompt = c + static_cast<int>(prompt_mutare(2).size());
  // The computer's entry and the person's typed one look alike: the
  // window colours, right after the prompt in its own.
  const auto [rt, ct] = unde(e, prompt_mutare(1) + "5");
  ASSERT_GE(rt, 0) << e.text();
  EXPECT_EQ(e.celula(r, dupa_prompt - 1).atribut(), 0x0B);
  EXPECT_EQ(e.celula(r, dupa_prompt).atribut(), FEREASTRA);
  EXPECT_EQ(e.celula(rt, dupa_prompt).atribut(), FEREASTRA);
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

TEST(EcranCalculator, AsPlayerOneItAnswersTheSymbolPromptWithX) {
  Ecran e(40, 80, {}, {"--calculator=1", "--samanta=7"});
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  const auto [r, c] = unde(e, prompt_simbol + " X");
  ASSERT_GE(r, 0) << e.text();
  EXPECT_EQ(e.celula(r, c + static_cast<int>(prompt_simbol.size()) + 1).atribut(), FEREASTRA);
  EXPECT_NE(e.text().find(prompt_mutare(1) + "4"), std::string::npos) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

// Against the computer, the outcome is said again in the person's words,
// on the row after it, in the window's colours: the line saying which
// player the person is has scrolled away by then.
struct Rezultat {
  const char *nume;
  std::vector<std::string> args;
  const char *tastat; // typed at once, taken an entry at a time
  const char *rezultat;
  const char *spus;
  bool englez = false; // the game in English (LANGUAGE=en)
};

void PrintTo(const Rezultat &k, std::ostream *os) {
  *os << k.nume;
}

class EcranRezultat : public ::testing::TestWithParam<Rezultat> {};

TEST_P(EcranRezultat, TheOutcomeIsSaidInThePersonsWords) {
  const Rezultat &k = GetParam();
  Ecran e(24, 80, k.englez ? std::vector<std::string>{"LANGUAGE=en"} : std::vector<std::string>{},
          k.args);
  const std::string cine = k.englez ? "PLAYER 1:" : "JUCATOR 1:";
  const std::string nu = k.englez ? "[0]NO" : "[0]NU";
  const std::string simbol = k.englez ? "PLAYER 1 CHOOSE YOUR SYMBOL" : prompt_simbol;
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.text().find(cine) != std::string::npos; }))
      << e.text();
  // An entry at each of the person's prompts, the next one of the list
  // (a taken cell is refused, and the same prompt asks again), until the
  // replay question.
  std::string prompt = k.args[0] == "-c1" ? prompt_mutare(2) : prompt_mutare(1);
  if (k.englez) {
    prompt = std::string("PLAYER ") + prompt[8] + " ENTER THE POSITION=";
  }
  std::istringstream tastat(k.tastat);
  for (std::string intrare; tastat >> intrare;) {
    ASSERT_TRUE(e.pana_cand([&] {
      return e.linistit() && (la_cursor(e, prompt) || (k.args[0] == "-c" && la_cursor(e, simbol)) ||
                              e.text().find(nu) != std::string::npos);
    })) << e.text();
    if (e.text().find(nu) != std::string::npos) {
      break;
    }
    e.scrie(intrare + "\n");
  }
  ASSERT_TRUE(e.asteapta(nu)) << e.text();
  const int r = rand_exact(e, k.rezultat);
  ASSERT_GE(r, 0) << e.text();
  EXPECT_EQ(e.rand(r + 1), k.spus) << e.text();
  EXPECT_EQ(e.celula(r + 1, 0).atribut(), FEREASTRA);
  EXPECT_EQ(
      e.rand(r + 2).rfind(k.englez ? "DO YOU WANT TO PLAY AGAIN?" : "MAI DORITI SA VA JUCATI?", 0),
      0U)
      << e.text();
  e.scrie("0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  ecran_utilizator(e);
}

INSTANTIATE_TEST_SUITE_P(Calculator, EcranRezultat,
                         ::testing::Values(Rezultat{"the_person_wins_as_player_1",
                                                    {"-c", "--nivel=usor", "--samanta=1"},
                                                    "x 1 2 3 4 5 6 7 8 9",
                                                    "CASTIGATORUL ESTE JUCATORUL 1",
                                                    "tu ai castigat (JUCATORUL 1)"},
                                           Rezultat{"the_computer_wins_as_player_2",
                                                    {"-c", "--nivel=greu", "--samanta=1"},
                                                    "x 1 2 3 4 5 6 7 8 9",
                                                    "CASTIGATORUL ESTE JUCATORUL 2",
                                                    "calculatorul a castigat (JUCATORUL 2)"},
                                           Rezultat{"a_draw",
                                                    {"-c", "--nivel=greu", "--samanta=1"},
                                                    "x 5 8 4 3 1 2 6 7 9",
                                                    "ESTE EGALITATE",
                                                    "egalitate intre tine si calculator"},
                                           Rezultat{"the_person_wins_as_player_2",
                                                    {"-c1", "--nivel=usor", "--samanta=1"},
                                                    "1 2 3 4 5 6 7 8 9",
                                                    "CASTIGATORUL ESTE JUCATORUL 2",
                                                    "tu ai castigat (JUCATORUL 2)"},
                                           Rezultat{"the_computer_wins_as_player_1",
                                                    {"-c1", "--nivel=usor", "--samanta=3"},
                                                    "1 2 3 4 5 6 7 8 9",
                                                    "CASTIGATORUL ESTE JUCATORUL 1",
                                                    "calculatorul a castigat (JUCATORUL 1)"},
                                           Rezultat{"in_english_the_person_wins",
                                                    {"-c", "--level=easy", "--seed=1"},
                                                    "x 1 2 3 4 5 6 7 8 9",
                                                    "THE WINNER IS PLAYER 1",
                                                    "you won (PLAYER 1)",
                                                    true},
                                           Rezultat{"in_english_a_draw",
                                                    {"-c", "--level=hard", "--seed=1"},
                                                    "x 5 8 4 3 1 2 6 7 9",
                                                    "IT IS A DRAW",
                                                    "a draw between you and the computer",
                                                    true}),
                         [](const ::testing::TestParamInfo<Rezultat> &i) {
                           return std::string(i.param.nume);
                         });

// So many refused entries that the window's record drops its oldest part:
// after a stop the window still comes back in its colours, at the prompt.
TEST(EcranOprireLunga, AfterALongRunOfEntriesTheWindowComesBackAtThePrompt) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  for (int bucata = 0; bucata < 6; bucata++) {
    std::string zero;
    for (int i = 0; i < 500; i++) {
      zero += "0\n";
    }
    e.scrie(zero);
    // Everything is answered before more is typed.
    const auto raspunsuri = static_cast<std::size_t>(500 * (bucata + 1));
    ASSERT_TRUE(e.pana_cand([&] { return numar(e.primit, "NU EXISTA!") >= raspunsuri; }))
        << "awaited: " << raspunsuri << " refusals, got " << numar(e.primit, "NU EXISTA!");
  }
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  ecran_utilizator(e);
  ASSERT_TRUE(fg_si_fereastra(e)) << "awaited: the window painted again";
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_NE(e.text().find("ACEASTA CASUTA NU EXISTA!"), std::string::npos) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  e.scrie("5\n");
  ASSERT_TRUE(e.asteapta(" 4 | X | 6")) << e.text();
}

// Continued in the background, the game stops again as soon as it needs
// the terminal, like any program that reads it; fg brings the window back.
TEST(EcranFundal, BgThenFgBringsTheWindowBack) {
  Ecran e(24, 80);
  e.scrie("x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  e.scrie("bg\n");
  ASSERT_EQ(e.eveniment(), "oprit") << "it goes on in the background";
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the alternate screen left";
  ecran_utilizator(e);
  e.scrie("fg\n");
  ASSERT_TRUE(e.asteapta(" 1 | 2 | 3")) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_TRUE(e.ecran_alternativ);
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  e.scrie("5\n");
  ASSERT_TRUE(e.asteapta(" 4 | X | 6")) << e.text();
}

} // namespace
