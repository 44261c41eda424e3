// The keys typed at the terminal, as they come, with the terminal's click
// reports taken out: a left click on a cell of the board, when one is
// wanted, becomes that cell's number and Enter, as if typed.
#pragma once

#include <cstddef>

// Whether the terminal is still to be read: its input not ended, and room
// left for what it sends.
bool tastatura_urmarita();

// Reads what has been typed so far, without waiting. With `clic` (a move
// prompt of this keyboard's player, nothing typed), a left click on a cell
// enters the cell's number and Enter, if nothing typed comes before it;
// every other click is dropped. False at the end of input, or when the
// terminal cannot be read.
bool tastatura_preluare(bool cu_clic);

// Whether the input ended because it cannot be read (a closed or
// write-only descriptor, a directory, a terminal that hung up), not at
// its end.
bool tastatura_eroare();

// Whether bytes are held back to see whether a click report follows (an
// ESC, an ESC [, or a report begun).
bool tastatura_tinut();

// Nothing followed what is held back: an ESC or ESC [ is typed after all,
// a report begun is dropped.
void tastatura_eliberare();

// Whether typed bytes wait, and the next one.
bool tastatura_are();
unsigned char tastatura_urmator();

// Where a wide character was just carried whole onto the next row, asks
// the terminal where its cursor is: its answer, with the keys, tells
// whether it kept the character on its own row instead.
void tastatura_intrebare_lat();
