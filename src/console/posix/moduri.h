// The terminal's modes: the user's, kept as found and set again at every
// end and while stopped, and the game's, made from them.
#pragma once

// The editing keys as the terminal had them (0: none), and whether it
// showed what was typed.
struct TasteEditare {
  unsigned char stergere; // erase one character
  unsigned char linie;    // erase the line
  unsigned char cuvant;   // erase the last word
  unsigned char sfarsit;  // end of input on an empty line
  bool vizibile;          // typed text is shown
};

// The usual keys: DEL, Ctrl-U, Ctrl-W, Ctrl-D, typed text shown.
constexpr TasteEditare TASTE_IMPLICITE{0x7f, 0x15, 0x17, 0x04, true};

// When standard input is the terminal: keeps its modes as found and makes
// the game's from them (no echo, no line editing by the terminal, the
// signal keys as before).
void pastrare_moduri();

// Whether the modes were kept: standard input is the terminal, and the
// console edits the line itself.
bool moduri_pastrate();

// The editing keys of the modes found.
TasteEditare taste_editare_gasite();

// The game has no description of its own for the terminal on fd and uses
// the one it shares with the shell: that description stops blocking with
// the game's modes, and blocks again, as found, with the modes found.
void descriptor_comun(int fd);

// Sets the game's modes.
void moduri_joc();

// Sets the modes as found; safe in a handler.
void moduri_gasite();
