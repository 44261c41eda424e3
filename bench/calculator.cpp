// Moves the computer chooses per second at the hardest level, over every
// board reachable in a game that is not over, with either player to move.
//   bench_calculator [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/game.h"

namespace {

std::set<std::vector<char>> table; // each board once, in reading order

void cauta() {
  if (VERIFICARE() == 1 || pas == 9) {
    return;
  }
  table.emplace(&M[0][0], &M[0][0] + 9);
  for (int i = 0; i < 9; i++) {
    char &cel = M[i / 3][i % 3];
    if (cel <= '9') {
      const char vechi = cel;
      cel = pas % 2 == 0 ? p1 : p2;
      pas++;
      cauta();
      pas--;
      cel = vechi;
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  const int runde = argc > 1 ? std::atoi(argv[1]) : 20;
  p1 = 'X';
  p2 = 'O';
  nivel = 2;
  SAMANTA(1);
  RESETARE();
  cauta();
  long mutari = 0;
  long suma = 0; // keeps the choices from being optimised away
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < runde; r++) {
    for (const auto &t : table) {
      pas = 0;
      for (int i = 0; i < 9; i++) {
        M[i / 3][i % 3] = t[static_cast<std::size_t>(i)];
        pas += t[static_cast<std::size_t>(i)] > '9' ? 1 : 0;
      }
      suma += MUTARE_CALCULATOR();
      mutari++;
    }
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.0f %zu %ld\n", static_cast<double>(mutari) / s, table.size(), suma % 10);
  return 0;
}
