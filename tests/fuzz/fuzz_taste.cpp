// Fuzz target: the keyboard's reader on arbitrary bytes from the terminal.
// The bytes go through the click decoder, whose typed text goes to the
// line editor, as on a terminal. After every byte:
// - a report that plays a cell is a well-formed press of the left button
//   alone (ESC [ < 0 ; column ; row M, nothing else in it) and the point
//   is inside that cell as the board draws it;
// - the line held is never longer than the editor allows;
// - what the editor showed, played on a model of a small screen (the line
//   wrapping, meeting the last column and scrolling away), is exactly the
//   line held (its complete characters) where it began after the prompt,
//   nothing left after it, the cursor at its end; only printable text,
//   blanks, the line end and the moves every terminal agrees on ever
//   reach the terminal, the cursor followed as the game follows it.
// The first input byte chooses whether typed text shows and where the
// board is, the second the screen's width and the prompt's; the rest are
// the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/posix/terminal.h"

namespace {

void aratare_ecran();

void greseala(const char *ce) {
  std::fprintf(stderr, "%s\n", ce);
  aratare_ecran();
  std::abort();
}

// ---- The screen, as a terminal keeps it ----------------------------------------

// A screen of `randuri` rows of `coloane` cells. A cell holds the bytes of
// the character that starts there, "" for a blank and for the second half
// of a wide one; the prompt's cells hold "P". Only the moves every
// terminal agrees on are allowed: a backspace within a row (never at the
// last column written nor at column 0), a carriage return, up as far as
// the top row, right.
const int randuri = 6;
int coloane = 80;
std::vector<std::vector<std::string>> ecran;
int rand_c = 0;
int col_c = 0;
bool margine = false;
std::string in_caracter; // the bytes of a UTF-8 character begun
std::string secventa;    // a control sequence begun, after its ESC

// Where the prompt ends: its row (negative once scrolled above), its
// column, and whether it filled its row.
int rand_p = 0;
int col_p = 0;
bool margine_p = false;

void ecran_nou() {
  ecran.assign(randuri, std::vector<std::string>(static_cast<std::size_t>(coloane)));
  rand_c = col_c = 0;
  margine = false;
  in_caracter.clear();
  secventa.clear();
}

void rand_jos() {
  if (rand_c == randuri - 1) {
    ecran.erase(ecran.begin());
    ecran.emplace_back(static_cast<std::size_t>(coloane));
    rand_p--;
  } else {
    rand_c++;
  }
  col_c = 0;
  margine = false;
}

void pus(const std::string &ch, int w) {
  if (margine || col_c + w > coloane) {
    rand_jos();
  }
  ecran[rand_c][col_c] = ch;
  for (int k = 1; k < w; k++) {
    ecran[rand_c][col_c + k] = "";
  }
  col_c += w;
  if (col_c >= coloane) {
    col_c = coloane - 1;
    margine = true;
  }
}

bool sfarsit_deasupra();

/* A control sequence the editor sent: up, right, or erase below. */
void comanda(const std::string &s) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < s.size(); i++) {
    if (s[i] < '0' || s[i] > '9') {
      greseala("a control sequence with more than a count");
    }
    n = n * 10 + (s[i] - '0');
  }
  const char f = s.back();
  if (f == 'A') {
    if (n < 1 || n > rand_c) {
      greseala("a move up past the top row, or of nothing");
    }
    rand_c -= n;
  } else if (f == 'C') {
    if (n < 1 || col_c + n > coloane - 1) {
      greseala("a move right past the last column, or of nothing");
    }
    col_c += n;
  } else if (f == 'J' && s.size() == 1) {
    if (rand_c == 0 && col_c == 0 && sfarsit_deasupra()) {
      // Cut back to a row scrolled above the screen: the line begins anew
      // at the top of the screen.
      rand_p = col_p = 0;
      margine_p = false;
    }
    for (int c = col_c; c < coloane; c++) {
      ecran[rand_c][c] = "";
    }
    for (int r = rand_c + 1; r < randuri; r++) {
      ecran[r].assign(static_cast<std::size_t>(coloane), "");
    }
  } else {
    greseala("a control sequence the editor does not send");
  }
  margine = false;
}

