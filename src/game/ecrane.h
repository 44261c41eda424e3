// The game's screens: where the players' entries come from and how they
// are read, the drawing of the board and the two prompts. They write and
// read through the console (console.h) and the game's state (game.h).
#pragma once

// ---- Reading entries ------------------------------------------------------------

// Where the players' entries come from, decided once before the game: both
// from this keyboard, or, with la_distanta 1 or 2, that player's from the
// other computer over the connection and the other's from this keyboard.
void JUCATORI(int la_distanta);

// The player whose entry is read next, 1 or 2: the reads that follow come
// from that player's keyboard, here or, for the player at the other
// computer, over the connection. Nothing changes for a game at one
// keyboard. True when that player's keyboard is this one.
bool JUCATORUL(int n);

// The game is over: in a game at two computers, what this player typed
// reaches the other side before the program ends, through a break if there
// is one.
void JUCATORI_SFARSIT();

// Says on the screen who plays which player, at the start of a game: the
// computer (with its level), the person here, or the player at the other
// computer. Nothing when both players are people at this keyboard; through
// a pipe nothing is written.
void CINE_JOACA();

// Against the computer, says on the screen after the outcome who won in
// the words of the person here: the person, the computer, or neither.
// Through a pipe nothing is written.
void CINE_A_CASTIGAT();

// Reads the next non-blank character into ch. False at the end of input.
bool CITIRE_CARACTER(char &ch);

// Reads the next blank-separated decimal integer (optional sign) into n.
// An entry that is not a number gives 0 and one that does not fit gives
// the largest or smallest int; in both cases the rest of the entry, up to
// the next blank, is dropped. False at the end of input, before any entry.
bool CITIRE_NUMAR(int &n);

// ---- Board and prompts ------------------------------------------------------------

// The last position entered and the row and column it names.
extern int x;
extern int r;
extern int c;

// Draws the board as a grid of nine lines and an empty line.
void AFISARE();

// Player 1 chooses X or O; sets p1 and p2.
void ALEGERE();

// The mover enters the position of a free cell; its symbol is placed there
// and the move is counted.
void PLASARE();
