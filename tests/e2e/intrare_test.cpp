// Standard input that cannot be read: a read error is not the end of
// input, and never a crash. The game says so in one line on standard
// error and ends as at the end of input, with status 1.
#include <string>

#include <gtest/gtest.h>

#include "rulare.h"

namespace {

struct Start {
  const char *nume;
  Intrare mod;
  const char *cale; // the file given, where there is one
};

void PrintTo(const Start &s, std::ostream *os) {
  *os << s.nume;
}

class IntrareNecitita : public ::testing::TestWithParam<Start> {};

TEST_P(IntrareNecitita, OneLineOnStandardErrorAndTheEndOfInputsEnding) {
  const Rezultat gol = rulare("/dev/null");
  ASSERT_EQ(gol.status, 1);
  ASSERT_EQ(gol.erori, "");
  const Rezultat r = rulare(GetParam().cale, Iesire::fisier, {}, GetParam().mod);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erori, "xsio: intrarea nu poate fi citita\n");
  EXPECT_EQ(r.iesire, gol.iesire) << "not the end of input's ending";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, IntrareNecitita,
    ::testing::Values(Start{"Closed", Intrare::inchisa, ""},
                      Start{"ADirectory", Intrare::citire, "/"},
                      Start{"WriteOnlyAsUnderNohup", Intrare::scriere, "/dev/null"},
                      Start{"AHungUpTerminal", Intrare::terminal_inchis, ""}),
    [](const ::testing::TestParamInfo<Start> &i) { return std::string(i.param.nume); });

} // namespace
