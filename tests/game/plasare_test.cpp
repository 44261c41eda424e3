/*
 * Runs PLASARE on scripted input and checks both the text it writes, colour markers included, and
 * the board and move counter it leaves behind. That state is global, so it outlives a call: a
 * second capture in the same test carries on with the other player's move, and a fresh game needs
 * RESETARE first.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"
#include "game/game.h"

namespace {

const std::string p1prompt = "{0B}JUCATOR 1 INTRODU POZITIA=";
const std::string p2prompt = "{0B}JUCATOR 2 INTRODU POZITIA=";
const std::string nuexista = "{0C}ACEASTA CASUTA NU EXISTA!\n";
const std::string ocupata = "{0C}CASUTA ESTE DEJA OCUPATA\n";

class Plasare : public ::testing::Test {
protected:
  void SetUp() override {
    RESETARE();
    // RESETARE leaves the symbols alone, so they are set here for the expected boards to hold.
    p1 = 'O';
    p2 = 'X';
  }
  static std::string tabla() {
    return {&M[0][0], 9};
  }
};

TEST_F(Plasare, PlacesTheMoversSymbolAndCountsTheMove) {
  EXPECT_EQ(capture("5\n", PLASARE), p1prompt);
  EXPECT_EQ(tabla(), "1234O6789");
  EXPECT_EQ(pas, 1);
  EXPECT_EQ(capture("1\n", PLASARE), p2prompt);
  EXPECT_EQ(tabla(), "X234O6789");
  EXPECT_EQ(pas, 2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
}

TEST_F(Plasare, EveryPositionNamesItsCellInReadingOrder) {
  for (int poz = 1; poz <= 9; poz++) {
    // Back to zero moves, so player 1 is the mover each time: 6 must give "12345O789".
    RESETARE();
    capture(std::to_string(poz), PLASARE);
    std::string asteptat = "123456789";
    asteptat[poz - 1] = 'O';
    EXPECT_EQ(tabla(), asteptat);
    EXPECT_EQ(r * 3 + c + 1, poz);
  }
}

struct Caz {
  const char *intrare;
  int refuzuri; // "does not exist" answers before the 5 is taken
};

// Plasare already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PlasareRefuz : public Plasare, public ::testing::WithParamInterface<Caz> {};

TEST_P(PlasareRefuz, PositionsThatDoNotExistAreRefusedOnceEach) {
  std::string asteptat = p1prompt;
  for (int i = 0; i < GetParam().refuzuri; i++) {
    // The expected text has one refusal and one new prompt per bad entry, so "0 -1 5" gives three
    // prompts in all.
    asteptat += nuexista + p1prompt;
  }
  EXPECT_EQ(capture(GetParam().intrare, PLASARE), asteptat);
  EXPECT_EQ(tabla(), "1234O6789");
  EXPECT_EQ(pas, 1);
}

// An entry that is no number reads as 0 and a huge one saturates, so both fall outside 1 to 9;
// "--3" is dropped whole and its 3 is never played.
INSTANTIATE_TEST_SUITE_P(Entries, PlasareRefuz,
                         ::testing::Values(Caz{"10 5", 1}, Caz{"0 -1 5", 2}, Caz{"abc 5", 1},
                                           Caz{"--3 5", 1}, Caz{"99999999999 5", 1},
                                           Caz{"-99999999999 5", 1}, Caz{"+ - 5", 2}, Caz{"+5", 0},
                                           Caz{"05", 0}, Caz{"2147483647 5", 1}));

TEST_F(Plasare, ATakenCellIsRefusedAndChangesNothing) {
  capture("5", PLASARE);
  const std::string out = capture("5 5 1", PLASARE);
  // Player 2 is asked again after each refusal, since a refused entry does not advance pas.
  EXPECT_EQ(out, p2prompt + ocupata + p2prompt + ocupata + p2prompt);
  EXPECT_EQ(tabla(), "X234O6789");
  EXPECT_EQ(pas, 2);
}

TEST_F(Plasare, EndOfInputEndsTheProgramWithStatusOne) {
  // "10" and "abc" are refused first, and the end of input is met at the prompt that follows.
  for (const char *intrare : {"", "\n", "10", "abc"}) {
    RESETARE();
    int status = 0;
    capture(intrare, PLASARE, &status);
    EXPECT_EQ(status, 1) << intrare;
    EXPECT_EQ(pas, 0);
  }
}

} // namespace
