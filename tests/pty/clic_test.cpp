// Clicks on the board, judged by the screen: a left click on a cell at this
// keyboard's move prompt plays it as if its number were typed, wherever the
// board stands; every other click, and every report that is not one, does
// nothing and never shows.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecran.h"
#include "port_liber.h"
#include "repere.h"

namespace {

// The first line of the board above the prompt at the cursor: the board's
// last line is the nearest row above that shows its bars alone.
int sus_tabla(const Ecran &e) {
  for (int r = e.rand_cursor() - 1; r >= 0; r--) {
    if (e.rand(r) == tabla_sus) {
      return r - 8;
    }
  }
  return -100;
}

// The bytes of a click on cell k (1 to 9) of the board above the prompt,
// `dr` rows and `dc` columns into it (0 to 2 each), with `buton`.
std::string clic_casuta(Ecran &e, int k, int dr = 1, int dc = 1, int buton = 1) {
  return e.clic(sus_tabla(e) + 3 * ((k - 1) / 3) + dr, 4 * ((k - 1) % 3) + dc, buton);
}

// The row showing the prompt of `jucator` with `intrare` after it, the last one.
int rand_intrare(const Ecran &e, int jucator, const std::string &intrare) {
  return rand_exact(e, prompt_mutare(jucator) + intrare);
}

// What a cell of the board above the prompt at the cursor shows.
char casuta(const Ecran &e, int k) {
  return e.celula(sus_tabla(e) + 3 * ((k - 1) / 3) + 1, 4 * ((k - 1) % 3) + 1).ch;
}

// Player 1 takes X; true once the first move prompt waits.
bool prima_mutare(Ecran &e) {
  e.scrie("x\n");
  return e.asteapta_prompt(prompt_mutare(1));
}

// Every cell, each clicked somewhere else in its area: a draw.
TEST(Clic, AClickOnEachCellPlaysItAsTyped) {
  Ecran e(30, 80);
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  EXPECT_NE(e.clicuri, 0) << "click reports asked for as the window opens";
  e.scrie("x\n");
  const int mutari[] = {1, 2, 3, 5, 4, 6, 8, 7, 9};
  for (int i = 0; i < 9; i++) {
    const int jucator = i % 2 + 1;
    const int k = mutari[i];
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(jucator))) << e.text();
    const std::string clic = clic_casuta(e, k, i % 3, i / 3);
    ASSERT_FALSE(clic.empty()) << "no click reports asked for";
    e.scrie(clic);
    // The number shows after the prompt, as typed, in the colours typed
    // text shows in, and the move is played.
    ASSERT_TRUE(e.pana_cand([&] { return rand_intrare(e, jucator, std::to_string(k)) >= 0; }))
        << "cell " << k << "\n"
        << e.text();
    const int r = rand_intrare(e, jucator, std::to_string(k));
    EXPECT_EQ(e.celula(r, static_cast<int>(prompt_mutare(jucator).size())).atribut(), FEREASTRA);
  }
  ASSERT_TRUE(e.asteapta("ESTE EGALITATE")) << e.text();
  const int sus = rand_exact(e, "ESTE EGALITATE") - 10;
  EXPECT_EQ(e.rand(sus + 1), " X | O | X") << e.text();
  EXPECT_EQ(e.rand(sus + 4), " X | O | O") << e.text();
  EXPECT_EQ(e.rand(sus + 7), " O | X | X") << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
}

// The board moves with the window: smaller after a resize, painted anew
// after fg; a click goes to the cell where the screen shows it.
TEST(Clic, AfterAResizeAndAfterFgTheCellIsWhereTheScreenShowsIt) {
  Ecran e(30, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  e.redimensionare(16, 60);
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && la_cursor(e, prompt_mutare(1)); }))
      << e.text();
  ASSERT_GE(sus_tabla(e), 0) << e.text();
  e.scrie(clic_casuta(e, 5));
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_EQ(casuta(e, 5), 'X') << e.text();
  // Stopped: the terminal reports no clicks; at fg it does again.
  e.scrie("\x1a");
  ASSERT_EQ(e.eveniment(), "oprit");
  ASSERT_TRUE(terminal_predat(e)) << "awaited: the user's screen, no click reports";
  ASSERT_TRUE(fg_si_fereastra(e));
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_NE(e.clicuri, 0) << "click reports asked for again at fg";
  e.scrie(clic_casuta(e, 9, 2, 2));
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_GE(rand_intrare(e, 2, "9"), 0) << e.text();
  EXPECT_EQ(casuta(e, 9), 'O') << e.text();
}

