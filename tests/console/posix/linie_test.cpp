// The line editor on its own: what each key makes of the line, and what it
// shows on the screen and keeps in the window's record.
#include <string>

#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

// Types whole strings into the line editor and compares four results: the last state, the line's
// bytes, what the screen received and what went into the record. tastare resets the two captured
// strings, the followed cursor and the line, then passes each byte to linie_octet, which reports
// back through the callbacks in afisaj. The keys in chei are shared by all tests and read when a
// line begins, so they must be set before tastare is called. The Linie suite covers the usual
// keys; the LinieTaste tests change the keys, the length or the echo.
std::string aratat;  // everything shown, in order
std::string pastrat; // everything kept in the record

// What is shown goes to the terminal: the cursor is followed through it.
void doar_aratare(const char *s, std::size_t n) {
  aratat.append(s, n);
  cursor_octeti(s, n);
}

void doar_pastrare(const char *s, std::size_t n) {
  pastrat.append(s, n);
}

// The keys the lines are edited with, and where they show.
TasteEditare chei = TASTE_IMPLICITE;
// The screen's end erased as a terminal that erases in the window's colours does.
void stergere_jos() {
  doar_aratare("\x1b[J", 3);
}

const Afisaj afisaj = {doar_aratare, doar_pastrare, cursor_loc, stergere_jos, cursor_lat_ramane};

struct Rezultat {
  StareLinie ultima;
  std::string linie;
};

// Types every byte of `taste` into a new line.
Rezultat tastare(const std::string &taste) {
  aratat.clear();
  pastrat.clear();
  // A screen of 24 rows by 80 columns with the cursor at its start, so each line is typed from the
  // same place, whatever an earlier test showed.
  cursor_nou(24, 80);
  linie_noua(chei);
  StareLinie t = LINIE_IN_CURS;
  for (char b : taste) {
    // Only the state after the last byte survives, so a case that expects LINIE_GATA has to end
    // with the byte that finishes the line.
    t = linie_octet(static_cast<unsigned char>(b), afisaj);
  }
  // Built from the length and not up to a zero byte, so the comparison covers exactly the bytes
  // the editor counts.
  return {t, std::string(linie_text(), linie_lungime())};
}

struct Caz {
  const char *nume;
  std::string taste;
  StareLinie ultima;
  std::string linie, aratat, pastrat;
};

void PrintTo(const Caz &k, std::ostream *os) {
  *os << k.nume;
}

// Erases one cell: back, a blank over it, back again. A character two cells wide, or a control
// character shown as ^ and a letter, needs it twice.
const std::string BS = "\b \b";

std::string de(int n, const std::string &s) {
  std::string r;
  for (int i = 0; i < n; i++) {
    r += s;
  }
  return r;
}

class Linie : public ::testing::TestWithParam<Caz> {
protected:
  // Runs before each case of the suite, so the cases do not depend on what the LinieTaste tests
  // left in chei. The values are DEL, Ctrl+U, Ctrl+W and Ctrl+D.
  void SetUp() override {
    chei.stergere = 0x7f;
    chei.linie = 0x15;
    chei.cuvant = 0x17;
    chei.sfarsit = 0x04;
    chei.vizibile = true;
  }
};

TEST_P(Linie, EditsAndShows) {
  const Caz &k = GetParam();
  const Rezultat r = tastare(k.taste);
  EXPECT_EQ(r.ultima, k.ultima);
  EXPECT_EQ(r.linie, k.linie);
  EXPECT_EQ(aratat, k.aratat);
  EXPECT_EQ(pastrat, k.pastrat);
}

