// The screen as the console follows it, and the window's record.
//
// The cursor is followed as a terminal moves it for what the game writes:
// text goes right and, past the last column, on at the start of the next
// row (a wide character that does not fit goes there whole); a line end
// goes to the start of the next row, a carriage return to the start of
// the row; at the bottom the screen scrolls up. Where the last board
// drawn stands is kept with it: a click is placed on the board from
// these.
//
// The record of the window is its text since it was last cleared, the
// attributes and the player's echoed entries included, kept as the game
// writes within a fixed size, so the window can be shown again after the
// program was stopped or the terminal resized.
#include <cstring>

#include "../../tabla/tabla.h"
#include "terminal.h"

namespace {

// The size taken when the terminal tells none.
const int randuri_implicit = 24;
const int coloane_implicit = 80;

// A board line's width: narrower screens wrap it.
const int latime_tabla = LATURA * CASUTA_PAS - 1;

void rand_nou() {
  CursorUrmarit &k = terminal.cursor;
  k.acum.rand++;
  if (k.rand_cursor < k.randuri - 1) {
    k.rand_cursor++;
  }
  k.acum.coloana = 0;
  k.acum.margine = false;
}

/* The cursor goes up n rows, as far as the top row. */
void sus(int n) {
  CursorUrmarit &k = terminal.cursor;
  const int m = n < k.rand_cursor ? n : k.rand_cursor;
  k.rand_cursor -= m;
  k.acum.rand -= m;
  k.acum.margine = false;
}

/* The last byte of a control sequence: home, up or right move the cursor. */
void sfarsit_secventa(unsigned char b) {
  CursorUrmarit &k = terminal.cursor;
  if (k.privat) {
    return;
  }
  const int n = k.parametru > 0 ? k.parametru : 1;
  if (b == 'H' && !k.parametri) {
    sus(k.rand_cursor);
    k.acum.coloana = 0;
  } else if (b == 'A') {
    sus(n);
  } else if (b == 'C') {
    k.acum.coloana = k.acum.coloana + n < k.coloane ? k.acum.coloana + n : k.coloane - 1;
    k.acum.margine = false;
  }
}

/* One byte of a control sequence. */
void in_secventa(unsigned char b) {
  CursorUrmarit &k = terminal.cursor;
  if (k.secventa == SECV_ESC) {
    k.secventa = b == '[' ? CSI : TEXT;
    k.privat = k.parametri = false;
    k.parametru = 0;
    return;
  }
  if (b >= 0x40 && b <= 0x7e) {
    sfarsit_secventa(b);
    k.secventa = TEXT;
  } else if (b >= '0' && b <= '9') {
    k.parametri = true;
    if (k.parametru < 10000) {
      k.parametru = k.parametru * 10 + (b - '0');
    }
  } else {
    k.parametri = true;
    k.privat = k.privat || (b >= 0x3c && b <= 0x3f);
  }
}

/* A byte of text: ASCII at once, a UTF-8 character once it is whole. */
void text(unsigned char b) {
  CursorUrmarit &k = terminal.cursor;
  if (b == '\n') {
    rand_nou();
  } else if (b == '\r') {
    k.acum.coloana = 0;
    k.acum.margine = false;
  } else if (b == '\b') {
    if (k.acum.margine) {
      k.acum.margine = false;
    } else if (k.acum.coloana > 0) {
      k.acum.coloana--;
    }
  } else if (b < 0x80) {
    if (b >= 0x20 && b != 0x7f && loc_scris(k.acum, 1, k.coloane) &&
        k.rand_cursor < k.randuri - 1) {
      k.rand_cursor++;
    }
  } else {
    k.caracter_inceput[k.caracter_lungime++] = b;
    long cod = 0;
    const std::size_t n = caracter(k.caracter_inceput, k.caracter_lungime, cod);
    if (n == 0 && k.caracter_lungime < sizeof k.caracter_inceput) {
      return; // more bytes to come
    }
    const int w = cod < 0 ? 1 : latime(cod);
    if (w == 2 && !k.lat_ramane && !k.acum.margine && k.acum.coloana == k.coloane - 1) {
      k.lat_de_intrebat = true; // where terminals differ: the terminal is asked
    }
    if (loc_scris(k.acum, w > 0 ? w : 1, k.coloane, k.lat_ramane) &&
        k.rand_cursor < k.randuri - 1) {
      k.rand_cursor++;
    }
    k.caracter_lungime = 0;
  }
}

} // namespace

void cursor_nou(int r, int c) {
  CursorUrmarit &k = terminal.cursor;
  k.randuri = r > 0 ? r : randuri_implicit;
  k.coloane = c > 0 ? c : coloane_implicit;
  k.rand_cursor = 0;
  k.acum = Loc{0, 0, false};
  k.tabla = -1;
  k.secventa = TEXT;
  k.caracter_lungime = 0;
}

/* Only what the game writes: the shown forms of typed text, its own texts, colours and moves. */
void cursor_octeti(const char *s, std::size_t n) {
  CursorUrmarit &k = terminal.cursor;
  k.scrise += n;
  for (std::size_t i = 0; i < n; i++) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (k.secventa != TEXT) {
      in_secventa(b);
    } else if (b == 0x1b) {
      k.secventa = SECV_ESC;
    } else {
      text(b);
    }
  }
}

void cursor_tabla() {
  CursorUrmarit &k = terminal.cursor;
  if (k.coloane < latime_tabla) {
    k.tabla = -1;
    return;
  }
  k.tabla = k.acum.coloana == 0 && !k.acum.margine ? k.acum.rand : k.acum.rand + 1;
}