// A double click on cell 7: the first press plays it, the second lands
// on the board drawn after the move, where it would play another cell or
// be refused. One gesture is one move. The second press must follow the
// first within the double-click time; a run too slow for that is tried
// again.
TEST(Clic, ADoubleClickIsOneMove) {
  bool judecat = false;
  for (int incercare = 0; incercare < 5 && !judecat; incercare++) {
    Ecran e(35, 80);
    ASSERT_TRUE(prima_mutare(e)) << e.text();
    const std::string clic = clic_casuta(e, 7);
    const auto inceput = std::chrono::steady_clock::now();
    e.scrie(clic);
    ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(2)); })) << e.text();
    e.scrie(clic);
    if (std::chrono::steady_clock::now() - inceput > std::chrono::milliseconds(300)) {
      continue;
    }
    judecat = true;
    ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.tastat_preluat(); }));
    EXPECT_TRUE(la_cursor(e, prompt_mutare(2))) << "nothing entered for player 2\n" << e.text();
    EXPECT_EQ(e.text().find("OCUPATA"), std::string::npos) << e.text();
    EXPECT_EQ(casuta(e, 7), 'X') << e.text();
    for (int k : {1, 2, 3, 4, 5, 6, 8, 9}) {
      EXPECT_EQ(casuta(e, k), '0' + k) << e.text();
    }
    // A press somewhere else at once is another gesture: it plays.
    e.scrie(clic_casuta(e, 9));
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
    EXPECT_EQ(casuta(e, 9), 'O') << e.text();
  }
  EXPECT_TRUE(judecat) << "never a second press soon enough after the first";
}

// Before a click plays, the terminal is asked where its cursor is. One
// that never answers gets no click played, and typing still works.
TEST(Clic, ATerminalThatDoesNotAnswerGetsNoClickPlayed) {
  Ecran e(30, 80);
  e.raspunde = false;
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  e.scrie(clic_casuta(e, 5));
  ASSERT_TRUE(e.pana_cand([&] {
    return e.linistit() && e.tastat_preluat() && e.primit.find("\x1b[6n") != std::string::npos;
  })) << "the terminal asked where its cursor is";
  EXPECT_TRUE(la_cursor(e, prompt_mutare(1))) << e.text();
  e.scrie("7\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_EQ(casuta(e, 7), 'X') << e.text();
  EXPECT_EQ(casuta(e, 5), '5') << e.text();
}

// Another program writes to the terminal (a background job's lines): the
// board moves up without the game knowing. A click on the 5 shown plays
// 5 or nothing, never the cell the board used to have there.
TEST(Clic, AfterAnotherProgramsOutputAClickNeverPlaysAnotherCell) {
  Ecran e(24, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  const int sus_inainte = sus_tabla(e);
  e.scris_de_altul("\r\n[1]+ Done  job one\r\nline two\r\nline three\r\n");
  ASSERT_TRUE(e.pana_cand([&] { return sus_tabla(e) != sus_inainte; })) << e.text();
  for (int i = 0; i < 2; i++) {
    e.scrie(clic_casuta(e, 5));
    ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.tastat_preluat(); }));
  }
  for (int k = 1; k <= 9; k++) {
    if (k != 5) {
      EXPECT_EQ(e.text().find(prompt_mutare(1) + std::to_string(k)), std::string::npos)
          << "cell " << k << " played\n"
          << e.text();
    }
  }
  // Typing still plays, and on the board drawn after it clicks play again.
  if (e.text().find(prompt_mutare(1) + "5") == std::string::npos) {
    e.scrie("5\n");
  }
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  e.scrie(clic_casuta(e, 1));
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_EQ(casuta(e, 1), 'O') << e.text();
}

