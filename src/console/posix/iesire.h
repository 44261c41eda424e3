// What the game writes, on its way to the terminal: attributes become
// colour sequences, text is kept in the record of the window, and every
// write goes out without ever blocking the program.
#pragma once

#include <cstddef>

#include "jurnal.h"
#include "linie.h"

// Puts the filter between the game's output stream and the terminal.
void instalare_filtru();

// Where there is no terminal to show colours: the game's output stream
// gets a plain buffer, written out when the game flushes it.
void instalare_iesire_simpla();

// The attribute the game's text is shown in from now on.
void atribut_dorit(unsigned char a);

// Paints the window blank in its colours and puts the cursor home, on the
// alternate screen entered anew when `ecran_nou`. The record of the
// window's text starts again.
void fereastra_noua(bool ecran_nou);

// Paints the window again (on the alternate screen entered anew when
// `ecran_nou`) and shows its text since the last clearing, the player's
// entries included; what was pending is dropped, being in that text.
void repictare(bool ecran_nou);

// The window's background is sent another way from now on (colour 7, or
// the terminal's default): the next attribute is sent whole.
void fond_schimbat();

// Writes out pending output. False when the output can no longer be
// written.
bool golire();

// Before the game waits for input: the terminal is left in the window
// colours, as the echo of what the player types must be, and pending
// output is written out. False when the output can no longer be written.
bool golire_pentru_citire();

// Sends a sequence that shows nothing and moves no cursor (one of the
// terminal's own colours set), with what is pending.
void secventa_ascunsa(const char *s, std::size_t n);

// Shows s at once where the cursor is, in the window colours.
void aratare(const char *s, std::size_t n);

// Keeps s, a typed entry as it was shown, in the record of the window.
void ecou(const char *s, std::size_t n);

// The board is drawn from here on: its place is kept, in the record too,
// so a click can be placed on it.
void tabla_noua();

// Asks the terminal where its cursor is, with what is to be written; the
// answer comes with what is typed.
void cerere_pozitie();

// Where the typed line shows: at the cursor, kept in the window's record.
extern const Afisaj ecou_fereastra;

// Writes s as the terminal echoes what the player types: in the window
// colours, and kept in the record of the window like a typed entry.
void ecou_scris(const char *s);

// Writes the row r again where the cursor is, in its attributes, and
// keeps it in the record, as the game first wrote it.
void rand_redat(const RandDeschis &r);
