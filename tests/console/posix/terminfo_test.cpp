// The terminal's compiled description, read for one flag: whether it
// erases in the current colours. Descriptions compiled by the test in
// folders of its own; names that are no plain names, broken files and a
// pipe in a description's place.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

/*
 * A description compiled by the terminal library's own compiler from the
 * source `sursa` (its names, then its capabilities): the bytes of the
 * file it writes for `nume`.
 */
std::string compilat(const std::string &nume, const std::string &sursa) {
  char sablon[] = "/tmp/xsio-tic-XXXXXX";
  EXPECT_NE(mkdtemp(sablon), nullptr);
  const std::string d = sablon;
  std::ofstream(d + "/sursa") << sursa << "\n";
  EXPECT_EQ(std::system(("tic -o '" + d + "' '" + d + "/sursa' 2>/dev/null").c_str()), 0);
  std::ifstream f(d + "/" + nume.substr(0, 1) + "/" + nume, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::system(("rm -rf '" + d + "'").c_str()), 0);
  EXPECT_FALSE(bytes.empty()) << nume;
  return bytes;
}

/* A description of `nume` that says bce, or not. */
std::string descriere(const std::string &nume, bool bce) {
  return compilat(nume, nume + "|a terminal of the test's," + (bce ? " bce," : "") + " cols#80,");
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
  fisier("a/c", "cu", descriere("cu", true));
  fisier("a/f", "fara", descriere("fara", false));
  // 32-bit numbers, in the library's newer form.
  fisier("a/m", "mare", compilat("mare", "mare|large numbers, cols#100000,"));
  fisier("acasa/.terminfo/h", "hfara", descriere("hfara", false)); // in ~/.terminfo
  fisier("d2/x", "xfara", descriere("xfara", false));              // in $TERMINFO_DIRS
  setenv("TERMINFO_DIRS", ("::" + dosar + "/d1:" + dosar + "/d2").c_str(), 1);
  struct Caz {
    const char *term;
    bool bce;
  };
  const Caz cazuri[] = {
      {"cu", true},     {"fara", false},  {"mare", false},
      {"hfara", false}, {"xfara", false}, {"nimeni", true}, // known nowhere: as most terminals do
  };
  for (const Caz &c : cazuri) {
    EXPECT_EQ(terminfo_bce(c.term), c.bce) << c.term;
  }
}

TEST_F(Terminfo, ANameThatIsNoPlainNameOrABrokenDescriptionIsTakenToErase) {
  const std::string fara = descriere("fara", false);
  fisier("a/f", "fara", fara);
  fisier("a/r", "rupt", descriere("rupt", false).substr(0, 20)); // cut before its flags
  std::string gresit = descriere("gresit", false);
  gresit[0] = '\x34'; // not a description
  gresit[1] = '\x12';
  fisier("a/g", "gresit", gresit);
  std::string mare = descriere("mare", false);
  mare[2] = '\xff'; // names said longer than the file
  mare[3] = '\x7f';
  fisier("a/m", "mare", mare);
  fisier("a/g", "gol", "");
  // A pipe where a description would be: the program never waits on it.
  fisier("a/t", "alta", "");
  ASSERT_EQ(mkfifo((dosar + "/a/t/teava").c_str(), 0600), 0);
  // The same description reached through a path in the name is never read.
  fisier("b/f", "fara", fara);
  const std::string urcat = "../b/f/fara";
  for (const char *term : {"rupt", "gresit", "mare", "gol", "teava", "", ".", "..", "f/fara",
                           urcat.c_str(), "fara\n"}) {
    EXPECT_TRUE(terminfo_bce(term)) << term;
  }
  EXPECT_TRUE(terminfo_bce(nullptr));
  EXPECT_FALSE(terminfo_bce("fara"));
}

} // namespace
