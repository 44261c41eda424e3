#include <climits>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"

namespace {

struct Caz {
  const char *intrare;
  int valoare;
  const char *rest; // what the next read meets
};

class CitireNumar : public ::testing::TestWithParam<Caz> {};

TEST_P(CitireNumar, ReadsOneEntryAndLeavesTheRest) {
  const Caz &k = GetParam();
  int n = 12345;
  bool citit = false;
  std::string rest;
  capture(k.intrare, [&] {
    citit = CITIRE_NUMAR(n);
    std::getline(std::cin, rest, '\0');
  });
  EXPECT_TRUE(citit);
  EXPECT_EQ(n, k.valoare);
  EXPECT_EQ(rest, k.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CitireNumar,
    ::testing::Values(Caz{"5\n", 5, "\n"}, Caz{"+7 3", 7, " 3"}, Caz{"07", 7, ""},
                      Caz{" \t\r\n-1\n", -1, "\n"}, Caz{"5abc\n", 5, "abc\n"},
                      Caz{"2147483647 ", INT_MAX, " "}, Caz{"-2147483648 ", INT_MIN, " "},
                      Caz{"000000000000000000009", 9, ""},
                      // Not numbers: 0, and the rest of the entry is dropped.
                      Caz{"abc 4", 0, " 4"}, Caz{"--3 4", 0, " 4"}, Caz{"+\n4", 0, "\n4"},
                      Caz{"-", 0, ""}, Caz{"+-", 0, ""},
                      // Too large: saturated, every digit and the rest dropped.
                      Caz{"2147483648 4", INT_MAX, " 4"}, Caz{"-2147483649x 4", INT_MIN, " 4"},
                      Caz{"99999999999999999999999999abc\n4", INT_MAX, "\n4"}));

// Only an entry taken from a line whose earlier entry was already taken is
// shown again, whole (a rejected one with the rest dropped), and each once.
TEST(CitireDinRand, OnlyEntriesFromALineUnderWayAreShownAgain) {
  int n = 0;
  char ch = 0;
  ecouri.clear();
  capture("\n5 -1 abc\n7\nhi 2\n", [&] {
    for (int i = 0; i < 3; i++) {
      CITIRE_NUMAR(n);
    }
    CITIRE_NUMAR(n);
    CITIRE_CARACTER(ch);
    CITIRE_CARACTER(ch);
    CITIRE_NUMAR(n);
  });
  EXPECT_EQ(ecouri, "{-1}{abc}{i}{2}");
}

TEST(CitireNumarEnd, EndOfInputBeforeAnyEntryIsReported) {
  for (const char *intrare : {"", " \n\t\r"}) {
    int n = 12345;
    bool citit = true;
    capture(intrare, [&] { citit = CITIRE_NUMAR(n); });
    EXPECT_FALSE(citit);
    EXPECT_EQ(n, 12345) << "left unchanged";
  }
}

TEST(CitireNumarEnd, AHugeNumberIsOneEntry) {
  std::string intrare(10'000'000, '9'); // NOLINT(bugprone-string-constructor): 10 MB on purpose
  intrare += " 3";
  int n = 0;
  std::string rest;
  capture(intrare, [&] {
    CITIRE_NUMAR(n);
    std::getline(std::cin, rest, '\0');
  });
  EXPECT_EQ(n, INT_MAX);
  EXPECT_EQ(rest, " 3");
}

} // namespace
