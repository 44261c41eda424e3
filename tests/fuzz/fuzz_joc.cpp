// Fuzz target: the whole program, from the window colours to the last
// answer, on arbitrary input bytes. After every run: the program ended (by
// the last answer or at the end of input), the board holds only each cell's
// own digit or X or O, the move counter equals the number of taken cells,
// and everything written is made of the game's own texts and colours.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/fake_console.h"
#include "game/ecrane.h"
#include "game/game.h"

namespace {

std::vector<std::string> texte;

void greseala(const char *ce, const std::string &iesire) {
  std::fprintf(stderr, "%s\n--- output ---\n%s\n", ce, iesire.c_str());
  std::abort();
}

// True when s is a sequence of the game's own texts.
bool doar_texte_proprii(const std::string &s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t lung = 0;
    for (const std::string &t : texte) {
      if (t.size() > lung && s.compare(i, t.size(), t) == 0) {
        lung = t.size();
      }
    }
    if (lung == 0) {
      return false;
    }
    i += lung;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
  texte = {capture("", BUN_VENIT),
           "{color 72}",
           "{cls}",
           "{04}",
           "{06}",
           "{07}",
           "{0A}",
           "{0B}",
           "{0C}",
           "{65}",
           "\n",
           "JUCATOR 1 ALEGE-TI CARACTERUL ",
           "JUCATOR 2 este O",
           "JUCATOR 2 este X",
           "POTI FOLOSI DOAR X SI O",
           "JUCATOR 1 INTRODU POZITIA=",
           "JUCATOR 2 INTRODU POZITIA=",
           "ACEASTA CASUTA NU EXISTA!",
           "CASUTA ESTE DEJA OCUPATA",
           "CASTIGATORUL ESTE JUCATORUL 1",
           "CASTIGATORUL ESTE JUCATORUL 2",
           "ESTE EGALITATE",
           "MAI DORITI SA VA JUCATI? ",
           "[1]DA",
           "[0]NU",
           "   |   |   ",
           "_  | _ |  _",
           "_  |  _|  _",
           " | ",
           " "};
  for (const char *celula : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "X", "O"}) {
    texte.emplace_back(celula);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  RESETARE();
  p1 = p2 = 0;
  joc = 1;
  x = r = c = 0;
  int status = -1;
  const std::string iesire = capture(
      std::string(reinterpret_cast<const char *>(data), size),
      [] {
        CULORI_FEREASTRA();
        BUN_VENIT();
        RELUARE();
      },
      &status);

  if (status == -1 && joc == 1) {
    greseala("the replay loop returned while the answer was 1", iesire);
  }
  if (status != -1 && status != 1) {
    greseala("the program ended with a status other than 1", iesire);
  }
  int ocupate = 0;
  for (int i = 0; i < 9; i++) {
    const char ch = M[i / 3][i % 3];
    if (ch == 'X' || ch == 'O') {
      ocupate++;
    } else if (ch != '1' + i) {
      greseala("a cell holds neither its digit nor X nor O", iesire);
    }
  }
  if (ocupate != pas) {
    greseala("the move counter differs from the number of taken cells", iesire);
  }
  if (!doar_texte_proprii(iesire)) {
    greseala("the output holds something that is not the game's own text", iesire);
  }
  return 0;
}
