// The game: its state, the line test, the flow of one game, the welcome
// banner and the loop that offers game after game.
//
// Everything here is file-scope state shared directly by free functions.
// The game's own operations (VERIFICARE, RESETARE, JOC, BUN_VENIT,
// RELUARE) take no arguments, and of them only VERIFICARE returns a value
// that is used; the computer's player takes and returns what it needs.
#pragma once

// The board, row-major. A free cell holds its own position digit '1'..'9'
// (3 * row + column + 1), a taken cell the capital letter X or O.
extern char M[3][3];

// Moves made in the current game, 0 to 9. Player 1 moves when it is even.
extern int pas;

// The players' symbols: 'X' and 'O' in some order once player 1 has chosen,
// 0 before the first choice. Chosen anew at the start of every game.
extern char p1;
extern char p2;

// The replay flag: game after game is played while it holds 1.
extern int joc;

// Returns 1 when a row, column or diagonal holds three equal cells, else 0.
int VERIFICARE();

// Puts the digits 1 to 9 back on the board and the move counter to 0.
void RESETARE();

// Plays one whole game: symbol choice, moves, final board, outcome.
void JOC();

// Writes the welcome banner.
void BUN_VENIT();

// Plays game after game for as long as the players answer 1.
void RELUARE();

// ---- The computer as a player ------------------------------------------------

// The player the computer plays, 1 or 2; 0 when both players are people.
extern int calculator;

// How the computer plays: 0 at random, 1 completing and blocking lines,
// 2 perfectly.
extern int nivel;

// Seeds the computer's random choices: the same seed, the same choices.
void SAMANTA(unsigned long long s);

// A random number from 0 to n - 1 (n at least 1).
int ALEATOR(int n);

// The position, 1 to 9, of the free cell the computer chooses for the
// player whose turn it is (player 1 when pas is even). Reads only M, pas
// and the random source; the board must have a free cell and no line.
int MUTARE_CALCULATOR();
