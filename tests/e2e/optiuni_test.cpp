// The command line of the built program: help, version, wrong arguments,
// and "--". Standard input holds a whole game, so a game started by
// mistake would show.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rulare.h"

namespace {

const std::string joc = std::string(XSIO_SESSIONS) + "/castiga_jucatorul_1";

TEST(Optiuni, HelpListsEveryOptionAndTheExitStatusesThenEnds) {
  const Rezultat r = rulare(joc + ".in", Iesire::fisier, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.erori, "");
  EXPECT_EQ(r.iesire.rfind("Utilizare: xsio [OPTIUNI]\n", 0), 0U) << r.iesire;
  for (const char *text : {"-c, --calculator[=N]", "--nivel=NIVEL", "usor", "mediu", "greu",
                           "--samanta=N", "-h, --help", "-V, --version", "\n  --  ", "NO_COLOR",
                           "TERM", "\n  0  ", "\n  1  ", "\n  2  "}) {
    EXPECT_NE(r.iesire.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(r.iesire.find("JUCATOR"), std::string::npos) << "a game was started";
  EXPECT_EQ(r.iesire.find('\x1b'), std::string::npos);
  EXPECT_EQ(rulare(joc + ".in", Iesire::fisier, {"-h"}).iesire, r.iesire);
}

TEST(Optiuni, VersionIsOneLine) {
  for (const char *arg : {"--version", "-V"}) {
    const Rezultat r = rulare(joc + ".in", Iesire::fisier, {arg});
    EXPECT_EQ(r.status, 0) << arg;
    EXPECT_EQ(r.iesire, "xsio " XSIO_VERSIUNE "\n") << arg;
    EXPECT_EQ(r.erori, "") << arg;
  }
}

TEST(Optiuni, DoubleDashEndsTheOptionsAndTheGameIsAsWithout) {
  const Rezultat r = rulare(joc + ".in", Iesire::fisier, {"--"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.iesire, citire(joc + ".out"));
}

TEST(Optiuni, TheSameSeedPlaysTheSameSessionTwice) {
  const std::string intrare =
      fisier_temporar("samanta", "o 1 2 3 4 5 6 7 8 9 1 x 9 8 7 6 5 4 3 2 1 0");
  const std::vector<std::string> args = {"-c", "--nivel", "usor", "--samanta", "42"};
  const Rezultat a = rulare(intrare, Iesire::fisier, args);
  const Rezultat b = rulare(intrare, Iesire::fisier, args);
  EXPECT_EQ(a.status, 0);
  EXPECT_NE(a.iesire.find("JUCATOR 2 INTRODU POZITIA="), std::string::npos);
  EXPECT_EQ(a.iesire, b.iesire);
}

struct Gresit {
  std::vector<std::string> args;
  const char *eroare; // the line on standard error
};

class OptiuniGresite : public ::testing::TestWithParam<Gresit> {};

TEST_P(OptiuniGresite, OneLineOnStandardErrorAndStatusTwo) {
  const Rezultat r = rulare(joc + ".in", Iesire::fisier, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.iesire, "");
  EXPECT_EQ(r.erori, GetParam().eroare);
}

INSTANTIATE_TEST_SUITE_P(
    Optiuni, OptiuniGresite,
    ::testing::Values(
        Gresit{{"--bogus"}, "xsio: optiune necunoscuta '--bogus'; vezi xsio --help\n"},
        Gresit{{"-x"}, "xsio: optiune necunoscuta '-x'; vezi xsio --help\n"},
        Gresit{{"-hq"}, "xsio: optiune necunoscuta '-q'; vezi xsio --help\n"},
        Gresit{{"--help=da"}, "xsio: optiunea nu primeste valoare '--help=da'; vezi xsio --help\n"},
        Gresit{{"joc"}, "xsio: argument neasteptat 'joc'; vezi xsio --help\n"},
        Gresit{{"-"}, "xsio: argument neasteptat '-'; vezi xsio --help\n"},
        Gresit{{"--", "--help"}, "xsio: argument neasteptat '--help'; vezi xsio --help\n"},
        Gresit{{"--calculator=3"}, "xsio: valoare gresita '--calculator=3'; vezi xsio --help\n"},
        Gresit{{"--calculator="}, "xsio: valoare gresita '--calculator='; vezi xsio --help\n"},
        Gresit{{"-c0"}, "xsio: valoare gresita '-c0'; vezi xsio --help\n"},
        Gresit{{"-c", "1"}, "xsio: argument neasteptat '1'; vezi xsio --help\n"},
        Gresit{{"-c", "--nivel=expert"},
               "xsio: valoare gresita '--nivel=expert'; vezi xsio --help\n"},
        Gresit{{"-c", "--nivel"}, "xsio: optiunea cere o valoare '--nivel'; vezi xsio --help\n"},
        Gresit{{"--nivel=greu"},
               "xsio: optiune folosita fara --calculator '--nivel=greu'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta=-1"}, "xsio: valoare gresita '--samanta=-1'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta", "x"}, "xsio: valoare gresita '--samanta x'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta=18446744073709551616"},
               "xsio: valoare gresita '--samanta=18446744073709551616'; vezi xsio --help\n"},
        // A wrong argument wins over help asked for before it.
        Gresit{{"--help", "--versiune"},
               "xsio: optiune necunoscuta '--versiune'; vezi xsio --help\n"}));

} // namespace
