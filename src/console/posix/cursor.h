// Where the cursor is on the screen, followed as the terminal moves it for
// what the game writes, and where the last board drawn stands: a click is
// placed on the board from these.
#pragma once

#include <cstddef>

// The screen was cleared, the cursor is home; the screen has `randuri`
// rows of `coloane` columns. No board is on it.
void cursor_nou(int randuri, int coloane);

// The terminal is sent n more bytes: text, line ends, backspaces, and
// control sequences, which do not move the cursor but for the one home.
void cursor_octeti(const char *s, std::size_t n);

// The board is drawn from here: its first line is the cursor's line, or
// the next one if something stands on it already.
void cursor_tabla();

// The screen row (from 0) of the last board's first line now, after the
// scrolling since it was drawn (negative once it has scrolled above the
// top); false when no board is on the screen.
bool tabla_rand(int &rand);

// The columns left on the cursor's row, from the cursor on.
int cursor_ramas();
