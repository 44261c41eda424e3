/*
 * Runs ALEGERE on scripted input and checks its exact output, the symbols left in the globals p1
 * and p2, and what input remains unread. One valid character settles both players' symbols, while
 * a refused one brings a new prompt. Input that ends before a valid character ends the program
 * with status 1.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"
#include "game/game.h"

namespace {

const std::string prompt = "\n{04}JUCATOR 1 ALEGE-TI CARACTERUL ";
const std::string refuz = "{65}POTI FOLOSI DOAR X SI O\n";
const std::string doiO = "\nJUCATOR 2 este O\n";
const std::string doiX = "\nJUCATOR 2 este X\n";

struct Caz {
  const char *intrare;
  char p1, p2;
  std::string iesire;
  std::string rest; // what is left of the input for the next read
};

class Alegere : public ::testing::TestWithParam<Caz> {};

TEST_P(Alegere, AcceptsXAndOInEitherCaseAndTheDigitZero) {
  const Caz &k = GetParam();
  // Cleared so that symbols left by an earlier case cannot make this one pass.
  p1 = p2 = 0;
  std::string rest;
  const std::string out = capture(k.intrare, [&] {
    ALEGERE();
    // Reads up to a NUL, which none of these inputs holds, so the rest keeps its line ends.
    std::getline(std::cin, rest, '\0');
  });
  EXPECT_EQ(out, k.iesire);
  EXPECT_EQ(p1, k.p1);
  EXPECT_EQ(p2, k.p2);
  EXPECT_EQ(rest, k.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Alegere,
    ::testing::Values(
        Caz{"X\n", 'X', 'O', prompt + doiO, "\n"}, Caz{"x\n", 'X', 'O', prompt + doiO, "\n"},
        Caz{"O\n", 'O', 'X', prompt + doiX, "\n"}, Caz{"o\n", 'O', 'X', prompt + doiX, "\n"},
        Caz{"0\n", 'O', 'X', prompt + doiX, "\n"}, Caz{" \t\r\n\v\fx", 'X', 'O', prompt + doiO, ""},
        // One character per attempt: h, e, l, l refused, o taken.
        Caz{"hello 5\n", 'O', 'X',
            prompt + refuz + prompt + refuz + prompt + refuz + prompt + refuz + prompt + doiX,
            " 5\n"}));

TEST(AlegereEnd, EndOfInputEndsTheProgramWithStatusOne) {
  for (const char *intrare : {"", "  \n", "ab"}) {
    int status = 0;
    capture(intrare, ALEGERE, &status);
    EXPECT_EQ(status, 1) << intrare;
  }
}

// A NUL byte, a byte above 127, an escape and a digit are each refused once.
TEST(AlegereEnd, RefusedBytesIncludingNulAreEachAnsweredOnce) {
  // The length is given because the NUL would otherwise end the string; the literal is split so
  // that \x1b does not take the 1 as another hex digit.
  const std::string intrare("\0\xff\x1b"
                            "1X",
                            5);
  p1 = p2 = 0;
  const std::string out = capture(intrare, ALEGERE);
  EXPECT_EQ(out, prompt + refuz + prompt + refuz + prompt + refuz + prompt + refuz + prompt + doiO);
  EXPECT_EQ(p1, 'X');
}

} // namespace
