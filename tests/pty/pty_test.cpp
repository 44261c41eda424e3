// The built program on a pseudo-terminal, byte for byte: colours, the
// alternate screen, and the terminal given back after the last answer.
// Every other end is checked on the emulator's screen (screen_test.cpp).
#include <string>

#include <gtest/gtest.h>

#include "ecran.h"
#include "secvente.h"

namespace {

// Waits (at most 10 s) until the bytes from `de_la` on hold `text`.
bool asteapta_octeti(Ecran &t, const std::string &text, std::size_t de_la = 0) {
  return t.pana_cand([&] { return t.octeti().find(text, de_la) != std::string::npos; });
}

const std::string prompt_simbol = "\x1b[31;40mJUCATOR 1 ALEGE-TI CARACTERUL ";
const std::string prompt_mutare = "\x1b[96;40mJUCATOR 1 INTRODU POZITIA=";

TEST(Pty, AGameInColourThenTheTerminalIsGivenBack) {
  Ecran t(40, 100);
  ASSERT_TRUE(asteapta_octeti(t, prompt_simbol)) << t.octeti();
  // The alternate screen in the window colours, the terminal asked for its
  // own colours (its colour 7, default background, cursor and default
  // text), then the banner.
  EXPECT_EQ(t.octeti().rfind("\x1b[?1049h" + clicuri_pornite +
                                 "\x1b[32;47m\x1b[2J\x1b[H"
                                 "\x1b]4;7;?\x07\x1b]11;?\x07\x1b]12;?\x07\x1b]10;?\x07"
                                 "\x1b[35m  __  ",
                             0),
            0U);
  EXPECT_NE(t.octeti().find(" \n\x1b[36m   W  E  L  C  O  M  E"), std::string::npos);
  EXPECT_NE(t.octeti().find("!\n\x1b[35m    /\\_\\/\\_\\"), std::string::npos);

  t.scrie("x\n");
  ASSERT_TRUE(asteapta_octeti(t, prompt_mutare)) << t.octeti();
  // The board: grid bright red, cells light grey, line ends in the window's
  // background; only what changes is sent.
  EXPECT_NE(t.octeti().find(
                "\x1b[91;40m   |   |   \x1b[47m\n\x1b[37;40m 1\x1b[91m | \x1b[37m2\x1b[91m | "),
            std::string::npos);
  t.scrie("5\n1\n3\n2\n7\n");
  ASSERT_TRUE(asteapta_octeti(t, "[0]NU")) << t.octeti();
  EXPECT_NE(
      t.octeti().find("\x1b[92;40mCASTIGATORUL ESTE JUCATORUL 1\x1b[47m\n\x1b[37;40mMAI DORITI"),
      std::string::npos);
  t.scrie("0\n");
  EXPECT_EQ(t.eveniment(), "iesit 0");
  t.pana_la_capat();
  // The question, the terminal left in the window colours for the answer,
  // the answer shown, the window cleared in its colours, then the terminal
  // given back, and nothing after that.
  const std::size_t intrebare = t.octeti().rfind("[0]NU");
  ASSERT_NE(intrebare, std::string::npos);
  EXPECT_EQ(t.octeti().substr(intrebare),
            "[0]NU\x1b[47m\n\x1b[32m0\n\x1b[2J\x1b[H" + clicuri_oprite + secventa_iesire);
}

// The terminal answers its colours in one form or another: the game sets
// them, and gives them back at Ctrl-C, in the one form every terminal that
// sets colours reads (Qt's terminals read no rgb:), each the same colour:
// # and four hex digits a channel. Once the default background is the
// window's grey, the window is painted in it.
struct FormaCuloare {
  const char *nume;
  std::string gri, fond;            // the terminal's answers for its colour 7 and background
  std::string gri_pus, fond_inapoi; // the background set, and given back
};

void PrintTo(const FormaCuloare &f, std::ostream *os) {
  *os << f.nume;
}

class PtyCulori : public ::testing::TestWithParam<FormaCuloare> {};

TEST_P(PtyCulori, SetAndGivenBackInAFormEveryTerminalReads) {
  const FormaCuloare &f = GetParam();
  Ecran t(24, 80);
  ASSERT_TRUE(asteapta_octeti(t, prompt_simbol)) << t.octeti();
  t.scrie("\x1b]4;7;" + f.gri + "\x07\x1b]11;" + f.fond +
          "\x07\x1b]12;rgb:ffff/0000/0000\x07\x1b]10;rgb:0/0/0\x07");
  const std::string pus = "\x1b]11;" + f.gri_pus + "\x07";
  ASSERT_TRUE(asteapta_octeti(t, pus)) << t.octeti();
  EXPECT_NE(t.octeti().find("\x1b]12;#000080800000\x07"), std::string::npos);
  EXPECT_NE(t.octeti().find("\x1b]10;#000080800000\x07"), std::string::npos);
  const std::size_t dupa = t.octeti().find(pus) + pus.size();
  // The window is painted again, its grey now sent as the default
  // background, the banner and the prompt with it.
  ASSERT_TRUE(asteapta_octeti(t, "\x1b[32;49m\x1b[2J\x1b[H", dupa)) << t.octeti().substr(dupa);
  ASSERT_TRUE(asteapta_octeti(t, "\x1b[31;40mJUCATOR 1 ALEGE-TI CARACTERUL ", dupa));
  EXPECT_EQ(t.octeti().find("47m", dupa), std::string::npos) << t.octeti().substr(dupa);
  t.scrie("\x03");
  EXPECT_EQ(t.eveniment(), "semnal 2");
  t.pana_la_capat();
  EXPECT_NE(t.octeti().find("\x1b]11;" + f.fond_inapoi + "\x07", dupa), std::string::npos)
      << t.octeti().substr(dupa);
  EXPECT_NE(t.octeti().find("\x1b]12;#ffff00000000\x07", dupa), std::string::npos);
  EXPECT_NE(t.octeti().find("\x1b]10;#000000000000\x07", dupa), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PtyCulori,
    ::testing::Values(FormaCuloare{"four_digits", "rgb:e5e5/e5e5/e5e5", "rgb:1d1d/1f1f/2121",
                                   "#e5e5e5e5e5e5", "#1d1d1f1f2121"},
                      FormaCuloare{"two_digits", "rgb:b2/b2/b2", "rgb:23/26/27", "#b2b2b2b2b2b2",
                                   "#232326262727"},
                      FormaCuloare{"one_and_three_digits", "rgb:c/c/c", "rgb:fff/000/800",
                                   "#cccccccccccc", "#ffff00008008"},
                      FormaCuloare{"hash", "#c0c0c0", "#000000", "#c0c0c0", "#000000"}),
    [](const ::testing::TestParamInfo<FormaCuloare> &i) { return std::string(i.param.nume); });

TEST(Pty, ReplayClearsTheWindowAndShowsNoBannerAgain) {
  Ecran t(40, 100);
  t.scrie("o 5 1 3 2 7 1\n");
  ASSERT_TRUE(asteapta_octeti(t, "[0]NU")) << t.octeti();
  const std::size_t intrebare = t.octeti().find("[0]NU");
  ASSERT_TRUE(asteapta_octeti(t, "ALEGE-TI CARACTERUL ", intrebare)) << t.octeti();
  const std::string dupa = t.octeti().substr(intrebare);
  // The window is cleared in its colours; the next game starts with an
  // empty line and the symbol prompt.
  EXPECT_NE(dupa.find("\x1b[2J\x1b[H\n\x1b[31;40mJUCATOR 1 ALEGE-TI CARACTERUL "),
            std::string::npos)
      << dupa;
  EXPECT_EQ(dupa.find("W  E  L  C  O  M  E"), std::string::npos);
}

} // namespace
