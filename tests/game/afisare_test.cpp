/*
 * Checks the exact text and colours AFISARE writes for the board, captured with each colour change
 * as a tag such as {0C}. Both tests begin with RESETARE because the board M is global and keeps
 * what an earlier test put in it.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"
#include "game/game.h"

namespace {

TEST(Afisare, InitialBoardWithTheColourOfEveryPiece) {
  RESETARE();
  EXPECT_EQ(capture("", AFISARE), "{0C}   |   |   \n"
                                  "{07} 1{0C} | {07}2{0C} | {07}3 \n"
                                  "{0C}_  | _ |  _\n"
                                  "   |   |   \n"
                                  "{07} 4{0C} | {07}5{0C} | {07}6 \n"
                                  "{0C}_  |  _|  _\n"
                                  "   |   |   \n"
                                  "{07} 7{0C} | {07}8{0C} | {07}9 \n"
                                  "{0C}   |   |   \n"
                                  "\n");
}

TEST(Afisare, TakenCellsShowTheirLetterTheOthersTheirDigit) {
  RESETARE();
  // M is indexed by row and column from 0, so these three are cells 5, 1 and 9.
  M[1][1] = 'X';
  M[0][0] = 'O';
  M[2][2] = 'X';
  const std::string s = capture("", AFISARE);
  EXPECT_NE(s.find("{07} O{0C} | {07}2{0C} | {07}3 \n"), std::string::npos) << s;
  EXPECT_NE(s.find("{07} 4{0C} | {07}X{0C} | {07}6 \n"), std::string::npos) << s;
  EXPECT_NE(s.find("{07} 7{0C} | {07}8{0C} | {07}X \n"), std::string::npos) << s;
}

} // namespace
