#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"
#include "game/game.h"
#include "numar.h"

namespace {

// The line every board drawing begins with.
const std::string tabla = "{0C}   |   |   \n{07} ";

struct Caz {
  const char *intrare;
  int mutari;
  const char *anunt; // with its colours; the last thing a game writes
};

class Joc : public ::testing::TestWithParam<Caz> {};

TEST_P(Joc, PlaysToTheEndAndAnnouncesTheOutcome) {
  RESETARE();
  const std::string out = capture(GetParam().intrare, JOC);
  EXPECT_EQ(pas, GetParam().mutari);
  EXPECT_EQ(numar(out, tabla), static_cast<std::size_t>(pas) + 1)
      << "the board is drawn before every move and once after the last";
  const std::string anunt = GetParam().anunt;
  ASSERT_GE(out.size(), anunt.size());
  EXPECT_EQ(out.substr(out.size() - anunt.size()), anunt);
}

INSTANTIATE_TEST_SUITE_P(
    Games, Joc,
    ::testing::Values(
        // Player 1 wins with the fifth move (diagonal 3-5-7).
        Caz{"x 5 1 3 2 7", 5, "\n{0A}CASTIGATORUL ESTE JUCATORUL 1\n{07}"},
        // Player 2 wins with the sixth move (row 1-2-3).
        Caz{"o 5 1 9 2 4 3", 6, "\n{0A}CASTIGATORUL ESTE JUCATORUL 2\n{07}"},
        // Nine moves, no line.
        Caz{"x 1 2 3 5 4 6 8 7 9", 9, "\n{06}ESTE EGALITATE\n{07}"},
        // The ninth move completes a line: player 1 won it.
        Caz{"X 1 3 2 4 5 7 6 8 9", 9, "\n{0A}CASTIGATORUL ESTE JUCATORUL 1\n{07}"},
        // Refused entries do not redraw the board or change the mover.
        Caz{"z x 5 5 10 1 3 abc 2 7", 5, "\n{0A}CASTIGATORUL ESTE JUCATORUL 1\n{07}"}));

} // namespace
