// The console on a terminal, inside: what the pieces of the POSIX console
// share. Not part of the game's view of the console (console.h).
#pragma once

#include <csignal>
#include <streambuf>

#include "../console.h"

// Output is a terminal that understands escape sequences.
extern bool terminal;

// Colours are shown (NO_COLOR is not set, or empty).
extern bool culori;

// Set while the game's window is on the screen and not yet given back.
extern volatile std::sig_atomic_t activ;

// Set by the signal handlers when the program goes on after a stop: the
// window must be painted again before anything more is shown or read.
extern volatile std::sig_atomic_t continuat;

// Set by the signal handler when the terminal changes size: the window is
// painted again at the new size.
extern volatile std::sig_atomic_t redimensionat;

// The terminal opened again for writes that never block, or -1: standard
// output is written instead.
extern int iesire_terminal;

// Set once the terminal is given back at the end: nothing paints the
// window again.
extern bool predat;

// ---- The terminal's descriptors (descriptor.cpp) ---------------------------

// The terminal on fd opened again (mode O_RDONLY or O_WRONLY) on a file
// description of the game's own that never blocks; -1 when it cannot be.
int fara_blocare(int fd, int mod);

// ---- Output (iesire.cpp) --------------------------------------------------

// Puts the filter between the game's output stream and the terminal, and
// the reader between the terminal and the game's input stream.
void instalare_filtre();

// The attribute the game's text is shown in from now on.
void atribut_dorit(unsigned char a);

// Paints the window blank in its colours and puts the cursor home, on the
// alternate screen entered anew when `ecran_nou`. The record of the
// window's text starts again.
void fereastra_noua(bool ecran_nou);

// Writes out pending output. With `inainte_de_citire` (the game is about
// to wait for input), the terminal is then left in the window colours, as
// the echo of what the player types must be. False when the output can no
// longer be written.
bool golire(bool inainte_de_citire);

// Writes s as the terminal echoes what the player types: in the window
// colours, and kept in the record of the window like a typed entry.
void ecou_scris(const char *s);

// When the program goes on after a stop and is in the terminal's
// foreground, or when the terminal changed size: paints the window again
// and shows again its text since the last clearing, the player's entries
// included, and what is typed of the line being read.
void revenire();

// ---- Input (intrare.cpp) ------------------------------------------------------

// The reader of the game's input stream on a terminal: input is read only
// after waiting for it, where stops are taken; when standard input is the
// terminal, a line is edited by the console and shown when it is read.
std::streambuf *cititor();

// Shows again what is typed of the line the game is reading, if any.
void reafisare_intrare();

// ---- Modes (moduri.cpp) ---------------------------------------------------------

// Set when standard input is the terminal and the console edits the line.
extern bool linie_proprie;

// Keeps the terminal's modes as found and makes the game's from them:
// no echo, no line editing by the terminal, the signal keys as before.
void pastrare_moduri();

// Sets the game's modes.
void moduri_joc();

// Sets the modes as found; safe in a handler.
void moduri_gasite();

// ---- Signals (semnale.cpp) ---------------------------------------------------

// Handlers that give the terminal back on the signals that end the program,
// and on a stop (Ctrl-Z); a stop and a continue are seen only while the
// program waits (the waits below).
void prindere_semnale();

// Leaves the alternate screen with one prepared write and sets the
// terminal's modes as found; safe in a handler.
void scriere_iesire();

// Waits, stopped as a program that needs the terminal, until the program
// is in the terminal's foreground; before the window is first opened.
// False for a job in the background that nothing can bring to the front.
bool asteptare_prim_plan();

// True when the program runs in the terminal's background (after bg). It
// then stops as a program does that needs the terminal, so the shell's fg
// continues it; the window is painted when it is in the foreground again.
bool in_fundal();

// Waits until the terminal (descriptor fd) takes more output; a stop, a
// continue and a resize are taken meanwhile.
void asteptare_terminal(int fd);

// Takes a stop or a continue that came while the program was busy, so a
// Ctrl-Z is not held up by a long run of typed-ahead entries.
void preluare_semnale();

// The program's waits. A stop (Ctrl-Z) and a continue are taken only
// while waiting in one of these, and the window is painted again when the
// program goes on. The connection, when there is one, is watched at every
// wait, so its closing is told at once.

// Until a key can be read; false when the output can no longer be written.
bool asteptare_tasta();

// For ms milliseconds: the computer's pause (0: only a look for a stop).
void asteptare_pauza(int ms);

// Until something new comes on the connection, or it is closed.
bool asteptare_date_retea();

// Until the connection takes more to send.
bool asteptare_loc_trimitere();
