// The command line of the built program: help, version, wrong arguments,
// and "--". Standard input holds a whole game, so a game started by
// mistake would show.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "port_liber.h"
#include "rulare.h"

namespace {

// A path without its ending: the tests add ".in" for the entries of the game and ".out" for the
// output it must give.
const std::string joc = std::string(XSIO_SESSIONS) + "/castiga_jucatorul_1";

TEST(Optiuni, HelpListsEveryOptionAndTheExitStatusesThenEnds) {
  const Rezultat r = rulare(joc + ".in", Iesire::fisier, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.erori, "");
  EXPECT_EQ(r.iesire.rfind("Utilizare: xsio [OPTIUNI]\n", 0), 0U) << r.iesire;
  for (const char *text : {"-c, --calculator[=N]",
                           "--nivel=NIVEL",
                           "usor",
                           "mediu",
                           "greu",
                           "--samanta=N",
                           "-h, --help",
                           "-V, --version",
                           "\n  --  ",
                           "NO_COLOR",
                           "TERM",
                           "-g, --gazda[=[ADRESA:]PORT]",
                           "--loc=SECUNDE",
                           "--conectare=ADRESA[:PORT]",
                           "--computer",
                           "--level",
                           "--join",
                           "implicit " XSIO_PORT_IMPLICIT,
                           "\n  0  ",
                           "\n  1  ",
                           "\n  2  ",
                           "\n  3  ",
                           "\n  4  ",
                           "\n  128+N  "}) {
    EXPECT_NE(r.iesire.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(r.iesire.find("JUCATOR"), std::string::npos) << "a game was started";
  EXPECT_EQ(r.iesire.find('\x1b'), std::string::npos);
  EXPECT_EQ(rulare(joc + ".in", Iesire::fisier, {"-h"}).iesire, r.iesire);
  std::istringstream linii(r.iesire);
  for (std::string linie; std::getline(linii, linie);) {
    EXPECT_LE(linie.size(), 79U) << linie;
  }
}

// Help or the version that cannot be written is a failure, as any output
// that cannot be written: status 1 and one line on standard error.
TEST(Optiuni, HelpAndVersionIntoAFullDiskFail) {
  for (const char *arg : {"--help", "-h", "--version", "-V"}) {
    const Rezultat r = rulare(joc + ".in", Iesire::plina, {arg});
    EXPECT_EQ(r.status, 1) << arg;
    // The comparison is of the whole of standard error, so a second line or a repeated message
    // fails as surely as a missing one.
    EXPECT_EQ(r.erori, "xsio: iesirea nu poate fi scrisa\n") << arg;
  }
}

TEST(Optiuni, VersionIsOneLine) {
  for (const char *arg : {"--version", "-V"}) {
    const Rezultat r = rulare(joc + ".in", Iesire::fisier, {arg});
    EXPECT_EQ(r.status, 0) << arg;
    // The version macro must be a string literal, since it is joined to its neighbours at compile
    // time. Equality with the whole output is what holds it to one line.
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
  // Each game's entries name all nine cells, one list upwards and one downwards, so whichever
  // cells the computer takes, the free ones are still among them.
  const std::string intrare =
      fisier_temporar("samanta", "o 1 2 3 4 5 6 7 8 9 1 x 9 8 7 6 5 4 3 2 1 0");
  // The values stand here as words of their own, while most other tests join them to the option
  // with "=", so this run covers the separate form too.
  const std::vector<std::string> args = {"-c", "--nivel", "usor", "--samanta", "42"};
  const Rezultat a = rulare(intrare, Iesire::fisier, args);
  const Rezultat b = rulare(intrare, Iesire::fisier, args);
  EXPECT_EQ(a.status, 0);
  // Two outputs in which the computer never got to move would be equal as well. This prompt
  // belongs to the computer, which is player 2 after a bare -c, and shows that the seed had
  // something to decide.
  EXPECT_NE(a.iesire.find("JUCATOR 2 INTRODU POZITIA="), std::string::npos);
  EXPECT_EQ(a.iesire, b.iesire);
}

TEST(Optiuni, HelpTogetherWithVersionIsTheHelp) {
  const std::string ajutor = rulare(joc + ".in", Iesire::fisier, {"--help"}).iesire;
  // Only the first list names its type, and the two after it take theirs from it. The last one
  // puts both short letters in a single argument.
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--help", "--version"}, {"--version", "--help"}, {"-Vh"}}) {
    const Rezultat r = rulare(joc + ".in", Iesire::fisier, args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.iesire, ajutor) << args[0];
  }
}

// Through a pipe the person's entries are not shown and the computer's
// are: how many moves each player's prompt shows answered tells who the
// computer is.
std::size_t mutari_aratate(const std::string &iesire, int jucator) {
  const std::string prompt = "JUCATOR " + std::to_string(jucator) + " INTRODU POZITIA=";
  std::size_t n = 0;
  // The search goes on one character past the last match, so each prompt is met once and the loop
  // ends when none is left.
  for (auto i = iesire.find(prompt); i != std::string::npos; i = iesire.find(prompt, i + 1)) {
    const std::size_t d = i + prompt.size();
    // The whole condition is a bool that adds 1 or 0. "INTRODU POZITIA=5" and a newline count one;
    // a prompt followed directly by other text counts none. The length is tested first because
    // both d and d + 1 are read after it.
    n += d + 1 < iesire.size() && iesire[d] >= '1' && iesire[d] <= '9' && iesire[d + 1] == '\n';
  }
  return n;
}

// One way of asking for the computer, with the player it must then be. The test adds the seed
// itself, so the rows leave it out.
struct Rol {
  std::vector<std::string> args;
  int calculator; // the player the computer is
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Rol. A
// failed test then shows the options instead of raw bytes.
void PrintTo(const Rol &k, std::ostream *os) {
  for (const std::string &a : k.args) {
    *os << a << ' ';
  }
}

// Empty, but needed: the tests and the table are joined by this name, and a suite can have only
// one fixture class, so the plain Optiuni tests cannot share it.
class OptiuniRol : public ::testing::TestWithParam<Rol> {};

TEST_P(OptiuniRol, TheComputerPlaysThePlayerNamed) {
  const Rol &k = GetParam();
  // A copy, because the parameter is const and the seed has to be added.
  std::vector<std::string> args = k.args;
  args.emplace_back("--samanta=3");
  // Both rounds of moves, 5 1 9 3 7 2 4 6 8, name every cell once, so the person finds a free one
  // whatever the computer has taken. The leading x is for the symbol prompt, which the person
  // meets only as player 1.
  const Rezultat r = rulare(fisier_temporar("rol", "x 5 1 9 3 7 2 4 6 8 0 5 1 9 3 7 2 4 6 8 0"),
                            Iesire::fisier, args);
  EXPECT_EQ(r.status, 0) << r.erori;
  // The other player: 3 - 1 is 2 and 3 - 2 is 1.
  const int om = 3 - k.calculator;
  // Both counts are needed. The first shows that the computer moved under its own number, the
  // second that no move of the person's was taken for the computer's.
  EXPECT_GT(mutari_aratate(r.iesire, k.calculator), 0U) << r.iesire;
  EXPECT_EQ(mutari_aratate(r.iesire, om), 0U) << r.iesire;
  // As player 1 it answers the symbol prompt itself, with X.
  EXPECT_EQ(r.iesire.find("ALEGE-TI CARACTERUL X\n") != std::string::npos, k.calculator == 1);
}

// The number may be joined to the short letter or follow "=" in the long form; with no number at
// all the computer is player 2.
INSTANTIATE_TEST_SUITE_P(Roles, OptiuniRol,
                         ::testing::Values(Rol{{"-c1"}, 1}, Rol{{"--calculator=1"}, 1},
                                           Rol{{"--calculator=2"}, 2}, Rol{{"-c2"}, 2},
                                           Rol{{"-c"}, 2}, Rol{{"--calculator"}, 2}));

// The same seeds at each level: each level plays its own game, and the
// default level is mediu.
TEST(Optiuni, EachLevelPlaysItsOwnGame) {
  const std::string intrare = fisier_temporar("nivel", "x 5 1 9 3 7 2 4 6 8 0");
  // An empty level leaves --nivel out altogether, which is how the default is reached.
  auto joc_la = [&](const std::string &nivel, int samanta) {
    std::vector<std::string> args = {"-c", "--samanta=" + std::to_string(samanta)};
    if (!nivel.empty()) {
      args.push_back("--nivel=" + nivel);
    }
    return rulare(intrare, Iesire::fisier, args).iesire;
  };
  // These gather over all the seeds, because two levels may well choose the same moves for one of
  // them. Asking for a difference at every seed would fail on such a chance match; one difference
  // in twelve is enough.
  bool usor_mediu = false, mediu_greu = false, usor_greu = false;
  for (int samanta = 1; samanta <= 12; samanta++) {
    const std::string usor = joc_la("usor", samanta);
    const std::string mediu = joc_la("mediu", samanta);
    // After -c the computer is player 2, so in the check below a win of player 1 would be a loss
    // for it.
    const std::string greu = joc_la("greu", samanta);
    usor_mediu = usor_mediu || usor != mediu;
    mediu_greu = mediu_greu || mediu != greu;
    usor_greu = usor_greu || usor != greu;
    // Unlike the differences, this must hold at every seed: one mismatch already means that the
    // default is another level.
    EXPECT_EQ(joc_la("", samanta), mediu) << "seed " << samanta;
    // Perfect play never loses.
    EXPECT_EQ(greu.find("CASTIGATORUL ESTE JUCATORUL 1"), std::string::npos) << greu;
  }
  EXPECT_TRUE(usor_mediu);
  EXPECT_TRUE(mediu_greu);
  // The third pair does not follow from the other two: usor could differ from mediu, and mediu
  // from greu, with usor and greu still alike.
  EXPECT_TRUE(usor_greu);
}

TEST(Optiuni, TheSmallestAndLargestSeedsAreTaken) {
  const std::string intrare = fisier_temporar("margini", "x 5 1 9 3 7 2 4 6 8 0");
  // The ends of an unsigned 64-bit number: 18446744073709551615 is 2^64 - 1. One more is refused
  // in the table of wrong arguments below.
  for (const char *samanta : {"0", "18446744073709551615"}) {
    const Rezultat r = rulare(intrare, Iesire::fisier, {"-c", std::string("--samanta=") + samanta});
    EXPECT_EQ(r.status, 0) << samanta << ": " << r.erori;
    // Status 0 alone would not tell that the computer played, so at least one move of its own must
    // show.
    EXPECT_GT(mutari_aratate(r.iesire, 2), 0U) << samanta;
  }
  // Different seeds, different choices somewhere among these.
  EXPECT_NE(
      rulare(intrare, Iesire::fisier, {"-c", "--nivel=usor", "--samanta=0"}).iesire,
      rulare(intrare, Iesire::fisier, {"-c", "--nivel=usor", "--samanta=18446744073709551615"})
          .iesire);
}

// The English names of the options, and the level's values in either
// language and any letter case, play the same games as the Romanian ones.
struct Alias {
  std::vector<std::string> englez, roman;
};

void PrintTo(const Alias &k, std::ostream *os) {
  for (const std::string &a : k.englez) {
    *os << a << ' ';
  }
}

class OptiuniEngleze : public ::testing::TestWithParam<Alias> {};

TEST_P(OptiuniEngleze, PlayAsTheRomanianNames) {
  const std::string intrare = fisier_temporar("alias", "x 5 1 9 3 7 2 4 6 8 0 5 1 9 3 7 2 4 6 8 0");
  const Rezultat englez = rulare(intrare, Iesire::fisier, GetParam().englez);
  const Rezultat roman = rulare(intrare, Iesire::fisier, GetParam().roman);
  EXPECT_EQ(englez.status, 0) << englez.erori;
  EXPECT_EQ(englez.erori, "");
  EXPECT_EQ(englez.iesire, roman.iesire);
}

INSTANTIATE_TEST_SUITE_P(Aliases, OptiuniEngleze,
                         ::testing::Values(Alias{{"--computer", "--level=hard", "--seed=3"},
                                                 {"--calculator", "--nivel=greu", "--samanta=3"}},
                                           Alias{{"--computer=1", "--level", "EASY", "--seed", "5"},
                                                 {"-c1", "--nivel=usor", "--samanta=5"}},
                                           Alias{{"-c", "--level=Medium", "--seed=2"},
                                                 {"-c", "--nivel=mediu", "--samanta=2"}},
                                           Alias{{"-c", "--nivel=GREU", "--samanta=4"},
                                                 {"-c", "--nivel=greu", "--samanta=4"}},
                                           Alias{{"-c", "--level=Usor", "--seed=6"},
                                                 {"-c", "--nivel=usor", "--samanta=6"}}));

struct Gresit {
  std::vector<std::string> args;
  // Kept whole, with its newline, since the test compares it with everything written to standard
  // error.
  std::string eroare; // the line on standard error
};

class OptiuniGresite : public ::testing::TestWithParam<Gresit> {};

// Nothing may reach standard output, not even for arguments that begin with a valid --help: the
// whole command line has to be judged before anything is printed or played.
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
               "xsio: valoare gresita '--nivel=expert' (usor, mediu sau greu); vezi xsio --help\n"},
        Gresit{{"-c", "--nivel=dificil"},
               "xsio: valoare gresita '--nivel=dificil' (usor, mediu sau greu); vezi xsio --help\n"},
        Gresit{{"-c", "--nivel", ""},
               "xsio: valoare gresita '--nivel ' (usor, mediu sau greu); vezi xsio --help\n"},
        Gresit{{"-c", "--nivel"}, "xsio: optiunea cere o valoare '--nivel'; vezi xsio --help\n"},
        Gresit{{"--nivel=greu"},
               "xsio: optiune folosita fara --calculator '--nivel=greu'; vezi xsio --help\n"},
        Gresit{{"--samanta=5"},
               "xsio: optiune folosita fara --calculator '--samanta=5'; vezi xsio --help\n"},
        Gresit{{"--samanta", "5", "-g"},
               "xsio: optiune folosita fara --calculator '--samanta'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta=-1"}, "xsio: valoare gresita '--samanta=-1'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta", "x"}, "xsio: valoare gresita '--samanta x'; vezi xsio --help\n"},
        Gresit{{"-c", "--samanta=18446744073709551616"},
               "xsio: valoare gresita '--samanta=18446744073709551616'; vezi xsio --help\n"},
        Gresit{{"-g", "--conectare=127.0.0.1"},
               "xsio: optiuni care nu merg impreuna '--conectare=127.0.0.1'; vezi xsio --help\n"},
        Gresit{{"--conectare=127.0.0.1", "-c"},
               "xsio: optiuni care nu merg impreuna '--conectare=127.0.0.1'; vezi xsio --help\n"},
        Gresit{{"-c2", "--gazda"},
               "xsio: optiuni care nu merg impreuna '--gazda'; vezi xsio --help\n"},
        Gresit{{"--gazda=0"}, "xsio: valoare gresita '--gazda=0'; vezi xsio --help\n"},
        // The seat's time: the host's, 1 to 3600 seconds.
        Gresit{{"--loc=30"}, "xsio: optiune folosita fara --gazda '--loc=30'; vezi xsio --help\n"},
        Gresit{{"--conectare=127.0.0.1", "--loc", "30"},
               "xsio: optiune folosita fara --gazda '--loc'; vezi xsio --help\n"},
        Gresit{{"-g", "--loc=0"}, "xsio: valoare gresita '--loc=0'; vezi xsio --help\n"},
        Gresit{{"--seat=5"}, "xsio: optiune folosita fara --gazda '--seat=5'; vezi xsio --help\n"},
        Gresit{{"--host", "--join=h"},
               "xsio: optiuni care nu merg impreuna '--join=h'; vezi xsio --help\n"},
        Gresit{{"--host=0"}, "xsio: valoare gresita '--host=0'; vezi xsio --help\n"},
        Gresit{{"--seed=1"},
               "xsio: optiune folosita fara --calculator '--seed=1'; vezi xsio --help\n"},
        Gresit{{"--computer=3"}, "xsio: valoare gresita '--computer=3'; vezi xsio --help\n"},
        Gresit{{"-c", "--level=expert"},
               "xsio: valoare gresita '--level=expert' (usor, mediu sau greu); vezi xsio --help\n"},
        Gresit{{"--Host"}, "xsio: optiune necunoscuta '--Host'; vezi xsio --help\n"},
        Gresit{{"-g", "--loc=3601"}, "xsio: valoare gresita '--loc=3601'; vezi xsio --help\n"},
        Gresit{{"-g", "--loc", "2m"}, "xsio: valoare gresita '--loc 2m'; vezi xsio --help\n"},
        Gresit{{"-g65536"}, "xsio: valoare gresita '-g65536'; vezi xsio --help\n"},
        Gresit{{"--gazda=127.0.0.1:"},
               "xsio: valoare gresita '--gazda=127.0.0.1:'; vezi xsio --help\n"},
        Gresit{{"--conectare"}, "xsio: optiunea cere o valoare '--conectare'; vezi xsio --help\n"},
        Gresit{{"--conectare=:7000"},
               "xsio: valoare gresita '--conectare=:7000'; vezi xsio --help\n"},
        Gresit{{"--conectare=[::1"},
               "xsio: valoare gresita '--conectare=[::1'; vezi xsio --help\n"},
        Gresit{{"--conectare=[::1]7000"},
               "xsio: valoare gresita '--conectare=[::1]7000'; vezi xsio --help\n"},
        Gresit{{"--conectare=h:x"}, "xsio: valoare gresita '--conectare=h:x'; vezi xsio --help\n"},
        Gresit{{"--conectare=[]:7000"},
               "xsio: valoare gresita '--conectare=[]:7000'; vezi xsio --help\n"},
        Gresit{{"--conectare=[::1]x7000"},
               "xsio: valoare gresita '--conectare=[::1]x7000'; vezi xsio --help\n"},
        Gresit{{"--conectare=[::1]:"},
               "xsio: valoare gresita '--conectare=[::1]:'; vezi xsio --help\n"},
        Gresit{{"--gazda="}, "xsio: valoare gresita '--gazda='; vezi xsio --help\n"},
        Gresit{{"--gazda=[]:7000"}, "xsio: valoare gresita '--gazda=[]:7000'; vezi xsio --help\n"},
        // An address of 256 bytes is one too long (255 is taken: below).
        Gresit{{"--conectare=" + std::string(256, 'a')},
               "xsio: valoare gresita '--conectare=" + std::string(256, 'a') +
                   "'; vezi xsio --help\n"},
        // The code: the guest's, in its form, never with --fara-cod; and
        // a guest with neither, and no terminal to ask at.
        Gresit{{"--conectare=h", "--cod=7-ploaie"},
               "xsio: valoare gresita '--cod=7-ploaie' (un numar si doua cuvinte, ca "
               "7-ploaie-masa); vezi xsio --help\n"},
        Gresit{{"--gazda", "--cod=7-ploaie-masa"},
               "xsio: optiune folosita fara --conectare '--cod=7-ploaie-masa'; vezi xsio --help\n"},
        Gresit{{"--conectare=h", "--code=7-ploaie-masa", "--no-code"},
               "xsio: optiuni care nu merg impreuna '--no-code'; vezi xsio --help\n"},
        Gresit{{"--fara-cod"},
               "xsio: optiune folosita fara --gazda sau --conectare '--fara-cod'; vezi xsio "
               "--help\n"},
        Gresit{{"--conectare=h"},
               "xsio: lipseste codul jocului: xsio --conectare=ADRESA --cod=COD\n"},
        // A wrong argument wins over help asked for before it.
        Gresit{{"--help", "--versiune"},
               "xsio: optiune necunoscuta '--versiune'; vezi xsio --help\n"}));

