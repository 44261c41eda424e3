// The cursor followed as the terminal moves it, and the board's row after
// what is written below it.
#include <string>

#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

void scrie(const std::string &s) {
  cursor_octeti(s.data(), s.size());
}

// The board's row, or -100 when there is none.
int tabla() {
  int r = 0;
  return tabla_rand(r) ? r : -100;
}

struct Caz {
  const char *nume;
  int randuri, coloane;
  std::string inainte; // written before the board
  std::string dupa;    // written after the board begins
  int rand_tabla;
};

void PrintTo(const Caz &k, std::ostream *os) {
  *os << k.nume;
}

class Cursor : public ::testing::TestWithParam<Caz> {};

TEST_P(Cursor, TheBoardIsWhereTheTerminalPutsIt) {
  const Caz &k = GetParam();
  cursor_nou(k.randuri, k.coloane);
  scrie(k.inainte);
  cursor_tabla();
  scrie(k.dupa);
  EXPECT_EQ(tabla(), k.rand_tabla);
}

const std::string tabla_desenata =
    "   |   |   \n 1 | 2 | 3 \n_  | _ |  _\n   |   |   \n 4 | 5 | 6 \n"
    "_  |  _|  _\n   |   |   \n 7 | 8 | 9 \n   |   |   \n\n";

INSTANTIATE_TEST_SUITE_P(
    Screens, Cursor,
    ::testing::Values(
        Caz{"AtTheTop", 24, 80, "", tabla_desenata, 0},
        Caz{"BelowTwoLines", 24, 80, "a\nb\n", tabla_desenata, 2},
        Caz{"ScrolledUp", 12, 80, "a\nb\nc\n", tabla_desenata + "PROMPT=", 1},
        Caz{"PartlyAboveTheTop", 8, 80, "", tabla_desenata + "x\ny\n", -5},
        Caz{"AfterTextOnTheLineTheNextLine", 24, 80, "abc", "", 1},
        Caz{"ColoursAndClearingMoveNothing", 24, 80, "\x1b[91;40m\x1b[?1049h\x1b[32;47m\x1b[2J",
            "\x1b[0m", 0},
        Caz{"HomeGoesToTheTop", 24, 80, "a\nb\nc\x1b[2J\x1b[H", "", 0},
        Caz{"ALongLineWraps", 24, 12, std::string(30, 'x') + "\n", "", 3},
        Caz{"ALineOfExactlyTheWidthTakesOneRow", 24, 12, std::string(12, 'x') + "\n", "", 1},
        Caz{"AWideCharacterThatDoesNotFitWraps", 24, 12,
            std::string(11, 'x') + "\xf0\x9f\x9a\x80" + "\n", "", 2},
        Caz{"BackspacesStayOnTheRow", 24, 12, std::string(12, 'x') + "\b \b\b \b\n", "", 1},
        Caz{"AMoveUpThenScrollingMovesTheBoard", 4, 80, "", "a\nb\nc\x1b[2A\r\n\n\n\nd", -1},
        // Narrower than a board line: the board wraps, no cell is where a
        // click would place it.
        Caz{"ABoardWiderThanTheScreenIsNone", 24, 10, "", tabla_desenata, -100}),
    [](const ::testing::TestParamInfo<Caz> &i) { return std::string(i.param.nume); });

struct Miscare {
  const char *nume;
  int randuri, coloane;
  std::string scris;
  int rand, coloana; // where the terminal puts the cursor
};

void PrintTo(const Miscare &k, std::ostream *os) {
  *os << k.nume;
}

class CursorMiscare : public ::testing::TestWithParam<Miscare> {};

