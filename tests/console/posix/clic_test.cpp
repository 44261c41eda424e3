// Click reports taken out of what the terminal sends, byte by byte: what
// passes as typed, and the reports found.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

// Feeds bytes to the click decoder one at a time and compares the text it lets through, and the
// reports it recognises, with tables of cases. decodare drives clic_octet and then clic_eliberare
// and folds what they give into a Rezultat; the Clicuri and Culori suites share it, the second one
// switching colour answers on or off around the run. The decoder remembers a half-read sequence
// between calls, so both suites also check that a run leaves none behind. The remaining tests
// judge finished clicks: what counts as a left press, and which two presses are one gesture.
struct Rezultat {
  std::string tastat;
  std::vector<std::string> clicuri; // "button,column,row,M|m", or "P,column,row" for a place
};

// Every byte of `primit` through the decoder, then nothing more.
Rezultat decodare(const std::string &primit) {
  Rezultat r;
  char out[DECODARE_OCTETI_MAX];
  for (char b : primit) {
    Raport c{};
    bool gata = false;
    const std::size_t n = decodare_octet(static_cast<unsigned char>(b), out, c, gata);
    r.tastat.append(out, n);
    if (gata && c.pozitie) {
      r.clicuri.push_back("P," + std::to_string(c.coloana) + "," + std::to_string(c.rand));
    } else if (gata && c.culoare) {
      r.clicuri.push_back(std::string("C,") + raport_culoare());
    } else if (gata) {
      r.clicuri.push_back(std::to_string(c.buton) + "," + std::to_string(c.coloana) + "," +
                          std::to_string(c.rand) + (c.apasat ? ",M" : ",m"));
    }
  }
  const std::size_t n = decodare_eliberare(out);
  r.tastat.append(out, n);
  return r;
}

struct Caz {
  const char *nume;
  std::string primit;
  std::string tastat;
  std::vector<std::string> clicuri;
};

// GoogleTest finds this overload by the argument's type and names the case in a failure, instead
// of dumping the bytes of the struct.
void PrintTo(const Caz &k, std::ostream *os) {
  *os << k.nume;
}

class Clicuri : public ::testing::TestWithParam<Caz> {};

TEST_P(Clicuri, ReportsAreTakenOutAndTheRestIsTyped) {
  const Caz &k = GetParam();
  const Rezultat r = decodare(k.primit);
  EXPECT_EQ(r.tastat, k.tastat);
  EXPECT_EQ(r.clicuri, k.clicuri);
  EXPECT_FALSE(decodare_inceputa()) << "nothing left held back";
}

