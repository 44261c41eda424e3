// The game inside GNU screen without background-colour erase (its default):
// screen erases in its own default colours, whatever colours are current,
// so a window cleared, or a row scrolled in, shows the outer terminal's
// own background. No cell may show it, at any step of a game that
// scrolls, after a resize, or once a notice or a count has been cleared.
#include <cstdlib>
#include <fstream>
#include <string>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ecran.h"
#include "partener.h"
#include "port_liber.h"
#include "repere.h"
#include "termen.h"

namespace {

/*
 * The cells that show the outer terminal's own background, not one the
 * game chose: "row,col" pairs (at most a few), "" when there is none.
 */
std::string fond_propriu(const Ecran &e) {
  std::string s;
  int n = 0;
  for (int r = 0; r < e.rows; r++) {
    for (int c = 0; c < e.cols; c++) {
      if (e.celula(r, c).bg < 0 && n++ < 5) {
        s += std::to_string(r) + "," + std::to_string(c) + " ";
      }
    }
  }
  return n == 0 ? "" : std::to_string(n) + " cells, first: " + s;
}

/* Whether process `pid` still runs (an unreaped one has ended). */
bool viu(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string linie;
  if (!std::getline(f, linie)) {
    return false;
  }
  const auto p = linie.rfind(')');
  return p != std::string::npos && p + 2 < linie.size() && linie[p + 2] != 'Z';
}

class EcranScreen : public ::testing::Test {
protected:
  void SetUp() override {
    if (std::system("command -v screen >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "skipped: no GNU screen";
    }
    char sablon[] = "/tmp/xsio-screen-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    dosar = sablon;
    std::ofstream(dosar + "/screenrc") << "startup_message off\ndefbce off\nvbell off\n";
    mkdir((dosar + "/sock").c_str(), 0700);
    program_inlocuit = {"screen", "-c", dosar + "/screenrc", XSIO_BIN};
  }
  void TearDown() override {
    program_inlocuit.clear();
    if (dosar.empty()) {
      return;
    }
    // The session screen made lives apart from the test's own processes:
    // it is ended by the pid its socket is named after, and waited for.
    if (DIR *d = opendir((dosar + "/sock").c_str())) {
      while (const dirent *f = readdir(d)) {
        const pid_t pid = static_cast<pid_t>(std::atol(f->d_name));
        if (pid > 0) {
          kill(pid, SIGTERM);
          pana_la_termen([&] { return !viu(pid); }, std::chrono::seconds(5));
          kill(pid, SIGKILL);
        }
      }
      closedir(d);
    }
    EXPECT_EQ(std::system(("rm -rf '" + dosar + "'").c_str()), 0);
  }
  std::vector<std::string> mediu() const {
    return {"SCREENDIR=" + dosar + "/sock", "HOME=" + dosar, "SHELL=/bin/sh", "STY"};
  }
  std::string dosar;
};

/* How many times `ch` shows on the screen. */
int de_cate_ori(const Ecran &e, char ch) {
  int n = 0;
  for (const char c : e.text()) {
    n += c == ch;
  }
  return n;
}

/*
 * Whether the cursor's row ends with `prompt`, `zerouri` zeros show (a
 * digit no board shows), and no cell shows the outer terminal's own
 * background: screen draws what the game wrote in its own time, so the
 * test waits for this (at most 10 s).
 */
bool gri_la(Ecran &e, const std::string &prompt, int zerouri = 0) {
  return e.pana_cand([&] {
    const std::string r = e.rand(e.rand_cursor());
    return r.size() >= prompt.size() &&
           r.compare(r.size() - prompt.size(), prompt.size(), prompt) == 0 &&
           de_cate_ori(e, '0') == zerouri && fond_propriu(e).empty();
  });
}

TEST_F(EcranScreen, NoCellShowsTheOuterTerminalsOwnBackground) {
  Ecran e(24, 80, mediu());
  ASSERT_TRUE(gri_la(e, prompt_simbol)) << fond_propriu(e) << "\n" << e.text();
  struct Pas {
    std::string tastat, prompt;
    int zerouri;
  };
  // Boards that scroll; then, in a narrow window, an entry typed past the
  // bottom row's end, which scrolls, and erased back over its rows' ends.
  const Pas pasi[] = {
      {"x\n", prompt_mutare(1), 0},    {"5\n", prompt_mutare(2), 0},
      {"1\n", prompt_mutare(1), 0},    {"3\n", prompt_mutare(2), 0},
      {std::string(50, '0'), "0", 50}, {std::string(50, '\x7f'), "ZITIA=", 0},
  };
  for (const Pas &p : pasi) {
    e.scrie(p.tastat);
    ASSERT_TRUE(gri_la(e, p.prompt, p.zerouri))
        << "after " << p.tastat << ": " << fond_propriu(e) << "\n"
        << e.text();
    if (p.tastat == "3\n") {
      e.redimensionare(20, 20);
      ASSERT_TRUE(gri_la(e, "ZITIA=")) << "after the resize: " << fond_propriu(e) << "\n"
                                       << e.text();
    }
  }
  e.scrie("\x03");
  e.pana_la_capat();
}

// At two computers: the notice that the other player is to type, cleared
// when its move comes, and a count of strangers turned away, written over
// in place, leave no cell in the outer terminal's own background.
TEST_F(EcranScreen, TheNoticeAndTheCountAreClearedInTheWindowsColours) {
  const int port = port_liber();
  Ecran e(24, 80, mediu(), {"--gazda=127.0.0.1:" + std::to_string(port), "--fara-cod"});
  ASSERT_TRUE(e.pana_cand([&] { return e.text().find("astept jucatorul 2") != std::string::npos; }))
      << e.text();
  const int s = conectare(port);
  ASSERT_GE(s, 0);
  trimite(s, "XSIO 2\n");
  ASSERT_TRUE(gri_la(e, prompt_simbol)) << fond_propriu(e) << "\n" << e.text();
  e.scrie("x\n5\n");
  primeste(s, "L5\n");
  ASSERT_TRUE(gri_la(e, prompt_mutare(2) + anunt_asteptare(2))) << fond_propriu(e) << "\n"
                                                                << e.text();
  trimite(s, "L1\n");
  EXPECT_TRUE(gri_la(e, prompt_mutare(1))) << "after the notice: " << fond_propriu(e) << "\n"
                                           << e.text();
  for (const char *spus :
       {"conexiune respinsa de la", "conexiuni respinse: 2", "conexiuni respinse: 3"}) {
    const int t = conectare(port);
    ASSERT_GE(t, 0);
    trimite(t, "GET / HTTP/1.0\n");
    primeste(t); // until the host closes it
    close(t);
    EXPECT_TRUE(e.pana_cand([&] {
      return e.text().find(spus) != std::string::npos && fond_propriu(e).empty();
    })) << spus
        << ": " << fond_propriu(e) << "\n"
        << e.text();
  }
  e.scrie("\x03");
  e.pana_la_capat();
  close(s);
}

} // namespace
