// The computer's choice of a move, at three levels. A pure function of the
// board, whose turn it is and the random source.
#include "../tabla/tabla.h"
#include "game.h"

int calculator = 0;
int nivel = 1;

namespace {

// A board seen from the player to move, by cell index (the cell's number
// less 1): 0 free, 1 the mover's, 2 the other's.
using Tabla = int[CASUTE];

/* Whether `cine` holds all of a line. */
bool linie(const Tabla t, int cine) {
  for (const auto &l : LINIILE.casute) {
    bool toate = true;
    for (int k : l) {
      toate = toate && t[k - 1] == cine;
    }
    if (toate) {
      return true;
    }
  }
  return false;
}

/* The cells where `cine` would complete a line, in cel[]; their number. */
int completari(const Tabla t, int cine, int *cel) {
  int n = 0;
  for (int i = 0; i < CASUTE; i++) {
    if (t[i] != 0) {
      continue;
    }
    for (const auto &l : LINIILE.casute) {
      int ale_lui = 0;
      bool aici = false;
      for (int k : l) {
        ale_lui += t[k - 1] == cine ? 1 : 0;
        aici = aici || k - 1 == i;
      }
      if (aici && ale_lui == LATURA - 1) {
        cel[n++] = i;
        break;
      }
    }
  }
  return n;
}

// The value of every position for the player to move, by the board read as
// a base-3 number: 0 a draw, +(1 + free cells left at the end) a win,
// -(1 + free cells left at the end) a loss, so a quicker win and a slower
// loss weigh more. Filled in as positions are met.
constexpr int putere_3(int n) {
  return n == 0 ? 1 : 3 * putere_3(n - 1);
}
constexpr int POZITII = putere_3(CASUTE); // every board read in base 3
struct Valori {
  signed char valoare[POZITII];
  bool stiut[POZITII];
};
Valori valori;

// Below any value a position can have.
const int sub_orice = -(CASUTE + 2);

int cheie(const Tabla t) {
  int k = 0;
  for (int i = 0; i < CASUTE; i++) {
    k = k * 3 + t[i];
  }
  return k;
}

/* The value of the position for the player to move, with perfect play. */
int evaluare(Tabla t) {
  const int k = cheie(t);
  if (valori.stiut[k]) {
    return valori.valoare[k];
  }
  int libere = 0;
  for (int i = 0; i < CASUTE; i++) {
    libere += t[i] == 0 ? 1 : 0;
  }
  int v = 0;
  if (linie(t, 2)) {
    v = -(1 + libere); // the other player's last move won
  } else if (libere > 0) {
    v = sub_orice;
    // The move is made, and the board seen from the other side.
    for (int i = 0; i < CASUTE; i++) {
      if (t[i] != 0) {
        continue;
      }
      Tabla dupa;
      for (int j = 0; j < CASUTE; j++) {
        dupa[j] = t[j] == 0 ? 0 : 3 - t[j];
      }
      dupa[i] = 2;
      const int w = -evaluare(dupa);
      v = w > v ? w : v;
    }
  }
  valori.valoare[k] = static_cast<signed char>(v);
  valori.stiut[k] = true;
  return v;
}

/* One of the n cells in cel[], at random. */
int oricare(const int *cel, int n) {
  return cel[ALEATOR(n)];
}

} // namespace

/*
 * MUTARE_CALCULATOR: at level 0 a random free cell; at level 1 a cell that
 * completes the mover's own line, else one that blocks the other's, else a
 * random free cell; at level 2 a best move by perfect play, chosen at
 * random among the equally good.
 */
int MUTARE_CALCULATOR() {
  const char eu = pas % 2 == 0 ? p1 : p2;
  Tabla t;
  int libere[CASUTE];
  int n = 0;
  for (int i = 0; i < CASUTE; i++) {
    const char ch = M[rand_casuta(i + 1)][coloana_casuta(i + 1)];
    t[i] = ch == eu ? 1 : ch == 'X' || ch == 'O' ? 2 : 0;
    if (t[i] == 0) {
      libere[n++] = i;
    }
  }
  int cel[CASUTE];
  int m = 0;
  if (nivel == 1) {
    m = completari(t, 1, cel);
    if (m == 0) {
      m = completari(t, 2, cel);
    }
  } else if (nivel >= 2) {
    int cea_mai_buna = sub_orice;
    for (int k = 0; k < n; k++) {
      Tabla dupa;
      for (int j = 0; j < CASUTE; j++) {
        dupa[j] = t[j] == 0 ? 0 : 3 - t[j];
      }
      dupa[libere[k]] = 2;
      const int v = -evaluare(dupa);
      if (v > cea_mai_buna) {
        cea_mai_buna = v;
        m = 0;
      }
      if (v == cea_mai_buna) {
        cel[m++] = libere[k];
      }
    }
  }
  return 1 + (m > 0 ? oricare(cel, m) : oricare(libere, n));
}
