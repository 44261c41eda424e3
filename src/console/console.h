// The console: colours and screen operations of the platform, the reading of
// the players' entries, the drawing of the board and the player prompts.
//
// The platform part (colours, window, restore, the end of the program) has
// one implementation per platform, chosen by the build; everything else is
// common to all platforms and writes through std::cout.
#pragma once

#include <cstddef>
#include <iosfwd>

// ---- Platform part ----------------------------------------------------------

// The console output, obtained once before main runs.
using Consola = void *;
extern Consola color;

// From now on every character written to standard output is shown in the
// attribute a: low nibble foreground, high nibble background, with the bits
// blue 1, green 2, red 4 and intensity 8.
void ATRIBUT(Consola h, unsigned char a);

// The attributes the game's texts are shown in.
constexpr unsigned char ROSU = 0x04;           // red on black: the symbol prompt
constexpr unsigned char GALBEN_INCHIS = 0x06;  // dark yellow on black: a draw
constexpr unsigned char GRI = 0x07;            // light grey on black: plain text, the cells
constexpr unsigned char VERDE_APRINS = 0x0A;   // bright green on black: the winner
constexpr unsigned char TURCOAZ_APRINS = 0x0B; // bright cyan on black: the move prompt
constexpr unsigned char ROSU_APRINS = 0x0C;    // bright red on black: the bars, a refusal
constexpr unsigned char MOV_PE_GALBEN = 0x65;  // magenta on dark yellow: a wrong symbol
constexpr unsigned char FEREASTRA = 0x72;      // dark green on light grey: the window
constexpr unsigned char TURCOAZ_PE_GRI = 0x73; // cyan on light grey: the welcome
constexpr unsigned char MOV_PE_GRI = 0x75;     // magenta on light grey: the big letters

// Paints the whole window light grey with dark green text (the window
// colours). The first console operation of a run.
void CULORI_FEREASTRA();

// Clears the whole window in the window colours and puts the cursor at the
// top left; writing goes on in the current attribute.
void STERGERE();

// Gives the terminal back as it was found. Harmless when called again.
void RESTAURARE();

// Ends the program with the given status: writes out what is pending,
// restores the terminal and exits.
[[noreturn]] void SFARSIT(int status);

// Shows an entry the computer makes as the terminal shows a typed one: on
// a terminal after a short pause, so the player sees the turn happen, the
// text and a line end, in the colours typed text is echoed in.
void INTRARE_CALCULATOR(const char *text);

// Shows an entry of the other player's, at the other computer, as a typed
// one shows: at once, the text and a line end, in the colours typed text
// is shown in.
void INTRARE_AFISARE(const char *text);

// An entry the game takes from a line already shown, typed there after an
// earlier entry: on a terminal it shows after the prompt that takes it, as
// a line typed ahead does, made safe, with a line end. Elsewhere nothing is
// written, so what a script reads stays as it was.
void ECOU_DIN_RAND(const char *text, std::size_t n);

// The board is drawn from the next line on. On a terminal that reports
// clicks, its cells are where a click can enter a move: cell k (1 to 9, in
// reading order) covers CASUTA_RANDURI rows from row CASUTA_RANDURI *
// ((k - 1) / 3) of the board, and CASUTA_COLOANE columns from column
// CASUTA_PAS * ((k - 1) % 3); a bar stands between two cells.
void TABLA_NOUA();
constexpr int CASUTA_RANDURI = 3;
constexpr int CASUTA_COLOANE = 3;
constexpr int CASUTA_PAS = 4;

// Whether the entry read next is a move of the player at this keyboard: a
// left click on a cell of the board, with nothing typed, then enters the
// cell's number and Enter, shown as typed.
void MUTARE_CU_CLIC(bool da);

// A message about the connection: in the window when the game's window is
// open, else one line on standard error.
void MESAJ(const char *text);

// The keyboard as the console reads it: on a terminal through the
// console's own line editing and waits; with `cu_retea`, waited for with
// the connection watched meanwhile. Null when standard input is read as it
// is.
std::streambuf *TASTATURA(bool cu_retea);

// Waits until something comes on the connection, or it closes; stops and
// a resized window are taken meanwhile. False when the game's output can
// no longer be written: waiting on would show nothing.
bool ASTEPTARE_RETEA();

// Waits until the connection takes more to send, or fails, where the game
// waits for the keyboard: stops and a resized window are taken meanwhile.
// False when the game's output can no longer be written.
bool ASTEPTARE_TRIMITERE();

// ---- Reading entries (common) ---------------------------------------------

// Where the players' entries come from, decided once before the game: both
// from this keyboard, or, with la_distanta 1 or 2, that player's from the
// other computer over the connection and the other's from this keyboard.
void TASTATURI(int la_distanta);

// The player whose entry is read next, 1 or 2: the reads that follow come
// from that player's keyboard, here or, for the player at the other
// computer, over the connection. Nothing changes for a game at one keyboard.
void JUCATORUL(int n);

// Reads the next non-blank character into ch. False at the end of input.
bool CITIRE_CARACTER(char &ch);

// Reads the next blank-separated decimal integer (optional sign) into n.
// An entry that is not a number gives 0 and one that does not fit gives
// the largest or smallest int; in both cases the rest of the entry, up to
// the next blank, is dropped. False at the end of input, before any entry.
bool CITIRE_NUMAR(int &n);

// ---- Board and prompts (common) -----------------------------------------------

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
