// The game started the ways people start programs, on a terminal: through
// a wrapper shell, as the first process of a PID namespace, with an input
// it cannot read. It never spins: it refuses, or waits at no cost until it
// is brought to the front; and it never crashes.
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ecran.h"
#include "repere.h"
#include "termen.h"

namespace {

const std::string refuz = "xsio: jocul ruleaza in fundal si nu poate fi adus in fata";

/* The first child of process p, from /proc; -1 while it has none. */
pid_t copil(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/task/" + std::to_string(p) + "/children");
  pid_t c = -1;
  f >> c;
  return f ? c : -1;
}

/* The processor time process p has used so far, in clock ticks. */
long timp_procesor(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/stat");
  std::string linie;
  std::getline(f, linie);
  std::istringstream campuri(linie.substr(linie.rfind(')') + 2));
  std::string camp;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15 && campuri >> camp; i++) {
    if (i == 14) {
      utime = std::stol(camp);
    } else if (i == 15) {
      stime = std::stol(camp);
    }
  }
  return utime + stime;
}

// A wrapper shell in the background with no job shell left, as
// (sh -c 'xsio; ...' &): the wrapper keeps the game's parent in the
// terminal's session, but nothing can bring the job to the front. The
// game refuses as for (xsio &), without touching the terminal.
TEST(Pornire, AWrapperWhoseJobShellIsGoneRefusesAndNeverSpins) {
  ProgramInlocuit prin({"sh", "-c", std::string(XSIO_BIN) + "; exit $?"});
  Ecran e(24, 80, {}, {}, "user@host:~$ (sh -c 'xsio; ...' &)\r\n", FARA_PARINTE);
  ASSERT_GT(e.program(), 0);
  EXPECT_EQ(e.asteptare_iesire(), 1) << "it did not end: it waits, or spins\n" << e.text();
  EXPECT_TRUE(e.pana_cand([&] { return e.text().find(refuz) != std::string::npos; })) << e.text();
  EXPECT_EQ(e.primit.find("\x1b"), std::string::npos) << "the terminal was touched";
  EXPECT_EQ(stty(e.moduri()), stty(e.moduri_initiale));
}

// The first process of a PID namespace ignores its own stops: started in
// the background, it waits for fg asleep instead of spinning, comes to the
// front when brought there and plays; Ctrl-C ends it, the terminal given
// back.
TEST(Pornire, TheFirstProcessOfAPidNamespaceWaitsAsleepForFg) {
  if (getuid() != 0 || system("unshare -fp true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "skipped: no PID namespace can be made here (needs root)";
  }
  ProgramInlocuit prin({"unshare", "-fp", XSIO_BIN});
  Ecran e(24, 80, {}, {}, "user@host:~$ xsio\r\n", IN_FUNDAL);
  pid_t joc = -1;
  ASSERT_TRUE(pana_la_termen([&] {
    joc = copil(e.program());
    return joc > 0 && apel_sistem(joc) == SYS_rt_sigtimedwait;
  })) << "never asleep waiting for fg: in system call "
      << apel_sistem(joc);
  EXPECT_LT(timp_procesor(joc), 50) << "it spent its time spinning";
  // The stop reaches unshare, the job's first process, a moment later.
  ASSERT_EQ(e.eveniment(), "oprit") << "the job was not stopped";
  ASSERT_TRUE(e.linistit());
  EXPECT_FALSE(e.ecran_alternativ) << "it painted from the background";
  // (The program the test's shell waits for is unshare, never still in
  // the game's sense: the screen alone is watched.)
  e.scrie("fg\n");
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_simbol); })) << e.text();
  e.scrie("x\n");
  ASSERT_TRUE(e.pana_cand([&] { return la_cursor(e, prompt_mutare(1)); })) << e.text();
  e.scrie("\x03");
  EXPECT_EQ(e.eveniment(), "iesit 130") << "Ctrl-C did not end it";
  ASSERT_TRUE(terminal_predat(e));
  ecran_utilizator(e);
}

// Standard input that cannot be read (a directory) while the game shows
// on the terminal: no crash; the window closes, the terminal is as it was,
// and the reason stays on the user's screen.
TEST(Pornire, AnUnreadableInputEndsWithOneLineAndTheTerminalAsItWas) {
  const int director = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(director, 0);
  Ecran e(24, 80, {}, {}, "user@host:~$ xsio </\r\n", IN_PRIM_PLAN, director);
  EXPECT_EQ(e.eveniment(), "iesit 1");
  ASSERT_TRUE(terminal_predat(e));
  EXPECT_TRUE(e.pana_cand([&] {
    return e.text().find("xsio: intrarea nu poate fi citita") != std::string::npos;
  })) << e.text();
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_TRUE(e.cursor_vizibil);
  EXPECT_EQ(stty(e.moduri()), stty(e.moduri_initiale));
}

} // namespace