// A click that is not on a cell, or not of the left button alone, or made
// with something typed: nothing shows and nothing is entered. The entry
// typed after it is the one the game takes.
struct Nimic {
  const char *nume;
  std::string inainte; // typed before the click
  int rand, coloana;   // from the board's first line
  int buton;
  std::string dupa; // typed after: with `inainte`, the entry taken
};

void PrintTo(const Nimic &k, std::ostream *os) {
  *os << k.nume;
}

class ClicNimic : public ::testing::TestWithParam<Nimic> {};

TEST_P(ClicNimic, NothingShowsAndNothingIsEntered) {
  const Nimic &k = GetParam();
  Ecran e(30, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  e.scrie(k.inainte);
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(1) + k.inainte); }));
  const std::string clic = e.clic(sus_tabla(e) + k.rand, k.coloana, k.buton);
  ASSERT_FALSE(clic.empty());
  e.scrie(clic + k.dupa);
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  const std::string intrare = k.inainte + k.dupa.substr(0, k.dupa.size() - 1);
  EXPECT_GE(rand_intrare(e, 1, intrare), 0) << e.text();
  EXPECT_EQ(casuta(e, 5), '5') << e.text();
  EXPECT_EQ(casuta(e, std::stoi(intrare)), 'X') << e.text();
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClicNimic,
    ::testing::Values(
        Nimic{"OnABar", "", 4, 3, 1, "7\n"}, Nimic{"OnTheOtherBar", "", 4, 7, 1, "7\n"},
        Nimic{"RightOfTheBoard", "", 4, 11, 1, "7\n"},
        Nimic{"OnTheEmptyLineBelow", "", 9, 5, 1, "7\n"}, Nimic{"OnThePrompt", "", 10, 3, 1, "7\n"},
        Nimic{"AboveTheBoard", "", -1, 5, 1, "7\n"}, Nimic{"MiddleButton", "", 4, 5, 2, "7\n"},
        Nimic{"RightButton", "", 4, 5, 3, "7\n"}, Nimic{"WheelUp", "", 4, 5, 4, "7\n"},
        Nimic{"WheelDown", "", 4, 5, 5, "7\n"}, Nimic{"WithAnEntryHalfTyped", "1", 4, 5, 1, "\n"}),
    [](const ::testing::TestParamInfo<Nimic> &i) { return std::string(i.param.nume); });