// Columns are the name, the bytes typed, the last state, the line, the screen and the record. The
// record stays empty until the line is taken, as Unfinished shows. In
// ALeadLeftAloneByAnEraseWaitsAgain, F0 breaks the character begun by C3, which shows as ?; DEL
// then removes the emoji's two cells and that ?, three erasures in all, and A7 completes C3 A7.
// CtrlWErasesTheLastWord takes the two trailing blanks along with 34, four cells, and keeps the
// blank after 12.
INSTANTIATE_TEST_SUITE_P(
    Keys, Linie,
    ::testing::Values(
        Caz{"Enter", "5\n", LINIE_GATA, "5\n", "5\n", "5\n"},
        Caz{"CarriageReturn", "5\r", LINIE_GATA, "5\n", "5\n", "5\n"},
        Caz{"EmptyLine", "\n", LINIE_GATA, "\n", "\n", "\n"},
        Caz{"Unfinished", "12", LINIE_IN_CURS, "12", "12", ""},
        Caz{"DelErases", "12\x7f\n", LINIE_GATA, "1\n", "12" + BS + "\n", "1\n"},
        Caz{"CtrlHErases", "12\b\n", LINIE_GATA, "1\n", "12" + BS + "\n", "1\n"},
        Caz{"EraseOnEmpty",
            "\x7f\x7f"
            "5\n",
            LINIE_GATA, "5\n", "5\n", "5\n"},
        Caz{"ErasesAUtf8CharacterWhole", "a\xc3\xa9\x7f\n", LINIE_GATA, "a\n",
            "a\xc3\xa9" + BS + "\n", "a\n"},
        Caz{"AWideCharacterTakesTwoCells", "\xe4\xb8\xad\x7f", LINIE_IN_CURS, "",
            "\xe4\xb8\xad" + BS + BS, ""},
        // Widths the screen gives: a 4-byte emoji and a symbol of
        // U+2600-27BF take two cells and are erased whole; a Thai vowel
        // mark and a Devanagari sign take no cell of their own: each shows
        // as ? and is erased alone, never the cell before the line.
        Caz{"AnEmojiTakesTwoCellsAndIsErasedWhole",
            "ab\xf0\x9f\x9a\x80\x7f"
            "c\n",
            LINIE_GATA, "abc\n", "ab\xf0\x9f\x9a\x80" + BS + BS + "c\n", "abc\n"},
        Caz{"AWideSymbolTakesTwoCells", "\xe2\x98\x94\x7f", LINIE_IN_CURS, "",
            "\xe2\x98\x94" + BS + BS, ""},
        Caz{"ANarrowSymbolTakesOne", "\xe2\x98\x85\x7f", LINIE_IN_CURS, "", "\xe2\x98\x85" + BS,
            ""},
        Caz{"AThaiVowelMarkShowsAsQuestionMark", "\xe0\xb8\x81\xe0\xb8\xb1\x7f\x7f", LINIE_IN_CURS,
            "", "\xe0\xb8\x81?" + BS + BS, ""},
        Caz{"ADevanagariSignShowsAsQuestionMark", "\xe0\xa4\x95\xe0\xa5\x8d\n", LINIE_GATA,
            "\xe0\xa4\x95\xe0\xa5\x8d\n", "\xe0\xa4\x95?\n", "\xe0\xa4\x95?\n"},
        Caz{"AnOverlongFormShowsAsQuestionMarks", "\xe0\x80\xaf\xf0\x80\x80\xaf\n", LINIE_GATA,
            "\xe0\x80\xaf\xf0\x80\x80\xaf\n", "???????\n", "???????\n"},
        Caz{"AByteThatBreaksACharacterShowsItsLeadAsQuestionMark",
            "\xc3"
            "A\xe4\xb8"
            "B\n",
            LINIE_GATA,
            "\xc3"
            "A\xe4\xb8"
            "B\n",
            "?A??B\n", "?A??B\n"},
        // The byte that broke a character erased: its lead waits unshown
        // again, and shows as the character the next byte makes of it.
        Caz{"ALeadLeftAloneByAnEraseWaitsAgain", "a\xc3\xf0\x9f\x98\x80\x7f\xa7\n", LINIE_GATA,
            "a\xc3\xa7\n", "a?\xf0\x9f\x98\x80" + BS + BS + BS + "\xc3\xa7\n", "a\xc3\xa7\n"},
        Caz{"ALeadLeftAloneByDroppingAnUnfinishedOneWaitsAgain", "\xf0\xc7\x7f\x9f\x98\x80\n",
            LINIE_GATA, "\xf0\x9f\x98\x80\n", "?" + BS + "\xf0\x9f\x98\x80\n",
            "\xf0\x9f\x98\x80\n"},
        Caz{"BeyondTheLastCodePointShowsAsQuestionMarks", "\xf4\x90\x80\x80\n", LINIE_GATA,
            "\xf4\x90\x80\x80\n", "????\n", "????\n"},
        Caz{"ALoneContinuationByteIsErasedAlone", "a\xa9\x7f\n", LINIE_GATA, "a\n",
            "a?" + BS + "\n", "a\n"},
        Caz{"ALongLineOfWideCharactersShowsWhole", de(100, "\xe4\xb8\xad") + "\n", LINIE_GATA,
            de(100, "\xe4\xb8\xad") + "\n", de(100, "\xe4\xb8\xad") + "\n",
            de(100, "\xe4\xb8\xad") + "\n"},
        Caz{"AnUnfinishedCharacterWaitsUnshown", "a\xc3", LINIE_IN_CURS, "a\xc3", "a", ""},
        Caz{"AnUnfinishedCharacterErasedWhole", "a\xe4\xb8\x7f\n", LINIE_GATA, "a\n", "a\n", "a\n"},
        Caz{"ControlCharacters", "\x1b[2J\x01\n", LINIE_GATA, "\x1b[2J\x01\n", "^[[2J^A\n",
            "^[[2J^A\n"},
        Caz{"AControlCharacterErasesTwoCells", "^\x1b\x7f\n", LINIE_GATA, "^\n",
            "^^[" + BS + BS + "\n", "^\n"},
        Caz{"BytesOfNoCharacter", "\x9b\xff\xc0\xaf\xed\xa0\x80\n", LINIE_GATA,
            "\x9b\xff\xc0\xaf\xed\xa0\x80\n",
            "??????"
            "?\n",
            "??????"
            "?\n"},
        Caz{"C1ControlsAndJoinersShowAsQuestionMarks", "\xc2\x9b\xe2\x80\xae\n", LINIE_GATA,
            "\xc2\x9b\xe2\x80\xae\n", "??\n", "??\n"},
        Caz{"AnUnfinishedCharacterAtEnterShowsAsQuestionMark", "\xe4\xb8\n", LINIE_GATA,
            "\xe4\xb8\n", "??\n", "??\n"},
        Caz{"TabShowsAsABlank", "x\t5\n", LINIE_GATA, "x\t5\n", "x 5\n", "x 5\n"},
        Caz{"CtrlUErasesTheLine",
            "12 34\x15"
            "7\n",
            LINIE_GATA, "7\n", "12 34" + BS + BS + BS + BS + BS + "7\n", "7\n"},
        Caz{"CtrlWErasesTheLastWord", "12 34  \x17\n", LINIE_GATA, "12 \n",
            "12 34  " + BS + BS + BS + BS + "\n", "12 \n"},
        Caz{"CtrlDOnAnEmptyLineEndsInput", "\x04", LINIE_FARA_INTRARE, "", "", ""},
        Caz{"CtrlDAfterTextTakesTheLineWithoutLineEnd", "12\x04", LINIE_GATA, "12", "12", "12"}),
    [](const ::testing::TestParamInfo<Caz> &i) { return std::string(i.param.nume); });

