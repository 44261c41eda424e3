// The terminal's state, all of it, in one object: its modes and
// descriptors, the flags the signal handlers set, the keys as they come
// and their decoder, the line being typed, the cursor as followed, what
// the window shows (its record), and what waits to be written. The
// console's files act on this one object; the loop (bucla.h) is where it
// changes when the program waits.
#pragma once

#include <csignal>
#include <cstddef>
#include <locale.h>

#include <termios.h>

#include "clic.h"
#include "linie.h"
#include "loc.h"

// Flags the signal handlers set and the loop acts on, and what a handler
// needs to give the terminal back.
struct Semnale {
  volatile std::sig_atomic_t activ;           // the window is open, not yet given back
  volatile std::sig_atomic_t oprire;          // a stop (Ctrl-Z) came: give back and stop
  volatile std::sig_atomic_t continuat;       // going on after a stop: paint again
  volatile std::sig_atomic_t redimensionat;   // a new size: paint again
  volatile std::sig_atomic_t clicuri_pornite; // the terminal reports clicks now
  volatile std::sig_atomic_t golit;           // its unread output dropped, on the way out
  char culori_inapoi[256];                    // what gives its own colours back
  volatile std::sig_atomic_t culori_inapoi_n;
  sigset_t oprire_si_continuare; // the stop, the continue and the resize, held back
};

// The modes as found and the game's, and the descriptors shared with the
// shell with their flags as found (at most two: input and output).
struct Moduri {
  struct termios gasite;
  struct termios de_joc;
  volatile std::sig_atomic_t pastrate; // standard input is the terminal; its modes kept
  int comune[2];
  int fanioane_gasite[2];
  volatile std::sig_atomic_t numar_comune;
};

// The terminal opened again for the game's own reads and writes.
struct Descriptori {
  int scriere; // -1: standard output is written
  bool scriere_deschisa;
  int citire; // -2: not opened yet
};

// Typed bytes read and not yet taken; a click on a cell waiting for the
// terminal to say where its cursor is (the cell it plays, and where the
// cursor was followed to, and how much had been written, when it asked);
// the last press on a cell.
struct Taste {
  char tastat[4096];
  std::size_t inceput;
  std::size_t sfarsit;
  bool incheiat; // the input ended, or cannot be read
  bool eroare;   // it cannot be read
  int casuta_asteptata;
  int rand_intrebat;
  int coloana_intrebata;
  unsigned long long scrise_intrebat;
  bool lat_intrebat; // the terminal asked where a wide character left it
  unsigned long long scrise_lat;
  Apasare ultima_apasare; // one gesture is one move
};

// Where the key decoder is: nothing begun; after ESC; after ESC [; in a
// click report (after ESC [ <); in the cursor's place (after ESC [ and a
// digit); in an answer about a colour (after ESC ]), or after its ESC.
enum Decodare { NIMIC, ESC, PARANTEZA, RAPORT, POZITIE, CULOARE, CULOARE_ESC };

// The key decoder: what is held back of a report begun.
struct Decodor {
  Decodare decodare;
  char tinut[CLIC_TINUT_MAX];
  std::size_t tinute;
  int numere[3];
  int numar;    // which number is being read, 0 to 2
  int cifre;    // digits of that number so far
  bool stricat; // the report is no click report: it is dropped whole
  bool culori_asteptate;
  char culoare[CLIC_CULOARE_MAX + 1];
  std::size_t culoare_n;
};

// What the game reads: the line or the bytes not yet given to it, and the
// reader itself (made in place, never destroyed).
struct Intrare {
  bool cu_clic; // the line read now is a move a click may enter
  bool eroare_spusa;
  char bucata[4096];
  char *rest;
  char *rest_sfarsit;
  alignas(16) unsigned char cititor[128];
};

// The line being typed: the keys it is edited with and where it shows;
// whether it is being read (what is typed of it is on the screen); its
// bytes, one more for its line end; how much of it is to show (a UTF-8
// character whose bytes are not all in waits at the end) and how much
// the screen shows now (while a key is taken, it may still show more);
// where it began on the screen, once any of it showed.
struct LinieTastata {
  TasteEditare chei;
  const Afisaj *afisaj;
  bool in_curs;
  char text[LINIE_MAX + 1];
  std::size_t lungime;
  std::size_t lungime_aratata;
  std::size_t pe_ecran;
  Loc inceput;
};