// At the symbol prompt and at the replay question a click enters nothing:
// the board is there, but these are no moves.
TEST(Clic, AtTheSymbolPromptAndTheReplayQuestionNothingIsEntered) {
  Ecran e(30, 80);
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie(e.clic(3, 5) + "x\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  EXPECT_GE(rand_exact(e, prompt_simbol + " x"), 0) << e.text();
  e.scrie("5\n1\n3\n2\n7\n");
  ASSERT_TRUE(e.asteapta(intrebare)) << e.text();
  e.scrie(clic_casuta(e, 9) + "0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  EXPECT_NE(e.octeti().find("[0]NU\x1b[47m\n\x1b[32m0\n"), std::string::npos)
      << "the answer typed is the one shown and taken";
  ecran_utilizator(e);
}

// Clicked during the computer's pause: the click is dropped; at the next
// prompt what is typed is the entry.
TEST(Clic, DuringTheComputersPauseAClickDoesNothing) {
  Ecran e(40, 80, {}, {"--calculator", "--samanta=7"});
  ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
  e.scrie("x\n5\n");
  ASSERT_TRUE(e.pana_cand([&] { return e.in_pauza() && la_cursor(e, prompt_mutare(2)); }))
      << e.text();
  e.scrie(clic_casuta(e, 1));
  ASSERT_TRUE(e.pana_cand([&] { return rand_intrare(e, 2, "4") >= 0; })) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  e.scrie("9\n");
  ASSERT_TRUE(e.pana_cand([&] { return rand_intrare(e, 1, "9") >= 0; })) << e.text();
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_EQ(casuta(e, 1), '1') << e.text();
  EXPECT_EQ(casuta(e, 9), 'X') << e.text();
}

// Reports cut into single bytes still play; reports that are none, and
// one cut short, show nothing and enter nothing, and what is typed after
// them is read as typed.
TEST(Clic, AReportCutIntoBytesStillPlays) {
  Ecran e(30, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  for (char b : clic_casuta(e, 3)) {
    e.scrie(std::string(1, b));
  }
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_GE(rand_intrare(e, 1, "3"), 0) << e.text();
  EXPECT_EQ(casuta(e, 3), 'X') << e.text();
}

// A press on cell 5 (ESC [ < 0 ; column ; row M), spoilt one way or
// another: were it taken, cell 5 would be played.
struct Stricat {
  const char *nume;
  std::string (*stricare)(int coloana, int rand);
};

void PrintTo(const Stricat &k, std::ostream *os) {
  *os << k.nume;
}

class ClicStricat : public ::testing::TestWithParam<Stricat> {};

TEST_P(ClicStricat, NothingShowsAndWhatFollowsIsTyped) {
  Ecran e(30, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  // Where a click on cell 5 is reported, from the report itself.
  const std::string clic = clic_casuta(e, 5);
  int buton = -1;
  int coloana = 0;
  int rand = 0;
  ASSERT_EQ(std::sscanf(clic.c_str(), "\x1b[<%d;%d;%dM", &buton, &coloana, &rand), 3) << clic;
  for (char b : GetParam().stricare(coloana, rand)) {
    e.scrie(std::string(1, b));
  }
  // Taken in, and nothing held back any more.
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && !e.in_pauza(); })) << e.text();
  EXPECT_TRUE(la_cursor(e, prompt_mutare(1))) << "nothing shows\n" << e.text();
  e.scrie("7\n");
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_GE(rand_intrare(e, 1, "7"), 0) << e.text();
  EXPECT_EQ(casuta(e, 7), 'X') << e.text();
  EXPECT_EQ(casuta(e, 5), '5') << e.text();
}

std::string numere(const std::string &s) {
  return "\x1b[<" + s;
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ClicStricat,
    ::testing::Values(
        Stricat{"ARowMissing", [](int c, int) { return numere("0;" + std::to_string(c) + "M"); }},
        Stricat{"ANumberTooMany",
                [](int c, int r) {
                  return numere("0;" + std::to_string(c) + ";" + std::to_string(r) + ";1M");
                }},
        Stricat{"AnEmptyButton",
                [](int c, int r) {
                  return numere(";" + std::to_string(c) + ";" + std::to_string(r) + "M");
                }},
        Stricat{"AnotherSeparator",
                [](int c, int r) {
                  return numere("0;" + std::to_string(c) + ":" + std::to_string(r) + "M");
                }},
        Stricat{"AnotherEnd",
                [](int c, int r) {
                  return numere("0;" + std::to_string(c) + ";" + std::to_string(r) + "X");
                }},
        Stricat{"ReleaseAlone",
                [](int c, int r) {
                  return numere("0;" + std::to_string(c) + ";" + std::to_string(r) + "m");
                }},
        Stricat{"CutShort",
                [](int c, int r) {
                  return numere("0;" + std::to_string(c) + ";" + std::to_string(r));
                }},
        Stricat{"HugeNumbers",
                [](int, int) { return numere("0;99999999999999999999;99999999999999999999M"); }}),
    [](const ::testing::TestParamInfo<Stricat> &i) { return std::string(i.param.nume); });

// Two computers: a click made while the other computer's player moves
// enters nothing here, then or later.
TEST(ClicRetea, AtTheOtherPlayersPromptAClickDoesNothing) {
  DouaTerminale d;
  ASSERT_TRUE(d.asculta) << d.gazda.text();
  Ecran &h = d.gazda;
  Ecran &o = *d.oaspete;
  ASSERT_TRUE(h.asteapta_prompt(prompt_simbol)) << h.text();
  h.scrie("x\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(1) + anunt_asteptare(1))) << o.text();
  // Player 1 is at the other computer: the guest's click goes nowhere.
  o.scrie(clic_casuta(o, 1));
  ASSERT_TRUE(o.pana_cand(
      [&] { return o.linistit() && la_cursor(o, prompt_mutare(1) + anunt_asteptare(1)); }));
  h.scrie("5\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
  o.scrie("9\n");
  ASSERT_TRUE(o.pana_cand([&] { return rand_intrare(o, 2, "9") >= 0; })) << o.text();
  ASSERT_TRUE(h.asteapta_prompt(prompt_mutare(1))) << h.text();
  EXPECT_EQ(casuta(h, 1), '1') << h.text();
  EXPECT_EQ(casuta(h, 9), 'O') << h.text();
  // And the guest's own move can be clicked.
  h.scrie("1\n");
  ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
  o.scrie(clic_casuta(o, 3));
  // The guest's terminal says where its cursor is, and the move goes.
  ASSERT_TRUE(o.pana_cand([&] { return rand_intrare(o, 2, "3") >= 0; })) << o.text();
  ASSERT_TRUE(h.asteapta_prompt(prompt_mutare(1))) << h.text();
  EXPECT_GE(rand_intrare(h, 2, "3"), 0) << h.text();
  // The host leaves: the guest, waiting for its move, ends too, each
  // terminal given back with no click reports left on.
  h.scrie("\x03");
  EXPECT_EQ(h.eveniment(), "semnal 2");
  EXPECT_EQ(o.eveniment(), "iesit 1");
  h.pana_la_capat();
  o.pana_la_capat();
  EXPECT_EQ(h.clicuri, 0);
  ecran_utilizator(o);
}

} // namespace

namespace {

// Erasing where the line meets the row's end, as in xterm and tmux: the
// rows from the prompt's on show exactly the line held, and a click on
// cell 5 after it plays 5.
struct Margine {
  const char *nume;
  std::string taste;
  std::vector<std::string> randuri; // from the prompt's row on
};

void PrintTo(const Margine &k, std::ostream *os) {
  *os << k.nume;
}

class ClicMargine : public ::testing::TestWithParam<Margine> {};

std::string a(int n, char ch = 'a') {
  return std::string(static_cast<std::size_t>(n), ch);
}

// Nothing is left below the line held; Ctrl-U then empties it, and a
// click on cell 5 plays it for player 1.
void gol_dedesubt_si_clic(Ecran &e) {
  for (int r = e.rand_cursor() + 1; r < e.rows; r++) {
    EXPECT_EQ(e.rand(r), "") << e.text();
  }
  e.scrie("\x15");
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && la_cursor(e, prompt_mutare(1)); }))
      << e.text();
  e.scrie(clic_casuta(e, 5));
  ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
  EXPECT_EQ(casuta(e, 5), 'X') << e.text();
}

TEST_P(ClicMargine, TheScreenShowsTheLineHeldAndAClickPlaysTheCellUnderIt) {
  const Margine &k = GetParam();
  Ecran e(24, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  e.scrie(k.taste);
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.tastat_preluat(); }));
  for (std::size_t i = 0; i < k.randuri.size(); i++) {
    EXPECT_EQ(
        e.rand(e.rand_cursor() - static_cast<int>(k.randuri.size()) + 1 + static_cast<int>(i)),
        k.randuri[i])
        << e.text();
  }
  gol_dedesubt_si_clic(e);
}