bool tabla_rand(int &r) {
  CursorUrmarit &k = terminal.cursor;
  if (k.tabla < 0) {
    return false;
  }
  r = k.rand_cursor - static_cast<int>(k.acum.rand - k.tabla);
  return true;
}

bool cursor_defilare(unsigned char b) {
  CursorUrmarit &k = terminal.cursor;
  if (k.secventa != TEXT || k.caracter_lungime != 0 || k.rand_cursor < k.randuri - 1) {
    return false;
  }
  return b == '\n' || (inceput_de_caracter(b) && (k.acum.margine || k.acum.coloana >= k.coloane));
}

int cursor_ramas() {
  CursorUrmarit &k = terminal.cursor;
  return k.acum.margine ? 0 : k.coloane - k.acum.coloana;
}

void cursor_loc(Loc &l, int &rand_ecran, int &c) {
  CursorUrmarit &k = terminal.cursor;
  l = k.acum;
  rand_ecran = k.rand_cursor;
  c = k.coloane;
}

bool cursor_lat_ramane() {
  return terminal.cursor.lat_ramane;
}

unsigned long long cursor_scrise() {
  return terminal.cursor.scrise;
}

void cursor_ecran(int &r, int &c) {
  CursorUrmarit &k = terminal.cursor;
  r = k.rand_cursor;
  c = k.acum.coloana;
}

void cursor_reluat(int r, int c) {
  CursorUrmarit &k = terminal.cursor;
  k.rand_cursor = r < 0 ? 0 : r < k.randuri ? r : k.randuri - 1;
  k.acum.coloana = c < 0 ? 0 : c < k.coloane ? c : k.coloane - 1;
  k.acum.margine = false;
  k.tabla = -1;
}

/*
 * The terminal says where a wide character at a row's end left its
 * cursor. Where the follower carried it whole onto the next row and the
 * terminal kept it in the last cell of its row, the terminal is followed,
 * from now on: the character is in that cell, the cursor after it at the
 * row's end.
 */
void cursor_lat(int r, int c) {
  CursorUrmarit &k = terminal.cursor;
  const bool sus = r == k.rand_cursor - 1 || (r == k.rand_cursor && k.rand_cursor == k.randuri - 1);
  if (k.lat_ramane || c != k.coloane - 1 || !sus || k.acum.coloana != 2 || k.acum.margine) {
    return; // where the follower has it, or somewhere else altogether
  }
  k.lat_ramane = true;
  k.rand_cursor = r;
  k.acum.rand--;
  k.acum.coloana = k.coloane - 1;
  k.acum.margine = true;
}

// ---- The record of the window ----------------------------------------------

namespace {

/*
 * Makes room for n more bytes: when the record is full, its older half is
 * dropped, up to a line end, and the attribute in force there is kept.
 */
void loc_in_jurnal(std::size_t n) {
  Jurnal &j = terminal.jurnal;
  if (j.lungime + n <= sizeof j.text) {
    return;
  }
  int a = -1;
  std::size_t i = 0;
  bool la_capat = false;
  while (i < j.lungime && !la_capat) {
    if (j.text[i] == JURNAL_ATRIBUT && i + 1 < j.lungime) {
      a = static_cast<unsigned char>(j.text[i + 1]);
      i += 2;
    } else {
      la_capat = i >= sizeof j.text / 2 && j.text[i] == '\n';
      i++;
    }
  }
  std::size_t inceput = 0;
  if (a >= 0) {
    j.text[0] = JURNAL_ATRIBUT;
    j.text[1] = static_cast<char>(a);
    inceput = 2;
  }
  std::memmove(j.text + inceput, j.text + i, j.lungime - i);
  j.lungime = inceput + (j.lungime - i);
  if (j.lungime + n > sizeof j.text) {
    j.lungime = 0; // one piece larger than the record: only the newest text stays
    j.atribut = -1;
  }
}

} // namespace

/* A piece longer than a quarter of the record keeps only its end. */
void jurnal_pastrare(int a, const char *s, std::size_t n) {
  Jurnal &j = terminal.jurnal;
  if (n > sizeof j.text / 4) {
    s += n - sizeof j.text / 4;
    n = sizeof j.text / 4;
  }
  loc_in_jurnal(n + 2);
  if (a >= 0 && a != j.atribut) {
    j.text[j.lungime++] = JURNAL_ATRIBUT;
    j.text[j.lungime++] = static_cast<char>(a);
    j.atribut = a;
  }
  std::memcpy(j.text + j.lungime, s, n);
  j.lungime += n;
}

void jurnal_inapoi(std::size_t n) {
  Jurnal &j = terminal.jurnal;
  j.lungime = n < j.lungime ? n : j.lungime;
}

void jurnal_nou() {
  Jurnal &j = terminal.jurnal;
  j.lungime = 0;
  j.atribut = -1;
}

const char *jurnal_text() {
  return terminal.jurnal.text;
}

std::size_t jurnal_lungime() {
  return terminal.jurnal.lungime;
}

/*
 * The record is read from its start: an attribute's value may be any
 * byte, a line end's too, so only a reading in order tells them apart.
 */
void rand_deschis(RandDeschis &r) {
  Jurnal &j = terminal.jurnal;
  std::size_t inceput = 0;
  int a = -1;
  r.atribut = -1;
  for (std::size_t i = 0; i < j.lungime; i++) {
    if (j.text[i] == JURNAL_ATRIBUT && i + 1 < j.lungime) {
      a = static_cast<unsigned char>(j.text[++i]);
    } else if (j.text[i] == '\n') {
      inceput = i + 1;
      r.atribut = a;
    }
  }
  const std::size_t n = j.lungime - inceput;
  r.n = n <= sizeof r.text ? n : 0; // a row longer than that is not shown again
  std::memcpy(r.text, j.text + inceput, r.n);
}
