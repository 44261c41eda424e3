// The console: the colours, the window and the keyboard of the platform,
// what the game calls to show and read. One implementation per platform,
// chosen by the build; the game writes its texts through std::cout and
// reads its entries through std::cin, both of which the console may
// filter.
#pragma once

#include <cstddef>
#include <iosfwd>

// The blanks that separate the players' entries.
inline bool alb(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// ---- Platform part ----------------------------------------------------------

// A handle of the console's output (not a colour): what the attributes
// are set on. The game's code names it `color`; it is obtained once before
// main runs.
using ManerConsola = void *;
extern ManerConsola color;

// Sets the console up for a run: the standard descriptors held, so that
// nothing opened later (a connection) takes the place of a closed one, and
// the output stream made ready. The first console operation of a run,
// before the connection opens; any other operation does it too, if it
// comes first.
void PORNIRE_CONSOLA();

// From now on every character written to standard output is shown in the
// attribute a: low nibble foreground, high nibble background, with the bits
// blue 1, green 2, red 4 and intensity 8.
void ATRIBUT(ManerConsola h, unsigned char a);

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

// Asks at the terminal, before the window opens, for one line (the game's
// code): writes intrebare on standard error and reads what is typed, up to
// the line end, into text (at most max bytes with its end). False when
// standard input is no terminal, or it ends before a line.
bool LINIE_TERMINAL(const char *intrebare, char *text, std::size_t max);

// Gives the terminal back as it was found. Harmless when called again.
void RESTAURARE();

// Ends the program with the given status: writes out what is pending,
// restores the terminal and exits.
[[noreturn]] void SFARSIT(int status);

// How long the computer waits before its entry shows, in a terminal or a
// console, so the player sees the turn happen.
constexpr int PAUZA_CALCULATOR_MS = 500;

// Shows an entry the computer makes as the terminal shows a typed one: on
// a terminal after a short pause, so the player sees the turn happen, the
// text and a line end, in the colours typed text is echoed in.
void ARATARE_MUTARE_CALCULATOR(const char *text);

// Shows an entry of the other player's, at the other computer (n bytes,
// as they came), as a typed one shows: at once, made safe as typed text
// is, and a line end, in the colours typed text is shown in.
void ARATARE_INTRARE(const char *text, std::size_t n);

// An entry the game takes from a line already shown, typed there after an
// earlier entry: on a terminal it shows after the prompt that takes it, as
// a line typed ahead does, made safe, with a line end. Elsewhere nothing is
// written, so what a script reads stays as it was.
void ARATARE_INTRARE_DIN_RAND(const char *text, std::size_t n);

// A line for the person at the screen (plain ASCII): shown, with a line
// end, in the game's window on a terminal or a console; elsewhere nothing
// is written, so what a script reads stays as it was.
void INFORMARE(const char *text);

// The board is drawn from the next line on. On a terminal that reports
// clicks, its cells (as tabla.h draws them) are where a click can enter a
// move.
void TABLA_NOUA();

// Whether the entry read next is a move of the player at this keyboard: a
// left click on a cell of the board, with nothing typed, then enters the
// cell's number and Enter, shown as typed.
void CLIC_LA_MUTARE(bool cu_clic);

// A message about the connection: in the window when the game's window is
// open, else one line on standard error.
void MESAJ(const char *text);

// The keyboard as the console reads it: on a terminal through the
// console's own line editing and waits; with `cu_retea`, waited for with
// the connection watched meanwhile. Null when standard input is read as it
// is.
std::streambuf *CITITOR_TASTATURA(bool cu_retea);

// Waits until something comes on the connection, or it closes, for an
// entry of player `jucator`, at the other computer; on a terminal the
// screen says whom it waits for. Stops and a resized window are taken
// meanwhile. False when the game's output can no longer be written:
// waiting on would show nothing.
bool ASTEPTARE_RETEA(int jucator);

// Waits until the connection takes more to send, or fails, where the game
// waits for the keyboard: stops and a resized window are taken meanwhile.
// False when the game's output can no longer be written.
bool ASTEPTARE_TRIMITERE();
