// The cursor followed as a terminal moves it: text goes right and, past
// the last column, on at the start of the next row (a wide character that
// does not fit goes there whole); a line end goes to the start of the next
// row, a carriage return to the start of the row; at the bottom the screen
// scrolls up.
#include "cursor.h"

#include "../../tabla/tabla.h"
#include "caractere.h"

namespace {

// The size taken when the terminal tells none.
const int randuri_implicit = 24;
const int coloane_implicit = 80;

// A board line's width: narrower screens wrap it.
const int latime_tabla = LATURA * CASUTA_PAS - 1;

int randuri = randuri_implicit;
int coloane = coloane_implicit;
int rand_cursor = 0;   // the cursor's row on the screen
Loc acum{0, 0, false}; // its place, rows counted since the clearing
long long tabla = -1;  // the row the board begins on, counted as acum's
unsigned long long scrise = 0;

// A control sequence being passed over: ESC, then CSI parameters.
enum Secventa { TEXT, ESC, CSI };
Secventa secventa = TEXT;
bool privat = false; // the sequence's parameters begin with one of < = > ?
bool parametri = false;
int parametru = 0; // the first parameter, as far as it is read

// A UTF-8 character whose bytes are not all in yet.
unsigned char caracter_inceput[4];
std::size_t caracter_lungime = 0;

void rand_nou() {
  acum.rand++;
  if (rand_cursor < randuri - 1) {
    rand_cursor++;
  }
  acum.coloana = 0;
  acum.margine = false;
}

/* The cursor goes up n rows, as far as the top row. */
void sus(int n) {
  const int m = n < rand_cursor ? n : rand_cursor;
  rand_cursor -= m;
  acum.rand -= m;
  acum.margine = false;
}

/* The last byte of a control sequence: home, up or right move the cursor. */
void sfarsit_secventa(unsigned char b) {
  if (privat) {
    return;
  }
  const int n = parametru > 0 ? parametru : 1;
  if (b == 'H' && !parametri) {
    sus(rand_cursor);
    acum.coloana = 0;
  } else if (b == 'A') {
    sus(n);
  } else if (b == 'C') {
    acum.coloana = acum.coloana + n < coloane ? acum.coloana + n : coloane - 1;
    acum.margine = false;
  }
}

/* One byte of a control sequence. */
void in_secventa(unsigned char b) {
  if (secventa == ESC) {
    secventa = b == '[' ? CSI : TEXT;
    privat = parametri = false;
    parametru = 0;
    return;
  }
  if (b >= 0x40 && b <= 0x7e) {
    sfarsit_secventa(b);
    secventa = TEXT;
  } else if (b >= '0' && b <= '9') {
    parametri = true;
    if (parametru < 10000) {
      parametru = parametru * 10 + (b - '0');
    }
  } else {
    parametri = true;
    privat = privat || (b >= 0x3c && b <= 0x3f);
  }
}

/* A byte of text: ASCII at once, a UTF-8 character once it is whole. */
void text(unsigned char b) {
  if (b == '\n') {
    rand_nou();
  } else if (b == '\r') {
    acum.coloana = 0;
    acum.margine = false;
  } else if (b == '\b') {
    if (acum.margine) {
      acum.margine = false;
    } else if (acum.coloana > 0) {
      acum.coloana--;
    }
  } else if (b < 0x80) {
    if (b >= 0x20 && b != 0x7f && loc_scris(acum, 1, coloane) && rand_cursor < randuri - 1) {
      rand_cursor++;
    }
  } else {
    caracter_inceput[caracter_lungime++] = b;
    long cod = 0;
    const std::size_t n = caracter(caracter_inceput, caracter_lungime, cod);
    if (n == 0 && caracter_lungime < sizeof caracter_inceput) {
      return; // more bytes to come
    }
    const int w = cod < 0 ? 1 : latime(cod);
    if (loc_scris(acum, w > 0 ? w : 1, coloane) && rand_cursor < randuri - 1) {
      rand_cursor++;
    }
    caracter_lungime = 0;
  }
}

} // namespace

void cursor_nou(int r, int c) {
  randuri = r > 0 ? r : randuri_implicit;
  coloane = c > 0 ? c : coloane_implicit;
  rand_cursor = 0;
  acum = Loc{0, 0, false};
  tabla = -1;
  secventa = TEXT;
  caracter_lungime = 0;
}

/* Only what the game writes: the shown forms of typed text, its own texts, colours and moves. */
void cursor_octeti(const char *s, std::size_t n) {
  scrise += n;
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
  if (coloane < latime_tabla) {
    tabla = -1;
    return;
  }
  tabla = acum.coloana == 0 && !acum.margine ? acum.rand : acum.rand + 1;
}

bool tabla_rand(int &r) {
  if (tabla < 0) {
    return false;
  }
  r = rand_cursor - static_cast<int>(acum.rand - tabla);
  return true;
}

bool cursor_defilare_urmeaza() {
  return rand_cursor >= randuri - 1 && (acum.margine || acum.coloana >= coloane) &&
         caracter_lungime == 0;
}

int cursor_ramas() {
  return acum.margine ? 0 : coloane - acum.coloana;
}

void cursor_loc(Loc &l, int &rand_ecran, int &c) {
  l = acum;
  rand_ecran = rand_cursor;
  c = coloane;
}

unsigned long long cursor_scrise() {
  return scrise;
}

void cursor_ecran(int &r, int &c) {
  r = rand_cursor;
  c = acum.coloana;
}

void cursor_reluat(int r, int c) {
  rand_cursor = r < 0 ? 0 : r < randuri ? r : randuri - 1;
  acum.coloana = c < 0 ? 0 : c < coloane ? c : coloane - 1;
  acum.margine = false;
  tabla = -1;
}
