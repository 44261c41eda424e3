// The built program on a pseudo-terminal, byte for byte: colours, the
// alternate screen, and the terminal given back after the last answer.
// Every other end is checked on the emulator's screen (screen_test.cpp).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "secvente.h"

namespace {

struct Terminal {
  int fd = -1;
  pid_t pid = -1;
  std::string ecran; // all the program wrote, and the echo of input, CR LF folded

  Terminal() {
    struct winsize ws {};
    ws.ws_row = 40;
    ws.ws_col = 100;
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("NO_COLOR");
      execl(XSIO_BIN, "xsio", static_cast<char *>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) {
      close(fd);
    }
  }
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;

  // Reads until `text` has appeared after position `from`, or 10 s pass.
  bool asteapta(const std::string &text, std::size_t from = 0) {
    for (int i = 0; i < 100 && ecran.find(text, from) == std::string::npos; i++) {
      if (!citeste(100)) {
        break;
      }
    }
    return ecran.find(text, from) != std::string::npos;
  }
  // Reads what is there within ms; false at the end of output.
  bool citeste(int ms) {
    struct pollfd p {
      fd, POLLIN, 0
    };
    if (poll(&p, 1, ms) <= 0) {
      return true;
    }
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) {
      return false;
    }
    ecran.append(buf, static_cast<std::size_t>(n));
    // The terminal turns every line end into CR LF.
    for (std::size_t i = ecran.find("\r\n"); i != std::string::npos; i = ecran.find("\r\n", i)) {
      ecran.erase(i, 1);
    }
    return true;
  }
  void scrie(const std::string &s) {
    ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  // Waits for the program to end and reads all it wrote; returns the wait status.
  int sfarsit() {
    while (citeste(100)) {
    }
    int st = 0;
    waitpid(pid, &st, 0);
    pid = -1;
    return st;
  }
};

const std::string prompt_simbol = "\x1b[31;40mJUCATOR 1 ALEGE-TI CARACTERUL ";
const std::string prompt_mutare = "\x1b[96;40mJUCATOR 1 INTRODU POZITIA=";

TEST(Pty, AGameInColourThenTheTerminalIsGivenBack) {
  Terminal t;
  ASSERT_TRUE(t.asteapta(prompt_simbol)) << t.ecran;
  // The alternate screen in the window colours, then the banner.
  EXPECT_EQ(t.ecran.rfind("\x1b[?1049h\x1b[32;47m\x1b[2J\x1b[H\x1b[35m  __  ", 0), 0U);
  EXPECT_NE(t.ecran.find(" \n\x1b[36m   W  E  L  C  O  M  E"), std::string::npos);
  EXPECT_NE(t.ecran.find("!\n\x1b[35m    /\\_\\/\\_\\"), std::string::npos);

  t.scrie("x\n");
  ASSERT_TRUE(t.asteapta(prompt_mutare)) << t.ecran;
  // The board: grid bright red, cells light grey, line ends in the window's
  // background; only what changes is sent.
  EXPECT_NE(
      t.ecran.find("\x1b[91;40m   |   |   \x1b[47m\n\x1b[37;40m 1\x1b[91m | \x1b[37m2\x1b[91m | "),
      std::string::npos);
  t.scrie("5\n1\n3\n2\n7\n");
  ASSERT_TRUE(t.asteapta("[0]NU")) << t.ecran;
  EXPECT_NE(t.ecran.find("\x1b[92;40mCASTIGATORUL ESTE JUCATORUL 1\x1b[47m\n\x1b[37;40mMAI DORITI"),
            std::string::npos);
  t.scrie("0\n");
  const int st = t.sfarsit();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  // The question, the terminal left in the window colours for the answer,
  // the answer shown, the window cleared in its colours, then the terminal
  // given back, and nothing after that.
  const std::size_t intrebare = t.ecran.rfind("[0]NU");
  ASSERT_NE(intrebare, std::string::npos);
  EXPECT_EQ(t.ecran.substr(intrebare), "[0]NU\x1b[47m\n\x1b[32m0\n\x1b[2J\x1b[H" + secventa_iesire);
}

TEST(Pty, ReplayClearsTheWindowAndShowsNoBannerAgain) {
  Terminal t;
  t.scrie("o 5 1 3 2 7 1\n");
  ASSERT_TRUE(t.asteapta("[0]NU")) << t.ecran;
  const std::size_t intrebare = t.ecran.find("[0]NU");
  ASSERT_TRUE(t.asteapta("ALEGE-TI CARACTERUL ", intrebare)) << t.ecran;
  const std::string dupa = t.ecran.substr(intrebare);
  // The window is cleared in its colours; the next game starts with an
  // empty line and the symbol prompt.
  EXPECT_NE(dupa.find("\x1b[2J\x1b[H\n\x1b[31;40mJUCATOR 1 ALEGE-TI CARACTERUL "),
            std::string::npos)
      << dupa;
  EXPECT_EQ(dupa.find("W  E  L  C  O  M  E"), std::string::npos);
}

} // namespace