void doar_aratare(const char *s, std::size_t n) {
  cursor_octeti(s, n);
  for (std::size_t i = 0; i < n; i++) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!secventa.empty()) {
      if (secventa == "\x1b") {
        if (b != '[') {
          greseala("an ESC that begins no control sequence");
        }
        secventa += static_cast<char>(b);
      } else if (b >= 0x40 && b <= 0x7e) {
        comanda(secventa.substr(2) + static_cast<char>(b));
        secventa.clear();
      } else {
        secventa += static_cast<char>(b);
      }
    } else if (!in_caracter.empty() || b >= 0x80) {
      in_caracter += static_cast<char>(b);
      long cod = 0;
      const std::size_t len = caracter(reinterpret_cast<const unsigned char *>(in_caracter.data()),
                                       in_caracter.size(), cod);
      if (len == 0) {
        continue;
      }
      if (len != in_caracter.size() || cod < 0) {
        greseala("bytes of no character reached the terminal");
      }
      const int w = latime(cod);
      if (w < 1) {
        greseala("a character that takes no cell of its own reached the terminal");
      }
      pus(in_caracter, w);
      in_caracter.clear();
    } else if (b == 0x1b) {
      secventa = "\x1b";
    } else if (b == '\b') {
      if (margine || col_c == 0) {
        greseala("a backspace at the last column written or at column 0: terminals differ there");
      }
      col_c--;
    } else if (b == '\r') {
      col_c = 0;
      margine = false;
    } else if (b == '\n') {
      rand_jos();
    } else if (b >= 0x20 && b < 0x7f) {
      pus(b == ' ' ? "" : std::string(1, static_cast<char>(b)), 1);
    } else {
      greseala("a control byte reached the terminal");
    }
  }
}

void pastrare(const char * /*s*/, std::size_t /*n*/) {}

/* The screen and both cursors, for the report of a fault. */
void aratare_ecran() {
  for (const auto &r : ecran) {
    std::string l;
    for (const auto &c : r) {
      l += c.empty() ? "." : c;
    }
    std::fprintf(stderr, "|%s|\n", l.c_str());
  }
  Loc l{};
  int re = 0;
  int co = 0;
  cursor_loc(l, re, co);
  std::fprintf(stderr, "screen cursor %d,%d%s; followed %d,%d%s; line \"%.*s\"\n", rand_c, col_c,
               margine ? " at the margin" : "", re, l.coloana, l.margine ? " at the margin" : "",
               static_cast<int>(linie_lungime()), linie_text());
}

// The screen's end erased as a terminal that erases in the window's colours does.
void stergere_jos() {
  doar_aratare("\x1b[J", 3);
}

const Afisaj afisaj = {doar_aratare, pastrare, cursor_loc, stergere_jos, cursor_lat_ramane};

/* The prompt: `n` cells from the start of a row, the cursor after them. */
void prompt(int n) {
  ecran_nou();
  cursor_nou(randuri, coloane);
  doar_aratare("\n", 1);
  for (int k = 0; k < n; k++) {
    doar_aratare("P", 1);
    ecran[rand_c][margine ? col_c : col_c - 1] = "P";
  }
  rand_p = rand_c;
  col_p = col_c;
  margine_p = margine;
}

/* The complete characters of the line held, each in its cells as the screen should show them. */
std::vector<std::pair<std::string, int>> asteptat() {
  std::vector<std::pair<std::string, int>> r;
  const auto *p = reinterpret_cast<const unsigned char *>(linie_text());
  const std::size_t n = linie_lungime();
  std::size_t i = 0;
  while (i < n) {
    long cod = 0;
    const std::size_t len = caracter(p + i, n - i, cod);
    if (len == 0) {
      break; // a character whose bytes are not all in shows once they are
    }
    char buf[8];
    std::size_t m = 0;
    int w = 0;
    forma_urmatoare(reinterpret_cast<const char *>(p + i), len, buf, m, w);
    if (static_cast<unsigned char>(buf[0]) >= 0x80) {
      r.emplace_back(std::string(buf, m), w);
    } else {
      for (std::size_t k = 0; k < m; k++) {
        r.emplace_back(buf[k] == ' ' ? "" : std::string(1, buf[k]), 1);
      }
    }
    i += len;
  }
  return r;
}

/*
 * The line held laid out as a terminal lays it out from the prompt's end,
 * into `vazut` if given; r, c and m become the place after it.
 */
void asezare(bool vizibile, std::vector<std::vector<std::string>> *vazut, int &r, int &c, bool &m) {
  r = rand_p;
  c = col_p;
  m = margine_p;
  if (!vizibile) {
    return;
  }
  for (const auto &[ch, w] : asteptat()) {
    if (m || c + w > coloane) {
      r++;
      c = 0;
      m = false;
    }
    if (vazut != nullptr && r >= 0 && r < randuri) {
      (*vazut)[r][c] = ch;
    }
    c += w;
    if (c >= coloane) {
      c = coloane - 1;
      m = true;
    }
  }
}

/* Where the line held ends is above the screen: there is nowhere to put the cursor. */
bool sfarsit_deasupra() {
  int r = 0;
  int c = 0;
  bool m = false;
  asezare(true, nullptr, r, c, m);
  return (m ? r + 1 : r) < 0;
}

/*
 * The screen shows the prompt, then the line held laid out as a terminal
 * lays it out from where it began, nothing after it, and the cursor at its
 * end; rows scrolled above the top are not seen.
 */
