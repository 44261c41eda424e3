// The cursor followed as a terminal moves it: text goes right and, past
// the last column, on at the start of the next row (a wide character that
// does not fit goes there whole); a line end goes to the start of the next
// row; at the bottom the screen scrolls up.
#include "cursor.h"

#include "caractere.h"

namespace {

// The size taken when the terminal tells none.
const int randuri_implicit = 24;
const int coloane_implicit = 80;

int randuri = randuri_implicit;
int coloane = coloane_implicit;
int rand_cursor = 0;
int coloana_cursor = 0;
bool la_margine = false; // the last column written: the next character wraps
long long linii = 0;     // rows gone down since the clearing, scrolls included
long long tabla = -1;    // the line the board begins on, counted as `linii`

// A control sequence being passed over: ESC, then CSI parameters.
enum Secventa { TEXT, ESC, CSI };
Secventa secventa = TEXT;
bool acasa = false; // the sequence so far can still be the one home (ESC [ H)

// A UTF-8 character whose bytes are not all in yet.
unsigned char caracter_inceput[4];
std::size_t caracter_lungime = 0;

void rand_nou() {
  linii++;
  if (rand_cursor < randuri - 1) {
    rand_cursor++;
  }
  coloana_cursor = 0;
  la_margine = false;
}

/* A character of `latime` cells is written at the cursor. */
void scris(int latime) {
  if (la_margine || coloana_cursor + latime > coloane) {
    rand_nou();
  }
  coloana_cursor += latime;
  if (coloana_cursor >= coloane) {
    coloana_cursor = coloane - 1;
    la_margine = true;
  }
}

/* One byte of a control sequence: the cursor moves only for the one home. */
void in_secventa(unsigned char b) {
  if (secventa == ESC) {
    secventa = b == '[' ? CSI : TEXT;
    acasa = b == '[';
    return;
  }
  if (b >= 0x40 && b <= 0x7e) {
    if (acasa && b == 'H') {
      rand_cursor = 0;
      coloana_cursor = 0;
      la_margine = false;
    }
    secventa = TEXT;
    return;
  }
  acasa = false; // parameters: a position, not home
}

/* A byte of text: ASCII at once, a UTF-8 character once it is whole. */
void text(unsigned char b) {
  if (b == '\n') {
    rand_nou();
  } else if (b == '\b') {
    if (la_margine) {
      la_margine = false;
    } else if (coloana_cursor > 0) {
      coloana_cursor--;
    }
  } else if (b < 0x80) {
    if (b >= 0x20 && b != 0x7f) {
      scris(1);
    }
  } else {
    caracter_inceput[caracter_lungime++] = b;
    long cod = 0;
    const std::size_t n = caracter(caracter_inceput, caracter_lungime, cod);
    if (n == 0 && caracter_lungime < sizeof caracter_inceput) {
      return; // more bytes to come
    }
    const int w = cod < 0 ? 1 : latime(cod);
    scris(w > 0 ? w : 1);
    caracter_lungime = 0;
  }
}

} // namespace

void cursor_nou(int r, int c) {
  randuri = r > 0 ? r : randuri_implicit;
  coloane = c > 0 ? c : coloane_implicit;
  rand_cursor = 0;
  coloana_cursor = 0;
  la_margine = false;
  linii = 0;
  tabla = -1;
  secventa = TEXT;
  caracter_lungime = 0;
}

/* Only what the game writes: the shown forms of typed text, its own texts, colours and clearings.
 */
void cursor_octeti(const char *s, std::size_t n) {
  for (std::size_t i = 0; i < n; i++) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (secventa != TEXT) {
      in_secventa(b);
    } else if (b == 0x1b) {
      secventa = ESC;
    } else {
      text(b);
    }
  }
}

void cursor_tabla() {
  tabla = coloana_cursor == 0 && !la_margine ? linii : linii + 1;
}

bool tabla_rand(int &r) {
  if (tabla < 0) {
    return false;
  }
  r = rand_cursor - static_cast<int>(linii - tabla);
  return true;
}

int cursor_ramas() {
  return la_margine ? 0 : coloane - coloana_cursor;
}
