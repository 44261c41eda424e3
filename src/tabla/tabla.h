// The board, described once: three rows of three cells, numbered 1 to 9 in
// reading order from the top left, and how it is drawn. The line test, the
// computer's player, the drawing and the cells a click plays all follow
// from here.
#pragma once

// Cells on a side, and in all.
constexpr int LATURA = 3;
constexpr int CASUTE = LATURA * LATURA;

// The row and column (from 0) of cell k (1 to CASUTE), and the cell at a
// row and column.
constexpr int rand_casuta(int k) {
  return (k - 1) / LATURA;
}
constexpr int coloana_casuta(int k) {
  return (k - 1) % LATURA;
}
constexpr int casuta_la(int rand, int coloana) {
  return rand * LATURA + coloana + 1;
}

// The lines a player completes to win, each as its cells, in the order the
// line test takes them: the rows from the top, the columns from the left,
// the diagonal from the top left, then the one from the top right.
constexpr int LINII = 2 * LATURA + 2;
struct Linii {
  int casute[LINII][LATURA];
};
constexpr Linii toate_liniile() {
  Linii l{};
  for (int i = 0; i < LATURA; i++) {
    for (int j = 0; j < LATURA; j++) {
      l.casute[i][j] = casuta_la(i, j);
      l.casute[LATURA + i][j] = casuta_la(j, i);
    }
    l.casute[2 * LATURA][i] = casuta_la(i, i);
    l.casute[2 * LATURA + 1][i] = casuta_la(i, LATURA - 1 - i);
  }
  return l;
}
constexpr Linii LINIILE = toate_liniile();

// As drawn: each cell takes CASUTA_RANDURI lines and CASUTA_COLOANE
// columns, its character in the middle, and a bar stands between two
// cells of a row; the first line of the drawing is the top of row 0.
constexpr int CASUTA_RANDURI = 3;
constexpr int CASUTA_COLOANE = 3;
constexpr int CASUTA_PAS = CASUTA_COLOANE + 1;

// The drawing's lines around the cells' characters: the empty one above
// and below each row of cells, and those that close row 0 and row 1.
constexpr char TABLA_GOL[] = "   |   |   ";
constexpr char TABLA_SUB_RAND[LATURA - 1][12] = {"_  | _ |  _", "_  |  _|  _"};
