// The line the player types, edited by the console itself while the game
// reads it: a key shows when it is taken, and a line typed ahead shows only
// when a prompt reads it, after that prompt.
#pragma once

#include <cstddef>

// The longest line, its line end not counted, as in the terminal's own
// line editing; more is refused.
constexpr std::size_t LINIE_MAX = 4095;

// The editing keys, as the terminal had them (0: none). Erase also takes
// DEL and Ctrl-H.
extern unsigned char tasta_stergere; // erase one character
extern unsigned char tasta_linie;    // erase the line
extern unsigned char tasta_cuvant;   // erase the last word
extern unsigned char tasta_sfarsit;  // end of input on an empty line

// Whether typed text is shown: the terminal showed it when the game began.
extern bool tastare_vizibila;

// What a key made of the line.
enum Tasta { TASTA_IN_LINIE, TASTA_LINIE_GATA, TASTA_SFARSIT };

// Starts a new, empty line.
void linie_noua();

// Takes one typed byte and shows what it changes. TASTA_LINIE_GATA when
// the line is complete: ended by Enter (CR or LF), which it then ends with
// as a line end, or by the end-of-input key after some text, without one.
// TASTA_SFARSIT for the end-of-input key on an empty line.
Tasta tasta(unsigned char b);

// The line's bytes and their count.
const char *linie_text();
std::size_t linie_lungime();

// Shows again what is typed of the line, after the window was painted anew.
void linie_reafisare();

// ---- Given by the output -----------------------------------------------------

// Shows s at once where the cursor is, in the window colours.
void aratare(const char *s, std::size_t n);

// Keeps s, a typed entry as it was shown, in the record of the window.
void ecou(const char *s, std::size_t n);
