// Fuzz target: the keyboard's reader on arbitrary bytes from the terminal.
// The bytes go through the click decoder, whose typed text goes to the
// line editor, as on a terminal. After every byte:
// - a report that plays a cell is a well-formed press of the left button
//   alone (ESC [ < 0 ; column ; row M, nothing else in it) and the point
//   is inside that cell as the board draws it;
// - the line held is never longer than the editor allows;
// - what the editor showed, played on a model of the screen's row, is
//   exactly the line held (its complete characters), nothing left after
//   it, the cursor at its end; only printable text, blanks, backspaces and
//   the line end ever reach the terminal.
// The first input byte chooses whether typed text shows and where the
// board is; the rest are the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/posix/caractere.h"
#include "console/posix/clic.h"
#include "console/posix/linie.h"

namespace {

void greseala(const char *ce) {
  std::fprintf(stderr, "%s\n", ce);
  std::abort();
}

// ---- The screen's row, as a terminal keeps it ------------------------------

// One cell per column: the bytes of the character that starts there, ""
// for a blank, and for the second half of a wide one.
std::vector<std::string> rand_ecran;
std::size_t coloana = 0;
std::string in_caracter; // the bytes of a UTF-8 character begun

void celula(std::size_t k, const std::string &s) {
  if (rand_ecran.size() <= k) {
    rand_ecran.resize(k + 1);
  }
  rand_ecran[k] = s;
}

void aratare(const char *s, std::size_t n) {
  for (std::size_t i = 0; i < n; i++) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!in_caracter.empty() || b >= 0x80) {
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
      celula(coloana, in_caracter);
      for (int k = 1; k < w; k++) {
        celula(coloana + static_cast<std::size_t>(k), "");
      }
      coloana += static_cast<std::size_t>(w);
      in_caracter.clear();
    } else if (b == '\b') {
      if (coloana == 0) {
        greseala("a backspace at the start of the line: more erased than was shown");
      }
      coloana--;
    } else if (b == '\n') {
      rand_ecran.clear();
      coloana = 0;
    } else if (b >= 0x20 && b < 0x7f) {
      celula(coloana++, b == ' ' ? "" : std::string(1, static_cast<char>(b)));
    } else {
      greseala("a control byte reached the terminal");
    }
  }
}

void pastrare(const char * /*s*/, std::size_t /*n*/) {}

const Afisaj afisaj = {aratare, pastrare};

/* The complete characters of the line held, as the screen should show them. */
std::vector<std::string> asteptat() {
  std::vector<std::string> r;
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
    const int w = forma(reinterpret_cast<const char *>(p + i), len, cod, buf, m);
    std::string s(buf, m);
    if (w == 2 && m > 0 && static_cast<unsigned char>(buf[0]) >= 0x80) {
      r.push_back(s);
      r.emplace_back("");
    } else if (static_cast<unsigned char>(buf[0]) >= 0x80) {
      r.push_back(s);
    } else {
      for (char ch : s) {
        r.emplace_back(ch == ' ' ? "" : std::string(1, ch));
      }
    }
    i += len;
  }
  return r;
}

void verificare_linie(bool vizibile) {
  if (linie_lungime() > LINIE_MAX) {
    greseala("the line is longer than the editor allows");
  }
  if (!vizibile) {
    if (!rand_ecran.empty() || coloana != 0) {
      greseala("a line typed unseen showed");
    }
    return;
  }
  const std::vector<std::string> a = asteptat();
  if (coloana != a.size()) {
    greseala("the cursor is not at the end of the line held");
  }
  for (std::size_t k = 0; k < rand_ecran.size(); k++) {
    const std::string &vazut = rand_ecran[k];
    if (k < a.size() ? vazut != a[k] : !vazut.empty()) {
      greseala("the screen shows another line than the one held");
    }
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
  if (size == 0) {
    return 0;
  }
  const bool vizibile = (data[0] & 1) != 0;
  const int sus = (data[0] >> 1) % 32;
  TasteEditare t{};
  t.stergere = 0x7f;
  t.linie = 0x15;   // Ctrl-U
  t.cuvant = 0x17;  // Ctrl-W
  t.sfarsit = 0x04; // Ctrl-D
  t.vizibile = vizibile;
  rand_ecran.clear();
  coloana = 0;
  in_caracter.clear();
  de_la_esc.clear();
  char gol[4];
  clic_eliberare(gol); // nothing held from the run before
  linie_noua(t);
  for (std::size_t i = 1; i < size; i++) {
    const unsigned char b = data[i];
    if (b == 0x1b) {
      de_la_esc.clear();
    }
    de_la_esc += static_cast<char>(b);
    char tastat[4];
    Clic c{};
    bool gata = false;
    const std::size_t n = clic_octet(b, tastat, c, gata);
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
        linie_noua(t);
        rand_ecran.clear();
        coloana = 0;
        in_caracter.clear();
      }
    }
  }
  return 0;
}