void verificare_linie(bool vizibile) {
  if (linie_lungime() > LINIE_MAX) {
    greseala("the line is longer than the editor allows");
  }
  std::vector<std::vector<std::string>> vazut(static_cast<std::size_t>(randuri),
                                              std::vector<std::string>(coloane));
  int r = 0;
  int c = 0;
  bool m = false;
  asezare(vizibile, &vazut, r, c, m);
  // Every cell from the prompt's end on: the prompt's own are left as they are.
  for (int rr = rand_p < 0 ? 0 : rand_p; rr < randuri; rr++) {
    for (int cc = 0; cc < coloane; cc++) {
      if (rr == rand_p && (margine_p || cc < col_p)) {
        continue;
      }
      if (ecran[rr][cc] != vazut[rr][cc]) {
        greseala("the screen shows another line than the one held");
      }
    }
  }
  if (rand_p >= 0 && rand_p < randuri) {
    for (int cc = 0; cc < (margine_p ? coloane : col_p); cc++) {
      if (ecran[rand_p][cc] != "P") {
        greseala("the prompt was written over");
      }
    }
  }
  const bool la_fel = m ? (rand_c == r && col_c == c && margine) || (rand_c == r + 1 && col_c == 0)
                        : rand_c == r && col_c == c && !margine;
  if (!la_fel) {
    greseala("the cursor is not at the end of the line held");
  }
}

// ---- The click reports, parsed apart ----------------------------------------

std::string de_la_esc; // the bytes since the last ESC

/*
 * The cell a well-formed left press names, read from the report's own
 * bytes and the board as it is drawn: cell k's digit stands on the
 * board's line 1 + 3 ((k - 1) / 3), column 1 + 4 ((k - 1) % 3), and its
 * cell is the three rows and three columns around it. 0 for anything else.
 */
int casuta_asteptata(const std::string &r, int sus) {
  unsigned long numere[3] = {0, 0, 0};
  std::size_t i = 3;
  if (r.compare(0, 3, "\x1b[<") != 0) {
    return 0;
  }
  for (int k = 0; k < 3; k++) {
    std::size_t cifre = 0;
    while (i < r.size() && r[i] >= '0' && r[i] <= '9') {
      if (numere[k] < 1000000) {
        numere[k] = numere[k] * 10 + static_cast<unsigned long>(r[i] - '0');
      }
      i++;
      cifre++;
    }
    if (cifre == 0 || i >= r.size() || r[i] != (k < 2 ? ';' : 'M')) {
      return 0;
    }
    i++;
  }
  if (i != r.size() || numere[0] != 0) {
    return 0;
  }
  const long rand = static_cast<long>(numere[2]) - 1 - sus;
  const long col = static_cast<long>(numere[1]) - 1;
  for (int k = 1; k <= 9; k++) {
    const long rand_cifra = 1 + 3 * ((k - 1) / 3);
    const long col_cifra = 1 + 4 * ((k - 1) % 3);
    if (rand >= rand_cifra - 1 && rand <= rand_cifra + 1 && col >= col_cifra - 1 &&
        col <= col_cifra + 1) {
      return k;
    }
  }
  return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const bool vizibile = (data[0] & 1) != 0;
  const int sus = (data[0] >> 1) % 32;
  // A narrow screen, and a prompt of up to its width, so that the line
  // wraps, scrolls and meets the last column.
  coloane = 4 + data[1] % 13;
  const int lungime_prompt = data[1] / 13 % (coloane + 1);
  TasteEditare t{};
  t.stergere = 0x7f;
  t.linie = 0x15;   // Ctrl-U
  t.cuvant = 0x17;  // Ctrl-W
  t.sfarsit = 0x04; // Ctrl-D
  t.vizibile = vizibile;
  de_la_esc.clear();
  char gol[DECODARE_TINUT_MAX];
  decodare_eliberare(gol); // nothing held from the run before
  // Half the runs with the terminal's colours asked for: its answers are
  // taken out too.
  culori_asteptate(sus % 2 == 1);
  prompt(lungime_prompt);
  linie_noua(t);
  for (std::size_t i = 2; i < size; i++) {
    const unsigned char b = data[i];
    if (b == 0x1b) {
      de_la_esc.clear();
    }
    de_la_esc += static_cast<char>(b);
    char tastat[DECODARE_OCTETI_MAX];
    Raport c{};
    bool gata = false;
    const std::size_t n = decodare_octet(b, tastat, c, gata);
    if (gata) {
      const int k = clic_casuta(c, sus);
      if (k != casuta_asteptata(de_la_esc, sus)) {
        greseala("a report played another cell than the one under it, or none was due");
      }
    }
    for (std::size_t j = 0; j < n; j++) {
      const StareLinie tt = linie_octet(static_cast<unsigned char>(tastat[j]), afisaj);
      if (tt == LINIE_IN_CURS) {
        verificare_linie(vizibile);
      } else {
        prompt(lungime_prompt);
        linie_noua(t);
      }
    }
  }
  return 0;
}
