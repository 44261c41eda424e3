// The computer's choice of a move, on every reachable board.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/game.h"

namespace {

// Puts a board given in reading order ('X', 'O' or a digit per cell) and
// the matching move counter in place; player 1 has `primul`.
void tabla(const std::string &t, char primul) {
  p1 = primul;
  p2 = primul == 'X' ? 'O' : 'X';
  pas = 0;
  for (int i = 0; i < 9; i++) {
    M[i / 3][i % 3] = t[static_cast<std::size_t>(i)];
    pas += t[static_cast<std::size_t>(i)] > '9' ? 1 : 0;
  }
}

bool libera(int poz) {
  return poz >= 1 && poz <= 9 && M[(poz - 1) / 3][(poz - 1) % 3] <= '9';
}

void muta(int poz) {
  M[(poz - 1) / 3][(poz - 1) % 3] = pas % 2 == 0 ? p1 : p2;
  pas++;
}

void inapoi(int poz) {
  M[(poz - 1) / 3][(poz - 1) % 3] = static_cast<char>('0' + poz);
  pas--;
}

// The cells where the player with symbol s would complete a line now.
std::string completari(char s) {
  std::string cel;
  for (int poz = 1; poz <= 9; poz++) {
    if (!libera(poz)) {
      continue;
    }
    const char vechi = M[(poz - 1) / 3][(poz - 1) % 3];
    M[(poz - 1) / 3][(poz - 1) % 3] = s;
    if (VERIFICARE() == 1) {
      cel += static_cast<char>('0' + poz);
    }
    M[(poz - 1) / 3][(poz - 1) % 3] = vechi;
  }
  return cel;
}

// Calls f on every board reachable in a game that is not over yet.
void fiecare_tabla(const std::function<void()> &f) {
  if (VERIFICARE() == 1 || pas == 9) {
    return;
  }
  f();
  for (int poz = 1; poz <= 9; poz++) {
    if (libera(poz)) {
      muta(poz);
      fiecare_tabla(f);
      inapoi(poz);
    }
  }
}

class Calculator : public ::testing::Test {
protected:
  void SetUp() override {
    RESETARE();
    SAMANTA(20261215);
  }
  void TearDown() override {
    RESETARE();
    nivel = 1;
  }
};

// The person tries every sequence of moves; the computer plays its turns.
struct Rezultate {
  long jocuri = 0, castiga = 0, pierde = 0, egal = 0;
};

void toate_jocurile(int cine, Rezultate &r) {
  if (VERIFICARE() == 1 || pas == 9) {
    r.jocuri++;
    if (VERIFICARE() == 0) {
      r.egal++;
    } else if ((pas % 2 == 1 ? 1 : 2) == cine) {
      r.castiga++;
    } else {
      r.pierde++;
    }
    return;
  }
  if ((pas % 2 == 0 ? 1 : 2) == cine) {
    const int poz = MUTARE_CALCULATOR();
    ASSERT_TRUE(libera(poz)) << poz;
    muta(poz);
    toate_jocurile(cine, r);
    inapoi(poz);
    return;
  }
  for (int poz = 1; poz <= 9; poz++) {
    if (libera(poz)) {
      muta(poz);
      toate_jocurile(cine, r);
      inapoi(poz);
    }
  }
}

TEST_F(Calculator, PerfectPlayNeverLosesAsEitherPlayerWithEitherSymbol) {
  nivel = 2;
  for (int cine : {1, 2}) {
    for (char primul : {'X', 'O'}) {
      for (unsigned long long samanta : {1ULL, 2ULL, 3ULL}) {
        SAMANTA(samanta);
        tabla("123456789", primul);
        Rezultate r;
        toate_jocurile(cine, r);
        const std::string rezumat =
            "computer as player " + std::to_string(cine) + ", player 1 has " + primul + ", seed " +
            std::to_string(samanta) + ": " + std::to_string(r.jocuri) + " games, " +
            std::to_string(r.castiga) + " won, " + std::to_string(r.egal) + " drawn, " +
            std::to_string(r.pierde) + " lost";
        EXPECT_EQ(r.pierde, 0) << rezumat;
        EXPECT_GT(r.jocuri, 100) << rezumat;
        std::cout << rezumat << "\n";
      }
    }
  }
}

struct Pozitie {
  const char *tabla; // player 1 has X
  const char *bune;  // the only moves perfect play may choose
};

class CalculatorPerfect : public Calculator, public ::testing::WithParamInterface<Pozitie> {};

TEST_P(CalculatorPerfect, PrefersAQuickerWinAndASlowerLoss) {
  nivel = 2;
  for (int i = 0; i < 20; i++) {
    tabla(GetParam().tabla, 'X');
    const int poz = MUTARE_CALCULATOR();
    EXPECT_NE(std::string(GetParam().bune).find(static_cast<char>('0' + poz)), std::string::npos)
        << GetParam().tabla << " chose " << poz;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, CalculatorPerfect,
                         ::testing::Values(
                             // X to move wins at once on 8; 1, 4 and 5 win too, a move later.
                             Pozitie{"12O45OX8X", "8"},
                             // O to move has lost: blocking on 3 loses two moves later than
                             // anything else.
                             Pozitie{"12345X7OX", "3"},
                             // O to move: only the free corners keep the draw.
                             Pozitie{"X234X678O", "37"},
                             // The first move: every cell draws with perfect play.
                             Pozitie{"123456789", "123456789"}));

TEST_F(Calculator, MiddleLevelCompletesItsLineElseBlocksElsePlaysAFreeCell) {
  nivel = 1;
  long completeaza = 0, blocheaza = 0, oricare = 0;
  // Player 1 with either symbol: the computer's own is whichever it holds.
  for (char primul : {'X', 'O'}) {
    tabla("123456789", primul);
    fiecare_tabla([&] {
      const char eu = pas % 2 == 0 ? p1 : p2;
      const std::string ale_mele = completari(eu);
      const std::string ale_lui = completari(eu == 'X' ? 'O' : 'X');
      for (int i = 0; i < 3; i++) {
        const int poz = MUTARE_CALCULATOR();
        ASSERT_TRUE(libera(poz));
        const char c = static_cast<char>('0' + poz);
        if (!ale_mele.empty()) {
          ASSERT_NE(ale_mele.find(c), std::string::npos) << "did not complete its line";
          completeaza++;
        } else if (!ale_lui.empty()) {
          ASSERT_NE(ale_lui.find(c), std::string::npos) << "did not block";
          blocheaza++;
        } else {
          oricare++;
        }
      }
    });
  }
  EXPECT_GT(completeaza, 0);
  EXPECT_GT(blocheaza, 0);
  EXPECT_GT(oricare, 0);
}

TEST_F(Calculator, TheEasyLevelPlaysEveryFreeCellAndOnlyThose) {
  nivel = 0;
  tabla("X2O4X6O89", 'X');
  std::string vazute;
  for (int i = 0; i < 200; i++) {
    const int poz = MUTARE_CALCULATOR();
    ASSERT_TRUE(libera(poz)) << poz;
    if (vazute.find(static_cast<char>('0' + poz)) == std::string::npos) {
      vazute += static_cast<char>('0' + poz);
    }
  }
  EXPECT_EQ(vazute.size(), 5U) << vazute;
}

TEST_F(Calculator, TheSameSeedGivesTheSameChoices) {
  for (int n : {1, 2, 9, 1000}) {
    SAMANTA(42);
    std::string a;
    for (int i = 0; i < 100; i++) {
      const int v = ALEATOR(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      a += std::to_string(v) + ",";
    }
    SAMANTA(42);
    std::string b;
    for (int i = 0; i < 100; i++) {
      b += std::to_string(ALEATOR(n)) + ",";
    }
    EXPECT_EQ(a, b);
  }
}

} // namespace