// What has been read decides the fate of a broken sequence. After ESC [ < it can only be a report,
// so it is dropped: ESC [ <0;5 followed by a new ESC leaves no text. ESC [ 12 may still be a key,
// so the same interruption gives it back as typed. Literals are split after some escapes because
// \x takes every hex digit that follows: \x1b5 would be one escape, not ESC and 5.
INSTANTIATE_TEST_SUITE_P(
    Reports, Clicuri,
    ::testing::Values(
        Caz{"PressAndRelease", "\x1b[<0;5;3M\x1b[<0;5;3m", "", {"0,5,3,M", "0,5,3,m"}},
        Caz{"OtherButtonsAndTheWheel",
            "\x1b[<1;2;2M\x1b[<2;2;2M\x1b[<64;2;2M\x1b[<65;2;2M\x1b[<16;2;2M",
            "",
            {"1,2,2,M", "2,2,2,M", "64,2,2,M", "65,2,2,M", "16,2,2,M"}},
        Caz{"CoordinatesPast223", "\x1b[<0;300;1000M", "", {"0,300,1000,M"}},
        Caz{"HugeCoordinatesStopGrowing", "\x1b[<0;99999999999999999999;7M", "", {"0,100000,7,M"}},
        Caz{"TypedTextAroundAReport", "12\x1b[<0;1;1M34\n", "1234\n", {"0,1,1,M"}},
        Caz{"ArrowKeysAndEscapeAreTyped",
            "\x1b[A\x1b"
            "5\x1b\x1b[<0;1;1M",
            "\x1b[A\x1b"
            "5\x1b",
            {"0,1,1,M"}},
        Caz{"TooFewNumbersDropped", "\x1b[<0;5M7", "7", {}},
        Caz{"TooManyNumbersDropped", "\x1b[<0;5;5;5M7", "7", {}},
        Caz{"EmptyNumbersDropped", "\x1b[<;;M\x1b[<0;;3M7", "7", {}},
        Caz{"OtherSeparatorDropped", "\x1b[<0;2:3;5M7", "7", {}},
        Caz{"AnotherFinalByteDropped", "\x1b[<0;2;3X7", "7", {}},
        Caz{"ALineEndInsideDropsTheReportAndIsTyped", "\x1b[<0;5\n7", "\n7", {}},
        Caz{"AnEscapeInsideBeginsAgain", "\x1b[<0;5\x1b[<0;1;1M", "", {"0,1,1,M"}},
        Caz{"CutAtTheEndDropped", "7\x1b[<0;5;3", "7", {}},
        Caz{"AnEscapeAtTheEndIsTyped", "7\x1b", "7\x1b", {}},
        Caz{"EscapeBracketAtTheEndIsTyped", "7\x1b[", "7\x1b[", {}},
        // Where the terminal's cursor is, when the game asks: taken out too.
        Caz{"TheCursorsPlace", "1\x1b[12;34R2", "12", {"P,34,12"}},
        Caz{"NumberedSequencesThatAreNoPlaceAreTypedWhole",
            "\x1b[42m\x1b[2~\x1b[1;5A",
            "\x1b[42m\x1b[2~\x1b[1;5A",
            {}},
        Caz{"APlaceWithANumberTooLongIsTyped", "\x1b[123456;1R", "\x1b[123456;1R", {}},
        Caz{"APlaceWithOneNumberIsTyped", "\x1b[12R", "\x1b[12R", {}},
        Caz{"APlaceCutAtTheEndIsTyped", "7\x1b[12;3", "7\x1b[12;3", {}},
        Caz{"AnEscapeInsideAPlaceBeginsAgain", "\x1b[12\x1b[<0;1;1M", "\x1b[12", {"0,1,1,M"}}),
    [](const ::testing::TestParamInfo<Caz> &i) { return std::string(i.param.nume); });

// The terminal's answers about its colours, while it is asked: taken out
// whole however the reads cut them, ended by BEL or ESC \\; anything else
// begun with ESC ] is typed as before, and so is every ESC ] while nothing
// is asked.
struct CazCuloare {
  const char *nume;
  // Whether the colours have been asked for when the bytes arrive; the same answer is taken out or
  // typed depending on it.
  bool intrebat;
  std::string primit;
  std::string tastat;
  std::vector<std::string> culori;
};

void PrintTo(const CazCuloare &k, std::ostream *os) {
  *os << k.nume;
}

class Culori : public ::testing::TestWithParam<CazCuloare> {};

TEST_P(Culori, AnswersAreTakenOutOnlyWhileAsked) {
  const CazCuloare &k = GetParam();
  culori_asteptate(k.intrebat);
  const Rezultat r = decodare(k.primit);
  culori_asteptate(false);
  EXPECT_EQ(r.tastat, k.tastat);
  EXPECT_EQ(r.clicuri, k.culori);
  EXPECT_FALSE(decodare_inceputa()) << "nothing left held back";
}

