// Whole sessions through the built program: what is typed comes from
// sessions/NAME.in, and what is written must be sessions/NAME.out byte for
// byte, with the expected exit status. Some sessions play against the
// computer, with a fixed seed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rulare.h"

namespace {

struct Sesiune {
  const char *nume;
  int status;
  std::vector<std::string> args{};
};

class Sesiuni : public ::testing::TestWithParam<Sesiune> {};

TEST_P(Sesiuni, WritesExactlyTheExpectedBytesAndStatus) {
  const std::string baza = std::string(XSIO_SESSIONS) + "/" + GetParam().nume;
  const Rezultat r = rulare(baza + ".in", Iesire::fisier, GetParam().args);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.iesire, citire(baza + ".out"));
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, Sesiuni,
    ::testing::Values(Sesiune{"castiga_jucatorul_1", 0}, Sesiune{"castiga_jucatorul_2", 0},
                      Sesiune{"egalitate", 0}, Sesiune{"a_noua_mutare", 0}, Sesiune{"reluare", 0},
                      Sesiune{"refuzuri", 0}, Sesiune{"totul_pe_un_rand", 0},
                      Sesiune{"sfarsit_la_simbol", 1}, Sesiune{"sfarsit_la_mutare", 1},
                      Sesiune{"sfarsit_la_reluare", 0},
                      // Ctrl-Z's byte (0x1A) in what comes through a pipe is an
                      // entry like any other, refused; it ends nothing, on Windows
                      // too.
                      Sesiune{"octet_1a", 0},
                      // The person moves first and beats the middle level with a fork.
                      Sesiune{"calculator_2", 0, {"--calculator", "--samanta=7"}},
                      // The computer moves first at the hardest level, then opens the
                      // next game too: input ends only at the person's prompt.
                      Sesiune{
                          "calculator_1", 1, {"--calculator=1", "--nivel=greu", "--samanta=7"}}),
    [](const ::testing::TestParamInfo<Sesiune> &i) { return std::string(i.param.nume); });

} // namespace