// A plain TEST does not run the fixture's SetUp, so this one sets every key itself and puts the
// usual ones back at the end.
TEST(LinieTaste, TheTerminalsOwnKeysEdit) {
  chei.vizibile = true;
  chei.stergere = '#';
  chei.linie = '@';
  // Zero means that no key has this role: Ctrl+W and Ctrl+D then enter the line as ordinary bytes.
  chei.cuvant = 0;
  chei.sfarsit = 0;
  EXPECT_EQ(tastare("12#3\n").linie, "13\n");
  EXPECT_EQ(tastare("12@3\n").linie, "3\n");
  EXPECT_EQ(tastare("1 2\x17\n").linie, "1 2\x17\n") << "no word erase";
  EXPECT_EQ(tastare("\x04\n").linie, "\x04\n") << "no end-of-input key";
  chei.stergere = 0x7f;
  chei.linie = 0x15;
  chei.cuvant = 0x17;
  chei.sfarsit = 0x04;
}

TEST(LinieTaste, ALineHoldsAtMost4095Bytes) {
  chei.vizibile = true;
  const Rezultat r = tastare(std::string(5000, '7') + "\x7f\n");
  // Of the 5000 bytes typed, those past LINIE_MAX are neither kept nor shown. DEL therefore
  // removes the last one kept, not a dropped one, and the line end takes the room it frees.
  EXPECT_EQ(r.linie, std::string(LINIE_MAX - 1, '7') + "\n");
  EXPECT_EQ(aratat, std::string(LINIE_MAX, '7') + BS + "\n");
}

TEST(LinieTaste, WithoutEchoNothingShowsAndTheLineIsTheSame) {
  chei.vizibile = false;
  const Rezultat r = tastare("1\x7f"
                             "5\x1b\n");
  // Erasing still works with the echo off: the 1 is gone from the line, though neither the screen
  // nor the record received anything.
  EXPECT_EQ(r.linie, "5\x1b\n");
  EXPECT_EQ(aratat, "");
  EXPECT_EQ(pastrat, "");
  chei.vizibile = true;
}

TEST(LinieTaste, WhatIsTypedShowsAgainAfterARepaint) {
  chei.vizibile = true;
  // The line is left unfinished on purpose: the editor still holds it after tastare returns, which
  // is what linie_reafisare draws from.
  tastare("x\x01\xc3\xa9\xc3");
  aratat.clear();
  linie_reafisare(afisaj);
  // Only the repaint is compared, as aratat was emptied before it. The control byte shows again as
  // ^A, and the final C3 stays unshown because its character is not complete.
  EXPECT_EQ(aratat, "x^A\xc3\xa9");
}

} // namespace
