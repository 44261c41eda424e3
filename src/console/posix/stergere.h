// Erasing the end of a typed line from the screen, wherever the line
// wraps: the cursor is moved only in ways every terminal agrees on (back
// within a row, to the start of the row, up, right), never back over a
// row's end, where terminals differ.
#pragma once

#include <cstddef>

#include "linie.h"
#include "loc.h"

// Where the cursor stands once the first n bytes of `text` show from
// `inceput`, on a screen `coloane` wide: each character as it shows (a
// form in ASCII is one cell a byte, each placed on its own).
Loc loc_text(const char *text, std::size_t n, Loc inceput, int coloane);

// The screen, showing `text` from `inceput` and the cursor after it, is
// made to show only its first n bytes, the cursor after them. False when
// the row they end on has scrolled above the screen: the cursor is then
// at the top left, all after it erased.
bool stergere_pana_la(const Afisaj &a, const char *text, std::size_t n, Loc inceput);

// Everything from the cursor to the end of the screen is erased, in the
// window's colours; the cursor stays. Where the window is painted with
// blanks (the terminal erases in its own colours), blanks are written to
// the screen's end, and the cursor goes back.
void stergere_jos(const Afisaj &a);