// TooLongDroppedWhole sends 100 digits: the excess must not spill into the typed text, nor its
// BEL, so only the 7 after it remains.
INSTANTIATE_TEST_SUITE_P(
    Answers, Culori,
    ::testing::Values(
        CazCuloare{"FourAnswers",
                   true,
                   "\x1b]4;7;rgb:e5e5/e5e5/e5e5\x07\x1b]11;rgb:ffff/ffff/ffff\x1b\\"
                   "\x1b]12;#000000\x07\x1b]10;rgb:0000/0000/0000\x07x",
                   "x",
                   {"C,4;7;rgb:e5e5/e5e5/e5e5", "C,11;rgb:ffff/ffff/ffff", "C,12;#000000",
                    "C,10;rgb:0000/0000/0000"}},
        CazCuloare{"TypedAroundAnAnswer",
                   true,
                   "1\x1b]11;rgb:0/0/0\x07"
                   "2",
                   "12",
                   {"C,11;rgb:0/0/0"}},
        CazCuloare{"AnotherSequenceIsTyped", true, "\x1b]0;t\x07\n", "\x1b]0;t\x07\n", {}},
        CazCuloare{"AnotherColourIsTyped", true, "\x1b]4;1;x\x07", "\x1b]4;1;x\x07", {}},
        CazCuloare{"ALineEndInsideDropsTheAnswer", true, "\x1b]11;rgb\n7", "\n7", {}},
        CazCuloare{"TooLongDroppedWhole",
                   true,
                   "\x1b]11;" + std::string(100, 'f') +
                       "\x07"
                       "7",
                   "7",
                   {}},
        CazCuloare{"CutAtTheEndDropped", true, "7\x1b]11;rgb:ff", "7", {}},
        CazCuloare{"NotAskedTyped", false, "\x1b]11;rgb:0/0/0\x07", "\x1b]11;rgb:0/0/0\x07", {}}),
    [](const ::testing::TestParamInfo<CazCuloare> &i) { return std::string(i.param.nume); });

TEST(ClicStanga, OnlyAPressOfTheLeftButtonAlone) {
  EXPECT_TRUE(clic_stanga(Raport{0, 1, 1, true, false, false}));
  EXPECT_FALSE(clic_stanga(Raport{0, 1, 1, false, false, false})) << "a release";
  for (int buton : {1, 2, 4, 8, 16, 32, 64, 65}) {
    EXPECT_FALSE(clic_stanga(Raport{buton, 1, 1, true, false, false})) << buton;
  }
}

// One gesture is one move: a press plays nothing when it comes within the
// double-click time of the one before, at its place or next to it; any
// other press is a gesture of its own, however near, once that time is
// past.
struct Dublu {
  const char *nume;
  Apasare inainte;
  Apasare acum;
  bool dublu;
};

void PrintTo(const Dublu &k, std::ostream *os) {
  *os << k.nume;
}

class ClicDublu : public ::testing::TestWithParam<Dublu> {};

TEST_P(ClicDublu, OnlyAPressSoonAndNearIsTheSameGesture) {
  EXPECT_EQ(clic_dublu(GetParam().inainte, GetParam().acum), GetParam().dublu);
}

Raport apasare(int coloana, int rand) {
  return Raport{0, coloana, rand, true, false, false};
}

// The limit is exclusive: a press at 1399 is 399 after the one at 1000 and belongs to it, one at
// 1400 does not. Near means at most one cell off in each direction, diagonals included. A time of
// -1 stands for no earlier press; without that rule, the press at 0 would look only 1 later.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ClicDublu,
    ::testing::Values(
        Dublu{"SamePlaceInTime", {apasare(10, 5), 1000}, {apasare(10, 5), 1300}, true},
        Dublu{"NextCellInTime", {apasare(10, 5), 1000}, {apasare(11, 6), 1399}, true},
        Dublu{"SamePlaceAtTheTime", {apasare(10, 5), 1000}, {apasare(10, 5), 1400}, false},
        Dublu{"NextCellAfterItsTime", {apasare(10, 5), 1000}, {apasare(9, 5), 2000}, false},
        Dublu{"NextCellMinutesLater", {apasare(10, 5), 1000}, {apasare(10, 4), 301000}, false},
        Dublu{"TwoCellsAwayAtOnce", {apasare(10, 5), 1000}, {apasare(12, 5), 1010}, false},
        Dublu{"NoPressBefore", {apasare(10, 5), -1}, {apasare(10, 5), 0}, false}),
    [](const ::testing::TestParamInfo<Dublu> &i) { return std::string(i.param.nume); });

} // namespace
