// Where a character goes on the screen, as every terminal places it: text
// goes right; a character written in the last column leaves the cursor
// there, the next one going on at the start of the next row; a wide
// character that does not fit goes there whole.
#pragma once

// A place: the row (counted from any fixed row), the column from 0, and
// whether the last column was written, so that the next character goes on
// the next row.
struct Loc {
  long long rand;
  int coloana;
  bool margine;
};

// A character `latime` cells wide is written at l on a screen `coloane`
// wide; l becomes the place after it. True when it went onto a new row.
// With `lat_ramane`, the terminal keeps a wide character that finds one
// cell free at the row's end on that row, in its last cell (as zutty
// does), where the others carry it whole onto the next row.
inline bool loc_scris(Loc &l, int latime, int coloane, bool lat_ramane = false) {
  bool rand_nou = false;
  if (lat_ramane && latime == 2 && !l.margine && l.coloana == coloane - 1) {
    l.margine = true;
    return false;
  }
  if (l.margine || l.coloana + latime > coloane) {
    l.rand++;
    l.coloana = 0;
    l.margine = false;
    rand_nou = true;
  }
  l.coloana += latime;
  if (l.coloana >= coloane) {
    l.coloana = coloane - 1;
    l.margine = true;
  }
  return rand_nou;
}
