// The terminal's compiled description, read for one flag: whether it
// erases in the current colours. Descriptions made by the test in folders
// of its own, in both layouts; names that are no plain names, broken
// files and a pipe in a description's place.
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/posix/terminfo.h"

namespace {

/*
 * A compiled description: its header (the magic number, the names' size,
 * the count of flags, no numbers or strings), its names, its flags, the
 * flag of background-colour erase set when `bce`.
 */
std::string descriere(const std::string &nume, int steaguri, bool bce, int magic = 0432) {
  auto numar = [](int n) {
    return std::string{static_cast<char>(n & 0xff), static_cast<char>(n >> 8)};
  };
  std::string d = numar(magic) + numar(static_cast<int>(nume.size()) + 1) + numar(steaguri) +
                  numar(0) + numar(0) + numar(0) + nume + '\0';
  for (int i = 0; i < steaguri; i++) {
    d += static_cast<char>(i == 28 ? bce : i % 2);
  }
  return d;
}

class Terminfo : public ::testing::Test {
protected:
  void SetUp() override {
    char sablon[] = "/tmp/xsio-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    dosar = sablon;
    for (const char *v : {"TERMINFO", "TERMINFO_DIRS", "HOME"}) {
      const char *x = std::getenv(v);
      vechi.emplace_back(v, x != nullptr ? std::string(x) : "\x01");
    }
    setenv("HOME", (dosar + "/acasa").c_str(), 1);
    unsetenv("TERMINFO_DIRS");
    setenv("TERMINFO", (dosar + "/a").c_str(), 1);
  }
  void TearDown() override {
    for (const auto &[v, x] : vechi) {
      if (x == "\x01") {
        unsetenv(v.c_str());
      } else {
        setenv(v.c_str(), x.c_str(), 1);
      }
    }
    EXPECT_EQ(std::system(("rm -rf '" + dosar + "'").c_str()), 0);
  }
  // Puts `continut` at dosar/sub/name.
  void fisier(const std::string &sub, const std::string &nume, const std::string &continut) {
    std::string cale = dosar;
    for (std::size_t i = 0; i <= sub.size(); i++) {
      if (i == sub.size() || sub[i] == '/') {
        cale = dosar + "/" + sub.substr(0, i);
        mkdir(cale.c_str(), 0700);
      }
    }
    std::ofstream(cale + "/" + nume, std::ios::binary) << continut;
  }
  std::string dosar;
  std::vector<std::pair<std::string, std::string>> vechi;
};

TEST_F(Terminfo, TheFlagIsReadWhereverTheDescriptionIs) {
  fisier("a/c", "cu", descriere("cu|erases in the current colours", 40, true));
  fisier("a/f", "fara", descriere("fara|erases in its own", 40, false));
  fisier("a/66", "fhex", descriere("fhex", 40, false));       // the name's first letter in hex
  fisier("a/s", "scurt", descriere("scurt", 20, true));       // no flag that far: not said
  fisier("a/m", "mare", descriere("mare", 40, false, 01036)); // 32-bit numbers
  fisier("acasa/.terminfo/h", "hfara", descriere("hfara", 40, false)); // in ~/.terminfo
  fisier("d2/x", "xfara", descriere("xfara", 40, false));              // in $TERMINFO_DIRS
  setenv("TERMINFO_DIRS", ("::" + dosar + "/d1:" + dosar + "/d2").c_str(), 1);
  struct Caz {
    const char *term;
    bool bce;
  };
  const Caz cazuri[] = {
      {"cu", true},    {"fara", false},  {"fhex", false},  {"scurt", false},
      {"mare", false}, {"hfara", false}, {"xfara", false}, {"nimeni", true},
  };
  for (const Caz &c : cazuri) {
    EXPECT_EQ(terminfo_bce(c.term), c.bce) << c.term;
  }
}

TEST_F(Terminfo, ANameThatIsNoPlainNameOrABrokenDescriptionIsTakenToErase) {
  fisier("a/f", "fara", descriere("fara", 40, false));
  fisier("a/r", "rupt", descriere("rupt", 40, false).substr(0, 20)); // cut before its flags
  fisier("a/g", "gresit", descriere("gresit", 40, false, 0x1234));   // not a description
  std::string mare = descriere("mare", 40, false);
  mare[2] = '\xff'; // names said longer than the file
  mare[3] = '\x7f';
  fisier("a/m", "mare", mare);
  fisier("a/g", "gol", "");
  // A pipe where a description would be: the program never waits on it.
  fisier("a/t", "alta", "");
  ASSERT_EQ(mkfifo((dosar + "/a/t/teava").c_str(), 0600), 0);
  // The same description reached through a path in the name is never read.
  fisier("b/f", "fara", descriere("fara", 40, false));
  const std::string urcat = "../b/f/fara";
  for (const char *term : {"rupt", "gresit", "mare", "gol", "teava", "", ".", "..", "f/fara",
                           urcat.c_str(), "fara\n"}) {
    EXPECT_TRUE(terminfo_bce(term)) << term;
  }
  EXPECT_TRUE(terminfo_bce(nullptr));
  EXPECT_FALSE(terminfo_bce("fara"));
}

} // namespace
