// The program's language, chosen by the user's locale: every session's
// bytes as ever under the C locale, C.UTF-8 and a Romanian one, and the
// same sessions in English where the locale asks for it, every text of
// the game's in its English form and nothing Romanian left; the help and
// a usage error in English too.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "rulare.h"

namespace {

const std::string sesiuni = XSIO_SESSIONS;

// The environment of the program while this lives: each NAME=VALUE set,
// or NAME alone unset; given back as it was after.
struct Mediu {
  std::vector<std::pair<std::string, std::string>> vechi; // name, "\1" when it was unset
  explicit Mediu(const std::vector<std::string> &v) {
    for (const char *n : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LOCPATH"}) {
      const char *a = std::getenv(n);
      vechi.emplace_back(n, a != nullptr ? a : "\1");
      unsetenv(n);
    }
    for (const std::string &s : v) {
      const auto egal = s.find('=');
      setenv(s.substr(0, egal).c_str(), s.substr(egal + 1).c_str(), 1);
    }
  }
  ~Mediu() {
    for (const auto &[n, v] : vechi) {
      if (v == "\1") {
        unsetenv(n.c_str());
      } else {
        setenv(n.c_str(), v.c_str(), 1);
      }
    }
  }
  Mediu(const Mediu &) = delete;
  Mediu &operator=(const Mediu &) = delete;
};

/*
 * A folder of locales of the test's own (LOCPATH), made once with
 * localedef: ro_RO.UTF-8 and en_US.UTF-8; removed as the test ends. Empty
 * when they cannot be made (no locale sources here).
 */
struct Localuri {
  std::string dosar;
  Localuri() {
    std::string d = ::testing::TempDir() + "xsio_localuri_XXXXXX";
    if (mkdtemp(d.data()) == nullptr) {
      return;
    }
    dosar = d;
    for (const char *l : {"ro_RO", "en_US"}) {
      const std::string c =
          "localedef -i " + std::string(l) + " -f UTF-8 " + d + "/" + l + ".UTF-8 >/dev/null 2>&1";
      if (std::system(c.c_str()) != 0 && access((d + "/" + l + ".UTF-8").c_str(), F_OK) != 0) {
        return;
      }
    }
    facute = true;
  }
  ~Localuri() {
    if (!dosar.empty()) {
      const int sters = std::system(("rm -rf '" + dosar + "'").c_str());
      static_cast<void>(sters); // nothing more to do when it fails
    }
  }
  bool facute = false;
};

const std::string &localuri() {
  static const Localuri l;
  static const std::string gol;
  return l.facute ? l.dosar : gol;
}

struct Sesiune {
  const char *nume;
  std::vector<std::string> args;
};

// Every session of the byte-exact ones.
const Sesiune toate[] = {{"castiga_jucatorul_1", {}},
                         {"castiga_jucatorul_2", {}},
                         {"egalitate", {}},
                         {"a_noua_mutare", {}},
                         {"reluare", {}},
                         {"refuzuri", {}},
                         {"totul_pe_un_rand", {}},
                         {"sfarsit_la_simbol", {}},
                         {"sfarsit_la_mutare", {}},
                         {"sfarsit_la_reluare", {}},
                         {"octet_1a", {}},
                         {"calculator_2", {"--calculator", "--samanta=7"}},
                         {"calculator_1", {"--calculator=1", "--nivel=greu", "--samanta=7"}}};

// The game's texts, Romanian and English, as a player reads them.
const std::pair<const char *, const char *> texte[] = {
    {"JUCATOR 1 ALEGE-TI CARACTERUL ", "PLAYER 1 CHOOSE YOUR SYMBOL "},
    {"JUCATOR 2 este O\n", "PLAYER 2 is O\n"},
    {"JUCATOR 2 este X\n", "PLAYER 2 is X\n"},
    {"POTI FOLOSI DOAR X SI O\n", "YOU CAN ONLY USE X AND O\n"},
    {"JUCATOR 1 INTRODU POZITIA=", "PLAYER 1 ENTER THE POSITION="},
    {"JUCATOR 2 INTRODU POZITIA=", "PLAYER 2 ENTER THE POSITION="},
    {"ACEASTA CASUTA NU EXISTA!\n", "THIS CELL DOES NOT EXIST!\n"},
    {"CASUTA ESTE DEJA OCUPATA\n", "THE CELL IS ALREADY TAKEN\n"},
    {"CASTIGATORUL ESTE JUCATORUL 1\n", "THE WINNER IS PLAYER 1\n"},
    {"CASTIGATORUL ESTE JUCATORUL 2\n", "THE WINNER IS PLAYER 2\n"},
    {"ESTE EGALITATE\n", "IT IS A DRAW\n"},
    {"MAI DORITI SA VA JUCATI? \n[1]DA\n[0]NU\n", "DO YOU WANT TO PLAY AGAIN? \n[1]YES\n[0]NO\n"},
};

std::string in_engleza(std::string s) {
  for (const auto &[ro, en] : texte) {
    for (auto i = s.find(ro); i != std::string::npos; i = s.find(ro, i + std::string(en).size())) {
      s.replace(i, std::string(ro).size(), en);
    }
  }
  return s;
}

// Every session in each locale: under the C locale, C.UTF-8 and a
// Romanian one, and with LANGUAGE asking for English where the locale is C
// (which the system then ignores), byte for byte as ever; where the locale
// asks for English, by LANGUAGE or by the locale itself, the Romanian
// session with every text in English, the banner and the board as they
// are. LOCPATH stands for the test's own folder of locales.
struct Limba {
  std::vector<std::string> mediu;
  bool englez;
};

class Limbi : public ::testing::TestWithParam<Limba> {};

TEST_P(Limbi, EverySessionInTheLocalesLanguage) {
  std::vector<std::string> mediu = GetParam().mediu;
  for (std::string &v : mediu) {
    if (v == "LOCPATH") {
      if (localuri().empty()) {
        GTEST_SKIP() << "no locale can be made here";
      }
      v = "LOCPATH=" + localuri();
    }
  }
  Mediu m(mediu);
  for (const Sesiune &s : toate) {
    const Rezultat r = rulare(sesiuni + "/" + s.nume + ".in", Iesire::fisier, s.args);
    const std::string roman = citire(sesiuni + "/" + s.nume + ".out");
    if (!GetParam().englez) {
      EXPECT_EQ(r.iesire, roman) << s.nume;
      continue;
    }
    EXPECT_EQ(r.iesire, in_engleza(roman)) << s.nume;
    for (const char *cuvant : {"JUCATOR", "CASUTA", "DORITI", "EGALITATE", "POZITIA"}) {
      EXPECT_EQ(r.iesire.find(cuvant), std::string::npos) << s.nume << ": " << cuvant;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Limbi,
    ::testing::Values(Limba{{"LC_ALL=C"}, false}, Limba{{"LC_ALL=C.UTF-8"}, false},
                      Limba{{"LANG=ro_RO.UTF-8", "LOCPATH"}, false},
                      Limba{{"LANG=C", "LANGUAGE=en"}, false}, Limba{{}, false},
                      Limba{{"LANG=en_US.UTF-8", "LOCPATH"}, true},
                      Limba{{"LC_ALL=C.UTF-8", "LANGUAGE=en"}, true},
                      Limba{{"LANG=C.UTF-8", "LANGUAGE=fr:en_GB:ro"}, true},
                      Limba{{"LANG=C.UTF-8", "LC_MESSAGES=C.UTF-8", "LANGUAGE=en_US"}, true}));

// The help and a usage error in English: the help names the English
// options and says the Romanian ones work too.
TEST(LimbaEnglezaOptiuni, TheHelpAndTheErrorsAreEnglish) {
  Mediu m({"LC_ALL=C.UTF-8", "LANGUAGE=en"});
  const std::string joc = sesiuni + "/castiga_jucatorul_1.in";
  const Rezultat ajutor = rulare(joc, Iesire::fisier, {"--help"});
  EXPECT_EQ(ajutor.status, 0);
  EXPECT_EQ(ajutor.iesire.rfind("Usage: xsio [OPTIONS]\n", 0), 0U) << ajutor.iesire;
  for (const char *text : {"-c, --computer[=N]", "--level=LEVEL", "--seed=N", "--seat=SECONDS",
                           "-g, --host[=[ADDRESS:]PORT]", "--join=ADDRESS[:PORT]",
                           "(" XSIO_PORT_IMPLICIT " by default)",
                           "The Romanian names of the options work too: --calculator"}) {
    EXPECT_NE(ajutor.iesire.find(text), std::string::npos) << text;
  }
  const Rezultat gresit = rulare(joc, Iesire::fisier, {"--bogus"});
  EXPECT_EQ(gresit.status, 2);
  EXPECT_EQ(gresit.erori, "xsio: unknown option '--bogus'; see xsio --help\n");
  const Rezultat nivel = rulare(joc, Iesire::fisier, {"-c", "--level=expert"});
  EXPECT_EQ(nivel.erori,
            "xsio: wrong value '--level=expert' (easy, medium or hard); see xsio --help\n");
  const Rezultat fara = rulare(joc, Iesire::fisier, {"--seed=3"});
  EXPECT_EQ(fara.erori, "xsio: option used without --computer '--seed=3'; see xsio --help\n");
}

} // namespace
