// Where the cursor is on the screen, followed as the terminal moves it for
// what the game writes, and where the last board drawn stands: a click is
// placed on the board from these. The terminal is asked where its cursor
// is before a click plays, since other programs may write to it too.
#pragma once

#include <cstddef>

#include "loc.h"

// The screen was cleared, the cursor is home; the screen has `randuri`
// rows of `coloane` columns. No board is on it.
void cursor_nou(int randuri, int coloane);

// The terminal is sent n more bytes: text, line ends, carriage returns,
// backspaces, and control sequences, of which only the moves home, up and
// right move the cursor.
void cursor_octeti(const char *s, std::size_t n);

// The board is drawn from here: its first line is the cursor's line, or
// the next one if something stands on it already. A board wider than the
// screen wraps, and no click is placed on it.
void cursor_tabla();

// The screen row (from 0) of the last board's first line now, after the
// scrolling since it was drawn (negative once it has scrolled above the
// top); false when no board is on the screen.
bool tabla_rand(int &rand);

// The columns left on the cursor's row, from the cursor on.
int cursor_ramas();

// Whether byte b, sent next, makes a new row scroll in at the bottom of
// the screen: a line end on the last row, or the first byte of a
// character when the cursor is on the last row, past its last free column.
bool cursor_defilare(unsigned char b);

// The cursor's place, its row counted from the top of the screen when it
// was cleared (the rows scrolled since included); its row on the screen
// now; the screen's width.
void cursor_loc(Loc &l, int &rand_ecran, int &coloane);

// The bytes sent to the terminal so far, counted: the same count means
// nothing was written in between.
unsigned long long cursor_scrise();

// The cursor's row and column on the screen now, from 0.
void cursor_ecran(int &rand, int &coloana);

// The terminal says its cursor is at `rand` and `coloana` (from 0), not
// where it was followed to: it is followed from there on, and no board is
// known any more.
void cursor_reluat(int rand, int coloana);

// The terminal says its cursor is at `rand` and `coloana` (from 0) after a
// wide character that found one cell free at a row's end: where it kept
// the character on that row, it is followed, from now on, in this too.
void cursor_lat(int rand, int coloana);