// A control sequence the cursor passes over: ESC, then CSI parameters.
enum Secventa { TEXT, SECV_ESC, CSI };

// The cursor as the terminal moves it, and the last board's place.
struct CursorUrmarit {
  int randuri;
  int coloane;
  int rand_cursor; // its row on the screen
  Loc acum;        // its place, rows counted since the clearing
  long long tabla; // the row the board begins on, counted as acum's
  unsigned long long scrise;
  Secventa secventa;
  bool privat; // the parameters begin with one of < = > ?
  bool parametri;
  int parametru;
  unsigned char caracter_inceput[4]; // a UTF-8 character not yet whole
  std::size_t caracter_lungime;
  // Whether the terminal keeps a wide character that finds one cell free
  // at a row's end on that row (learnt from its report of the cursor), and
  // whether one was just carried onto the next row: the terminal is then
  // asked where its cursor is.
  bool lat_ramane;
  bool lat_de_intrebat;
};

// What waits to be written, and the colours wanted and shown; the
// output's filters, made in place and never destroyed.
struct IesireTerminal {
  char tampon[8192];
  std::size_t plin;
  bool esuat;
  int dorit;
  int atribut_aratat;
  alignas(16) unsigned char filtru[128];
  alignas(16) unsigned char simplu[8192 + 128];
};

// The record of the window: its text since the last clearing.
struct Jurnal {
  char text[65536];
  std::size_t lungime;
  int atribut; // the attribute of the last text kept
};

// What the terminal said of its own colours (its colour 7, the window's
// grey; its default background; its cursor's colour; its default text
// colour), as it writes them, when they were asked for, and which of them
// the window set.
struct CuloriTerminal {
  char gri[CLIC_CULOARE_MAX + 1];
  char fond[CLIC_CULOARE_MAX + 1];
  char cursor[CLIC_CULOARE_MAX + 1];
  char text[CLIC_CULOARE_MAX + 1]; // its default text colour
  long long intrebat_la;           // -1: nothing awaited
  bool fond_pus;
  bool cursor_pus;
  bool text_pus;
  bool fond_gri;  // the default background is the window's grey: cells are painted in it
  bool repictare; // the cells are to be painted again, in the default background
};

// The notice that the other computer's player is to type.
struct Anunt {
  bool aratat;
  std::size_t celule; // the cells it takes after the prompt
  char text[96];      // the last one shown
};

// The last count shown in the window: where its text begins in the
// record and its row, and where the record and the cursor stood after it.
struct Numarare {
  bool are;
  std::size_t inceput;
  long long rand;
  std::size_t jurnal_dupa;
  Loc dupa;
};

// The user's character type, read once.
struct TipCaractere {
  bool citit;
  locale_t tip;
  bool utf8;
};

struct Terminal {
  bool secvente;   // output is a terminal that understands escape sequences
  bool culori;     // colours are shown (NO_COLOR unset or empty)
  bool predat;     // given back at the end, for good
  bool cu_clicuri; // clicks are asked for while the window is open
  // The terminal erases in the colours current then (its description says
  // so, or says nothing); else the window is painted with blanks, while
  // it is open and its size known (pictura).
  bool bce;
  bool pictura;
  Semnale semnale;
  Moduri moduri;
  Descriptori fd;
  Taste taste;
  Decodor decodor;
  Intrare intrare;
  LinieTastata linie;
  CursorUrmarit cursor;
  IesireTerminal iesire;
  Jurnal jurnal;
  CuloriTerminal culori_gasite;
  Anunt anunt;
  Numarare numarare;
  TipCaractere caractere;
};

// The program's one terminal. It takes no code to make: it is zeros
// before any code runs, and terminal_pornire() gives it its first values
// as the console opens.
extern Terminal terminal;

// The first values: colours shown, erased in the current colours, no
// descriptor opened yet, no press before, a screen of 24 rows of 80
// columns, no colour set or kept yet.
void terminal_pornire();