// The forms of an address that are taken, and what each means: the first
// line the game says names the address and port it uses. PORT stands for
// a port of the test's own.
struct Adresa {
  std::vector<std::string> args;
  // Without its newline, which the test adds after putting the port in.
  std::string primul_rand;
};

// Cut at 40 characters because one row carries an address of 255 letters.
void PrintTo(const Adresa &k, std::ostream *os) {
  *os << k.args[0].substr(0, 40);
}

class OptiuniAdrese : public ::testing::TestWithParam<Adresa> {};

// Works on its own copy of the text and looks again from the start after each replacement. That
// ends only because a port is written in digits: a replacement that itself held "PORT" would be
// found for ever. With 7000, "--gazda=PORT" becomes "--gazda=7000".
std::string cu_port(std::string s, const std::string &port) {
  for (auto i = s.find("PORT"); i != std::string::npos; i = s.find("PORT")) {
    s.replace(i, 4, port);
  }
  return s;
}

TEST_P(OptiuniAdrese, TheAddressAndPortUsedAreTheOnesWritten) {
  const std::string port = std::to_string(port_liber());
  std::vector<std::string> args;
  for (const std::string &a : GetParam().args) {
    args.push_back(cu_port(a, port));
  }
  if (args[0].rfind("--conectare", 0) == 0) {
    args.push_back("--cod=1-alun-alun"); // nobody is asked for it
  }
  const std::string rand = cu_port(GetParam().primul_rand, port) + "\n";
  // A guest finds nobody there and ends; a host is ended once it listens.
  Proces p = lansare(fisier_temporar("intrare", ""), args);
  EXPECT_TRUE(asteptare_erori(p, rand)) << citire(p.erori_cale);
  EXPECT_EQ(citire(p.erori_cale).rfind(rand, 0), 0U) << citire(p.erori_cale);
}

