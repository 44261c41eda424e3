// The bare baseline: the same game and the same texts (all but the one-off
// banner) with plain iostreams, standard extraction and no console layer.
// Output is buffered and flushed when input is needed, as in xsio.
#include <iostream>
#include <limits>

namespace {

// A free cell holds its own digit, '1' to '9', and a taken one 'X' or 'O', so the same characters
// serve for drawing, for the occupied test and for finding a line.
char m[9];
// Accepted moves so far: even means player 1 is to move.
int pas = 0;
char p1 = 0;
char p2 = 0;

// Needs no test for free cells: their digits all differ, so three equal characters belong to one
// player.
bool linie() {
  static const int l[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                              {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
  for (const auto &k : l) {
    if (m[k[0]] == m[k[1]] && m[k[1]] == m[k[2]]) {
      return true;
    }
  }
  return false;
}

void tabla() {
  static const char *const sep[3] = {"_  | _ |  _\n   |   |   \n", "_  |  _|  _\n   |   |   \n",
                                     "   |   |   \n\n"};
  std::cout << "   |   |   \n";
  for (std::size_t i = 0; i < 3; i++) {
    std::cout << ' ' << m[3 * i] << " | " << m[3 * i + 1] << " | " << m[3 * i + 2] << " \n"
              << sep[i];
  }
}

// False when extraction fails at the end of input; any other unreadable entry is dropped up to the
// next blank and becomes 0, which joc refuses and main takes as no.
bool numar(int &n) {
  if (std::cin >> n) {
    return true;
  }
  if (std::cin.eof()) {
    return false;
  }
  // Must come before peek, which returns EOF on a failed stream and would leave the bad text
  // unread.
  std::cin.clear();
  while (std::cin.peek() != EOF && !std::isspace(std::cin.peek())) {
    std::cin.get();
  }
  n = 0;
  return true;
}

bool joc() {
  for (;;) {
    std::cout << "\nJUCATOR 1 ALEGE-TI CARACTERUL ";
    if (!(std::cin >> p1)) {
      return false;
    }
    if (p1 == 'x' || p1 == 'X' || p1 == 'o' || p1 == 'O' || p1 == '0') {
      const bool x = p1 == 'x' || p1 == 'X';
      std::cout << (x ? "\nJUCATOR 2 este O\n" : "\nJUCATOR 2 este X\n");
      // Stored in capitals, since the occupied test compares only with 'X' and 'O'.
      p1 = x ? 'X' : 'O';
      p2 = x ? 'O' : 'X';
      break;
    }
    std::cout << "POTI FOLOSI DOAR X SI O\n";
  }
  while (pas < 9 && !linie()) {
    tabla();
    for (;;) {
      std::cout << (pas % 2 == 0 ? "JUCATOR 1 INTRODU POZITIA=" : "JUCATOR 2 INTRODU POZITIA=");
      int x = 0;
      if (!numar(x)) {
        return false;
      }
      if (x < 1 || x > 9) {
        std::cout << "ACEASTA CASUTA NU EXISTA!\n";
      } else if (m[x - 1] == 'X' || m[x - 1] == 'O') {
        std::cout << "CASUTA ESTE DEJA OCUPATA\n";
      } else {
        m[x - 1] = pas % 2 == 0 ? p1 : p2;
        pas++;
        break;
      }
    }
  }
  tabla();
  // Tested again because a ninth move can also win.
  if (linie()) {
    // pas already counts the winning move: a win on move 5 leaves it odd, so player 1 won.
    std::cout << (pas % 2 == 0 ? "CASTIGATORUL ESTE JUCATORUL 2\n"
                               : "CASTIGATORUL ESTE JUCATORUL 1\n");
  } else {
    std::cout << "ESTE EGALITATE\n";
  }
  return true;
}

} // namespace

int main() {
  std::ios::sync_with_stdio(false);
  int din_nou = 1;
  while (din_nou == 1) {
    for (int i = 0; i < 9; i++) {
      m[i] = static_cast<char>('1' + i);
    }
    pas = 0;
    if (!joc()) {
      return 1;
    }
    std::cout << "MAI DORITI SA VA JUCATI? \n[1]DA\n[0]NU\n";
    if (!numar(din_nou)) {
      din_nou = 0;
    }
  }
  return 0;
}
