// The line the player types, edited by the console itself while the game
// reads it: a key shows when it is taken, and a line typed ahead shows only
// when a prompt reads it, after that prompt. The editor only edits: it is
// handed the keys to edit with and where to show what it changes.
#pragma once

#include <cstddef>

#include "loc.h"
#include "moduri.h"

// The longest line, its line end not counted, as in the terminal's own
// line editing; more is refused.
constexpr std::size_t LINIE_MAX = 4095;

// Where the editor shows the line: `aratare` shows bytes at once where the
// cursor is, in the window colours; `pastrare` keeps a typed entry, as it
// was shown, in the record of the window; `unde` tells where the cursor is
// (its row counted from a fixed one), its row on the screen, and the
// screen's width. The editor moves the cursor only in ways every terminal
// agrees on: back within a row, to the start of the row, up, right.
struct Afisaj {
  void (*aratare)(const char *s, std::size_t n);
  void (*pastrare)(const char *s, std::size_t n);
  void (*unde)(Loc &l, int &rand_ecran, int &coloane);
};

// What a key made of the line.
enum StareLinie { LINIE_IN_CURS, LINIE_GATA, LINIE_FARA_INTRARE };

// Starts a new, empty line, edited with the keys t (erase also takes DEL
// and Ctrl-H). The line is being read until it is complete, or given up.
void linie_noua(const TasteEditare &t);

// Takes one typed byte and shows on a what it changes. LINIE_GATA
// when the line is complete: ended by Enter (CR or LF), which it then ends
// with as a line end, or by the end-of-input key after some text, without
// one. LINIE_FARA_INTRARE for the end-of-input key on an empty line.
StareLinie linie_octet(unsigned char b, const Afisaj &a);

// The line is read no more: the input ended before it was complete.
void linie_parasita();

// The line's bytes and their count.
const char *linie_text();
std::size_t linie_lungime();

// Shows again on a what is typed of the line being read, if one is, after
// the window was painted anew.
void linie_reafisare(const Afisaj &a);
