// The Windows build in a console (wine's, on a pseudo-terminal), judged by
// the screen: Ctrl-C gives the console its colours back whatever the game
// was doing, and nothing paints after it. Run by the wine script with
// XSIO_WINDOWS_EXE naming the build; skipped without it.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecran.h"
#include "repere.h"

namespace {

// Every cell shows the console's own colours: the game's are all gone.
std::string colorate(const Ecran &e) {
  std::string unde;
  for (int r = 0; r < e.rows; r++) {
    for (int c = 0; c < e.cols; c++) {
      const Celula k = e.celula(r, c);
      if ((k.fg != -1 && k.fg != 7) || (k.bg != -1 && k.bg != 0)) {
        unde += std::to_string(r) + "," + std::to_string(c) + " ";
        if (unde.size() > 40) {
          return unde;
        }
      }
    }
  }
  return unde;
}

// The Windows program named by the environment variable `nume`, started
// under wine on a 24 x 80 terminal; null (the test skipped) when unnamed.
std::unique_ptr<Ecran> sub_wine(const char *nume) {
  const char *exe = std::getenv(nume);
  if (exe == nullptr || *exe == '\0') {
    return nullptr;
  }
  program_inlocuit = {"wine", exe};
  auto e = std::make_unique<Ecran>(24, 80, std::vector<std::string>{"WINEDEBUG=-all"},
                                   std::vector<std::string>{}, "");
  program_inlocuit.clear();
  return e;
}

struct CtrlC {
  const char *nume;
  std::string tastat; // typed after the first prompt, just before Ctrl-C
};

void PrintTo(const CtrlC &k, std::ostream *os) {
  *os << k.nume;
}

class ConsolaWindows : public ::testing::TestWithParam<CtrlC> {};

TEST_P(ConsolaWindows, CtrlCGivesTheColoursBackAndNothingPaintsAfter) {
  const auto joc = sub_wine("XSIO_WINDOWS_EXE");
  if (!joc) {
    GTEST_SKIP() << "XSIO_WINDOWS_EXE names no Windows build";
  }
  Ecran &e = *joc;
  ASSERT_TRUE(e.pana_cand([&] { return e.text().find(prompt_simbol) != std::string::npos; }))
      << e.text();
  ASSERT_NE(colorate(e), "") << "the game's colours never showed";
  e.scrie(GetParam().tastat);
  e.scrie("\x03");
  // Wine's console takes the Ctrl-C after every key typed before it, each
  // answered by the game: on a busy machine that can be slow.
  const std::string ev = e.eveniment(true, std::chrono::seconds(40));
  EXPECT_TRUE(ev.rfind("iesit", 0) == 0 || ev.rfind("semnal", 0) == 0) << ev;
  e.pana_la_capat();
  EXPECT_EQ(colorate(e), "") << e.text();
}

// The race itself, in one process: a thread paints without pause as a
// Ctrl-C comes; the console must keep its colours from then on (the probe
// says so by its status; XSIO_WINDOWS_CTRL_C names it).
TEST(ConsolaWindowsCtrlC, NothingPaintsAfterCtrlCWhateverTheGameStillDoes) {
  const auto sonda = sub_wine("XSIO_WINDOWS_CTRL_C");
  if (!sonda) {
    GTEST_SKIP() << "XSIO_WINDOWS_CTRL_C names no probe";
  }
  Ecran &e = *sonda;
  std::string ev;
  for (int i = 0; i < 3 && ev.empty(); i++) {
    ev = e.eveniment(); // wine may take a while to start
  }
  EXPECT_EQ(ev, "iesit 0") << e.text();
}

std::string multe_refuzuri() {
  std::string s = "x\r";
  for (int i = 0; i < 300; i++) {
    s += "0\r";
  }
  return s;
}

INSTANTIATE_TEST_SUITE_P(Wine, ConsolaWindows,
                         ::testing::Values(CtrlC{"while_it_reads", ""},
                                           CtrlC{"while_it_paints", multe_refuzuri()}),
                         [](const ::testing::TestParamInfo<CtrlC> &i) {
                           return std::string(i.param.nume);
                         });

} // namespace
