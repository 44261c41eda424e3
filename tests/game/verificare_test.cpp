#include <cstring>

#include <gtest/gtest.h>

#include "game/game.h"

namespace {

// Lays a board given in reading order, e.g. "X23X5OX89".
void tabla(const char *celule) {
  std::memcpy(M, celule, 9);
}

struct Caz {
  const char *tabla;
  int linie;
};

class Verificare : public ::testing::TestWithParam<Caz> {};

TEST_P(Verificare, FindsExactlyTheCompleteLines) {
  tabla(GetParam().tabla);
  EXPECT_EQ(VERIFICARE(), GetParam().linie) << GetParam().tabla;
}

INSTANTIATE_TEST_SUITE_P(Boards, Verificare,
                         ::testing::Values(
                             // No move yet.
                             Caz{"123456789", 0},
                             // Each of the eight lines.
                             Caz{"XXX456789", 1}, Caz{"123OOO789", 1}, Caz{"123456XXX", 1},
                             Caz{"O23O56O89", 1}, Caz{"1X34X67X9", 1}, Caz{"12O45O78O", 1},
                             Caz{"X234X678X", 1}, Caz{"12O4O6O89", 1},
                             // Two letters and a digit are never a line, in any position.
                             Caz{"XX3456789", 0}, Caz{"1OO456789", 0}, Caz{"X2X456789", 0},
                             Caz{"X234X6789", 0}, Caz{"12O4O6789", 0},
                             // Mixed letters in a line.
                             Caz{"XOX456789", 0},
                             // A full board without a line.
                             Caz{"XOXXOOOXX", 0},
                             // A full board whose only line is the last diagonal.
                             Caz{"OXXXXOXOO", 1}));

TEST(Resetare, PutsTheDigitsBackAndTheCounterToZero) {
  tabla("XOXXOOOXX");
  pas = 9;
  p1 = 'O';
  p2 = 'X';
  RESETARE();
  EXPECT_EQ(std::string(&M[0][0], 9), "123456789");
  EXPECT_EQ(pas, 0);
  EXPECT_EQ(p1, 'O') << "the symbols are chosen anew, not reset";
  EXPECT_EQ(p2, 'X');
}

} // namespace