INSTANTIATE_TEST_SUITE_P(Margins, ClicMargine,
                         ::testing::Values(Margine{"ACharacterInTheLastColumnErased",
                                                   a(54) + "\x7f" + "b",
                                                   {prompt_mutare(1) + a(53) + "b"}},
                                           Margine{"AWrappedLineErasedBackOverTheRowEnd",
                                                   a(60) + a(8, '\x7f') + "b",
                                                   {prompt_mutare(1) + a(52) + "b"}},
                                           Margine{"AWideCharacterThatWrappedErased",
                                                   a(53) + "\xf0\x9f\x98\x80\x7f\x7f",
                                                   {prompt_mutare(1) + a(52)}},
                                           Margine{"CtrlWAcrossTheRowEnd",
                                                   a(30) + " " + a(40, 'b') + "\x17" + "c",
                                                   {prompt_mutare(1) + a(30) + " c"}},
                                           Margine{"ALongLineWrappedTwice",
                                                   a(150),
                                                   {prompt_mutare(1) + a(54), a(80), a(16)}}),
                         [](const ::testing::TestParamInfo<Margine> &i) {
                           return std::string(i.param.nume);
                         });

} // namespace

namespace {

// A half-typed line over two rows, the window made narrower: shown again
// wrapped anew, erased as it shows, and a click after it plays the cell
// under it.
TEST(ClicRepictare, AHalfTypedLineOverTwoRowsIsErasedAsItShowsAfterAResize) {
  Ecran e(24, 80);
  ASSERT_TRUE(prima_mutare(e)) << e.text();
  e.scrie(a(60));
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.rand(e.rand_cursor()) == a(6); }))
      << e.text();
  e.redimensionare(24, 70);
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.rand(e.rand_cursor()) == a(16); }))
      << e.text();
  EXPECT_EQ(e.rand(e.rand_cursor() - 1), prompt_mutare(1) + a(44)) << e.text();
  e.scrie(a(17, '\x7f'));
  ASSERT_TRUE(e.pana_cand([&] { return e.linistit() && e.tastat_preluat(); }));
  EXPECT_EQ(e.rand(e.rand_cursor()), prompt_mutare(1) + a(43)) << e.text();
  gol_dedesubt_si_clic(e);
}

} // namespace