TEST_P(CursorMiscare, FollowsTheTerminal) {
  const Miscare &k = GetParam();
  cursor_nou(k.randuri, k.coloane);
  scrie(k.scris);
  int r = -1;
  int c = -1;
  cursor_ecran(r, c);
  EXPECT_EQ(r, k.rand);
  EXPECT_EQ(c, k.coloana);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMiscare,
    ::testing::Values(
        Miscare{"CarriageReturn", 24, 80, "ab\ncd\r", 1, 0},
        Miscare{"Up", 24, 80, "ab\ncd\x1b[A", 0, 2},
        Miscare{"UpStopsAtTheTop", 24, 80, "a\nb\x1b[5A", 0, 1},
        Miscare{"Right", 24, 80, "ab\x1b[5C", 0, 7},
        Miscare{"RightStopsAtTheLastColumn", 24, 80, "\x1b[200C", 0, 79},
        Miscare{"AtTheMarginThenBackToTheRowStart", 24, 10, std::string(10, 'x') + "\r", 0, 0},
        Miscare{"PrivateSequencesMoveNothing", 24, 80, "ab\x1b[?25l\x1b[?1049h", 0, 2},
        Miscare{"EraseBelowMovesNothing", 24, 80, "ab\x1b[J\x1b[2K", 0, 2},
        Miscare{"HomeThenDown", 5, 80, "a\nb\nc\x1b[Hd\n", 1, 0}),
    [](const ::testing::TestParamInfo<Miscare> &i) { return std::string(i.param.nume); });

// The terminal says where its cursor is: it is followed from there, and
// the board drawn before is no longer trusted.
TEST(CursorTabla, WhereTheTerminalSaysItIsTheBoardIsForgotten) {
  cursor_nou(24, 80);
  scrie("a\n");
  cursor_tabla();
  scrie(tabla_desenata);
  cursor_reluat(20, 3);
  int r = -1;
  int c = -1;
  cursor_ecran(r, c);
  EXPECT_EQ(r, 20);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(tabla(), -100);
}

TEST(CursorTabla, NoBoardAfterAClearing) {
  cursor_nou(24, 80);
  cursor_tabla();
  cursor_nou(24, 80);
  EXPECT_EQ(tabla(), -100);
}

// A wide character that finds one cell free at a row's end: the follower
// carries it whole onto the next row, as most terminals do; where the
// terminal says it kept it in the row's last cell (zutty), the follower
// takes its word, for the character and for every one like it after.
struct Lat {
  const char *nume;
  int randuri;
  std::string inainte; // written before the wide character
  int rand_raport;     // where the terminal says its cursor is
  int coloana_raport;
  int rand, coloana; // where the follower has it then
  bool margine;
  bool invatat; // it now keeps wide characters as the terminal does
};

void PrintTo(const Lat &k, std::ostream *os) {
  *os << k.nume;
}

class CursorLat : public ::testing::TestWithParam<Lat> {};

TEST_P(CursorLat, TheTerminalsWordIsFollowed) {
  const Lat &k = GetParam();
  terminal.cursor.lat_ramane = false;
  cursor_nou(k.randuri, 10);
  scrie(k.inainte + "aaaaaaaaa\xe4\xb8\xad"); // nine cells, then a wide character
  EXPECT_TRUE(terminal.cursor.lat_de_intrebat) << "the terminal is to be asked";
  terminal.cursor.lat_de_intrebat = false;
  cursor_lat(k.rand_raport, k.coloana_raport);
  Loc l{};
  int rand_ecran = 0;
  int coloane = 0;
  cursor_loc(l, rand_ecran, coloane);
  EXPECT_EQ(rand_ecran, k.rand);
  EXPECT_EQ(l.coloana, k.coloana);
  EXPECT_EQ(l.margine, k.margine);
  EXPECT_EQ(terminal.cursor.lat_ramane, k.invatat);
  // The line editor places the characters of a line as the follower does.
  const Loc dupa = loc_text("aaaaaaaaa\xe4\xb8\xad", 12, Loc{0, 0, false}, 10, cursor_lat_ramane());
  EXPECT_EQ(dupa.rand, k.invatat ? 0 : 1);
  EXPECT_EQ(dupa.coloana, k.invatat ? 9 : 2);
  terminal.cursor.lat_ramane = false;
}

INSTANTIATE_TEST_SUITE_P(
    Wide, CursorLat,
    ::testing::Values(Lat{"KeptOnItsRow", 24, "", 0, 9, 0, 9, true, true},
                      Lat{"KeptOnTheLastRowWhichDoesNotScroll", 2, "x\n", 1, 9, 1, 9, true, true},
                      Lat{"CarriedWholeAsFollowed", 24, "", 1, 2, 1, 2, false, false},
                      Lat{"SomewhereElseIsNoWordOnIt", 24, "", 5, 4, 1, 2, false, false}),
    [](const ::testing::TestParamInfo<Lat> &i) { return std::string(i.param.nume); });

} // namespace
