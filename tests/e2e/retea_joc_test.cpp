// A game at two computers whose lines are longer than the connection
// carries: both sides must still play the same game. Each side's output is
// read as the game it shows (the boards, refusals and outcome, in order)
// and the two are compared, as well as each against what it should be.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "port_liber.h"
#include "rulare.h"

namespace {

/* The game a side shows: its boards, refusals and outcomes, one per line, in order. */
std::string jocul_aratat(const std::string &iesire) {
  static const std::regex tabla("^ ([^ ]) \\| ([^ ]) \\| ([^ ]) $");
  static const std::regex eveniment("ACEASTA CASUTA NU EXISTA!|CASUTA ESTE DEJA OCUPATA|"
                                    "POTI FOLOSI DOAR X SI O|CASTIGATORUL ESTE JUCATORUL .|"
                                    "ESTE EGALITATE|JUCATOR 2 este .|MAI DORITI");
  std::istringstream in(iesire);
  std::string linie, joc;
  std::smatch m;
  while (std::getline(in, linie)) {
    if (!linie.empty() && linie.back() == '\r') {
      linie.pop_back();
    }
    if (std::regex_match(linie, m, tabla)) {
      joc += m[1].str() + m[2].str() + m[3].str() + "\n";
    } else {
      for (std::sregex_iterator i(linie.begin(), linie.end(), eveniment), e; i != e; ++i) {
        joc += i->str() + "\n";
      }
    }
  }
  return joc;
}

struct Lungi {
  const char *nume;
  std::string gazda, oaspete; // what each player types
  std::string final;          // the last board and the outcome both show
};

void PrintTo(const Lungi &k, std::ostream *os) {
  *os << k.nume;
}

std::string de(int n, const std::string &s) {
  std::string r;
  for (int i = 0; i < n; ++i) {
    r += s;
  }
  return r;
}

class LiniiLungi : public ::testing::TestWithParam<Lungi> {};

TEST_P(LiniiLungi, BothSidesPlayTheSameGame) {
  const Lungi &k = GetParam();
  const int port = port_liber();
  Proces h = lansare(fisier_temporar("gazda", k.gazda),
                     {"--gazda=127.0.0.1:" + std::to_string(port)}, Iesire::fisier, nativ("gazda"));
  ASSERT_TRUE(asteptare_erori(h, "astept jucatorul 2")) << citire(h.erori_cale);
  Proces o =
      lansare(fisier_temporar("oaspete", k.oaspete),
              {"--conectare=127.0.0.1:" + std::to_string(port), cod_gazda(h)}, Iesire::fisier,
              nativ("oaspete"));
  const Rezultat ro = sfarsit(o);
  const Rezultat rh = sfarsit(h);
  const std::string jh = jocul_aratat(rh.iesire), jo = jocul_aratat(ro.iesire);
  EXPECT_EQ(jh, jo) << "the two sides show different games";
  EXPECT_EQ(rh.status, ro.status) << rh.erori << ro.erori;
  EXPECT_NE(jh.find(k.final), std::string::npos) << jh;
  EXPECT_EQ(rh.erori.find("eroare"), std::string::npos) << rh.erori;
  EXPECT_EQ(ro.erori.find("eroare"), std::string::npos) << ro.erori;
}

// A line is cut after 1,024 bytes, the longest the connection carries; the
// rest is the next line, on both sides alike.
INSTANTIATE_TEST_SUITE_P(
    Loopback, LiniiLungi,
    ::testing::Values(
        // 1,023 blanks and "12": cut inside the number, so player 1 plays 1
        // and then 2, and wins on 1-2-3; the 7 answers the replay question.
        Lungi{"cut_inside_a_number_at_the_host", "x\n" + std::string(1023, ' ') + "12\n5\n3\n7\n",
              "4\n6\n8\n", "XXX\nOXO\n7O9\nCASTIGATORUL ESTE JUCATORUL 1\nMAI DORITI\n"},
        // The same at the guest: player 2 plays 1 then 2, and wins on 1-2-3.
        Lungi{"cut_inside_a_number_at_the_guest", "x\n5\n4\n9\n",
              std::string(1023, ' ') + "12\n3\n",
              "OOO\nXX6\n78X\nCASTIGATORUL ESTE JUCATORUL 2\nMAI DORITI\n"},
        // "ă" (C4 83) cut between its two bytes: two refused entries, then 5.
        Lungi{"cut_inside_a_utf8_character", "x\n1\n2\n3\n",
              std::string(1023, ' ') + "\xC4\x83 5\n9\n",
              "XXX\n4O6\n78O\nCASTIGATORUL ESTE JUCATORUL 1\nMAI DORITI\n"},
        // 4,000 bytes of "99 ": four lines of refused entries. The first cut
        // leaves a lone 9 (cell 9 played); the next line starts with the
        // other 9 (taken, refused); then 2 and 4, and player 1 wins on 3-5-7.
        Lungi{"a_line_of_4000_bytes", "x\n5\n1\n3\n7\n", de(1333, "99 ") + "9\n2\n4\n6\n",
              "XOX\nOX6\nX8O\nCASTIGATORUL ESTE JUCATORUL 1\n"}),
    [](const ::testing::TestParamInfo<Lungi> &i) { return std::string(i.param.nume); });

} // namespace