namespace {

// In English, on the screen: the texts in their colours, the typed echo
// in the window's, and a click still lands on the cell clicked.
TEST(ClicEngleza, AnEnglishGameInItsColoursWithAClick) {
  Ecran e(30, 80, {"LANGUAGE=en"});
  const std::string simbol = "PLAYER 1 CHOOSE YOUR SYMBOL";
  ASSERT_TRUE(e.asteapta_prompt(simbol)) << e.text();
  EXPECT_EQ(atribut_la(e, simbol), 0x04);
  e.scrie("x\n");
  const std::string mutare1 = "PLAYER 1 ENTER THE POSITION=";
  ASSERT_TRUE(e.asteapta_prompt(mutare1)) << e.text();
  EXPECT_NE(rand_exact(e, "PLAYER 2 is O"), -1) << e.text();
  EXPECT_EQ(atribut_la(e, mutare1), 0x0B);
  // A click on the middle cell plays 5, shown as typed.
  e.scrie(clic_casuta(e, 5));
  ASSERT_TRUE(e.asteapta_prompt("PLAYER 2 ENTER THE POSITION=")) << e.text();
  EXPECT_NE(rand_exact(e, mutare1 + "5"), -1) << e.text();
  EXPECT_EQ(casuta(e, 5), 'X') << e.text();
  e.scrie("5\n");
  ASSERT_TRUE(e.asteapta("THE CELL IS ALREADY TAKEN")) << e.text();
  EXPECT_EQ(atribut_la(e, "THE CELL IS ALREADY TAKEN"), 0x0C);
  e.scrie("1\n3\n2\n7\n");
  ASSERT_TRUE(e.asteapta("[0]NO")) << e.text();
  EXPECT_EQ(atribut_la(e, "THE WINNER IS PLAYER 1"), 0x0A);
  EXPECT_NE(rand_exact(e, "DO YOU WANT TO PLAY AGAIN?"), -1) << e.text();
  EXPECT_EQ(e.text().find("JUCATOR"), std::string::npos) << e.text();
  EXPECT_EQ(e.goale_altfel(FEREASTRA), "") << e.text();
  e.scrie("0\n");
  EXPECT_EQ(e.eveniment(), "iesit 0");
  e.pana_la_capat();
  ecran_utilizator(e);
}

} // namespace