// Brackets are what part an IPv6 address from its port, and they are dropped in the message.
// Without them, a text with several colons is all address: "fe80::1:2" goes to the default port,
// not to port 2. For a host, a number alone is the port, and it then listens on all addresses. The
// address of 255 letters is the longest taken.
INSTANTIATE_TEST_SUITE_P(
    Forms, OptiuniAdrese,
    ::testing::Values(
        Adresa{{"--conectare=127.0.0.1:PORT"}, "xsio: ma conectez la 127.0.0.1 port PORT"},
        Adresa{{"--conectare", "localhost:PORT"}, "xsio: ma conectez la localhost port PORT"},
        Adresa{{"--conectare=[::1]:PORT"}, "xsio: ma conectez la ::1 port PORT"},
        Adresa{{"--conectare=[::1]"}, "xsio: ma conectez la ::1 port " XSIO_PORT_IMPLICIT},
        Adresa{{"--conectare=::1"}, "xsio: ma conectez la ::1 port " XSIO_PORT_IMPLICIT},
        Adresa{{"--conectare=fe80::1:2"},
               "xsio: ma conectez la fe80::1:2 port " XSIO_PORT_IMPLICIT},
        Adresa{{"--conectare=" + std::string(255, 'a') + ":PORT"},
               "xsio: ma conectez la " + std::string(255, 'a') + " port PORT"},
        Adresa{{"--gazda=PORT"}, "xsio: astept jucatorul 2 pe toate adresele port PORT"},
        Adresa{{"-gPORT"}, "xsio: astept jucatorul 2 pe toate adresele port PORT"},
        Adresa{{"--gazda=127.0.0.1:PORT"}, "xsio: astept jucatorul 2 pe 127.0.0.1 port PORT"},
        Adresa{{"--gazda=[::1]:PORT"}, "xsio: astept jucatorul 2 pe ::1 port PORT"}));

} // namespace
