// The terminal console's one header: the terminal's state, all of it, in
// one object, and what each of the console's files does with it. The
// files, one idea each:
//   console.cpp    the console's operations, and the terminal set up at
//                  the first of them;
//   moduri.cpp     the terminal's modes and descriptors;
//   semnale.cpp    signals and job control, and the one function that
//                  acts on the signals' flags;
//   bucla.cpp      the loop, the one wait, and the input it feeds: the
//                  typed bytes and the reader the game reads them through;
//   decodor.cpp    the decoder of keys and of the terminal's replies;
//   clic.cpp       clicks on the board's cells;
//   linie.cpp      the line editor;
//   caractere.cpp  text and its widths: each character shown safely;
//   iesire.cpp     output and painting: colours, the window, the buffer;
//   ecran.cpp      the screen as followed, and the window's record;
//   culori.cpp     the terminal's own colours, and whether it erases in
//                  the current ones;
//   mesaj.cpp      messages about the connection, and the notice of whom
//                  the game waits for.
#pragma once

#include <csignal>
#include <cstddef>
#include <locale.h>
#include <streambuf>

#include <termios.h>

// ---- Places on the screen ---------------------------------------------------

// A place: the row (counted from any fixed row), the column from 0, and
// whether the last column was written, so that the next character goes on
// the next row.
struct Loc {
  long long rand;
  int coloana;
  bool margine;
};

// A character `latime` cells wide is written at l on a screen `coloane`
// wide; l becomes the place after it, as every terminal places it: text
// goes right; a character written in the last column leaves the cursor
// there, the next one going on at the start of the next row; a wide
// character that does not fit goes there whole. True when it went onto a
// new row. With `lat_ramane`, the terminal keeps a wide character that
// finds one cell free at the row's end on that row, in its last cell (as
// zutty does), where the others carry it whole onto the next row.
inline bool loc_scris(Loc &l, int latime, int coloane, bool lat_ramane = false) {
  bool rand_nou = false;
  if (lat_ramane && latime == 2 && !l.margine && l.coloana == coloane - 1) {
    l.margine = true;
    return false;
  }
  if (l.margine || l.coloana + latime > coloane) {
    l.rand++;
    l.coloana = 0;
    l.margine = false;
    rand_nou = true;
  }
  l.coloana += latime;
  if (l.coloana >= coloane) {
    l.coloana = coloane - 1;
    l.margine = true;
  }
  return rand_nou;
}

// ---- What the decoder makes of the terminal's bytes --------------------------

// A report the terminal sent: a click, in the extended (SGR) form, ESC [ <
// button ; column ; row M for a press, m for a release (the button code:
// 0 the left button, 1 the middle, 2 the right, 64 and 65 the wheel; 4, 8
// and 16 added for Shift, Meta and Ctrl; the column and row from 1, at
// most CLIC_MAX); where its cursor is, when asked, ESC [ row ; column R
// (`pozitie`: only its column and row); or an answer about one of its
// colours (`culoare`: its text in raport_culoare()).
struct Raport {
  int buton;
  int coloana;
  int rand;
  bool apasat;
  bool pozitie;
  bool culoare;
};

// An answer about a colour holds at most this many bytes of text: a
// longer one is dropped whole.
constexpr std::size_t RAPORT_CULOARE_MAX = 64;

// Coordinates are counted up to this; a larger one counts as this.
constexpr int CLIC_MAX = 100000;

// The most digits of a number in the cursor's place; the most bytes held
// back (an ESC and a '[', then a place's numbers and the ';' between);
// and the most one typed byte becomes: those, then the byte itself.
constexpr std::size_t RAPORT_CIFRE_POZITIE = 5;
constexpr std::size_t DECODARE_TINUT_MAX = 2 + 2 * RAPORT_CIFRE_POZITIE + 1;
constexpr std::size_t DECODARE_OCTETI_MAX = DECODARE_TINUT_MAX + 1;

// A press on a cell, and when it came (milliseconds on the program's
// clock; -1: there was none).
struct Apasare {
  Raport c;
  long long ms;
};

// The double-click time: a second press within it is the same gesture.
constexpr long long CLIC_DUBLU_MS = 400;

// ---- The line editor's keys and where it shows ------------------------------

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

// The longest line, its line end not counted, as in the terminal's own
// line editing; more is refused.
constexpr std::size_t LINIE_MAX = 4095;

// Where the editor shows the line, the only way it reaches the screen:
// `aratare` shows bytes at once where the cursor is, in the window
// colours; `pastrare` keeps a typed entry, as it was shown, in the record
// of the window; `unde` tells where the cursor is (its row counted from a
// fixed one), its row on the screen, and the screen's width;
// `stergere_jos` erases from the cursor to the screen's end, the cursor
// staying; `lat_ramane` tells whether the terminal keeps a wide character
// that finds one cell free at a row's end on that row. The editor moves
// the cursor only in ways every terminal agrees on: back within a row, to
// the start of the row, up, right.
struct Afisaj {
  void (*aratare)(const char *s, std::size_t n);
  void (*pastrare)(const char *s, std::size_t n);
  void (*unde)(Loc &l, int &rand_ecran, int &coloane);
  void (*stergere_jos)();
  bool (*lat_ramane)();
};

// What a key made of the line.
enum StareLinie { LINIE_IN_CURS, LINIE_GATA, LINIE_FARA_INTRARE };

// ---- The window's record ----------------------------------------------------

// In the record an attribute is kept as the byte JURNAL_ATRIBUT followed by
// its value, and the byte JURNAL_TABLA marks where a board begins; every
// other byte is text.
constexpr char JURNAL_ATRIBUT = '\x01';
constexpr char JURNAL_TABLA = '\x02';

// The row the game is writing, a prompt say: its text since the last line
// end, with its attributes, as the record keeps it; empty when the last
// thing written ended a line, or when the row is longer than it holds.
struct RandDeschis {
  char text[512];
  std::size_t n;
  int atribut; // in force where it begins; -1 for none
};

// ---- The state --------------------------------------------------------------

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
  char tinut[DECODARE_TINUT_MAX];
  std::size_t tinute;
  int numere[3];
  int numar;    // which number is being read, 0 to 2
  int cifre;    // digits of that number so far
  bool stricat; // the report is no click report: it is dropped whole
  bool culori_asteptate;
  char culoare[RAPORT_CULOARE_MAX + 1];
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

// What waits to be written (the first `scris` bytes of it already are),
// and the colours wanted and shown; the output's filters, made in place
// and never destroyed.
struct IesireTerminal {
  char tampon[8192];
  std::size_t plin;
  std::size_t scris;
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
  char gri[RAPORT_CULOARE_MAX + 1];
  char fond[RAPORT_CULOARE_MAX + 1];
  char cursor[RAPORT_CULOARE_MAX + 1];
  char text[RAPORT_CULOARE_MAX + 1]; // its default text colour
  long long intrebat_la;             // -1: nothing awaited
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
  bool pornit;     // set up, at the console's first call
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
// before any code runs, and the console's first call gives it its first
// values (console.cpp).
extern Terminal terminal;

// ---- moduri.cpp: the terminal's modes and descriptors -----------------------

// When standard input is the terminal: keeps its modes as found and makes
// the game's from them (no echo, no line editing by the terminal, the
// signal keys as before).
void pastrare_moduri();

// Whether the modes were kept: standard input is the terminal, and the
// console edits the line itself.
bool moduri_pastrate();

// The editing keys of the modes found.
TasteEditare taste_editare_gasite();

// Sets the game's modes; a description shared with the shell stops
// blocking.
void moduri_joc();

// Sets the modes as found; safe in a handler.
void moduri_gasite();

// Standard input, output and error that were closed are held by /dev/null
// opened the wrong way round, so reading or writing them still fails and
// nothing opened later takes their place.
void standard_pastrate();

// The terminal the game writes and reads, opened again when first needed
// on descriptions of the game's own that never block; standard output or
// input itself where it cannot be.
int terminal_scriere();
int terminal_citire();

// Writes what it can of the n bytes at s to fd, without waiting: a write
// cut by a signal is made again. The count written (n when all of it);
// -1 when fd cannot be written. Safe in a signal handler.
long scriere_posibila(int fd, const char *s, std::size_t n);

// ---- semnale.cpp: signals and job control ----------------------------------

// Handlers that give the terminal back on the signals that end the program,
// and that note a stop (Ctrl-Z), a continue and a resize, which are held
// back except while the program waits with masca_asteptare.
void prindere_semnale();

// Only the handlers of the signals that end the program, where there is no
// terminal to give back: the other computer still reads that this player
// left.
void prindere_fatale();

// The signal mask to wait with: the current one with the stop, the
// continue and the resize let in.
sigset_t masca_asteptare();

// The one place the signals' flags are acted on, called by the loop at
// the top of each turn. A stop: the terminal is given back and the
// program stops. Going on after it in the foreground, or a new size, or
// the default background made the window's grey: the window is painted
// again from its record, with what is typed of the line. At the end (the
// terminal given back for good) a stop only stops.
void semnale_preluate();

// Takes a stop or a continue that came while the program was busy (a
// turn of the loop, when one is pending), so a Ctrl-Z is not held up by
// a long run of typed-ahead entries.
void preluare_semnale();

// Whether pending output is to be written: not from a stop until the
// window is painted again, unless the terminal was given back for good.
bool iesire_de_scris();

// Leaves the alternate screen with one prepared write and sets the
// terminal's modes as found; safe in a handler. The terminal's own colours
// the window changed are given back first, then forgotten. With
// `dupa_fereastra`, that is called once the window is gone and before the
// terminal's modes are given back, while it still echoes nothing.
void predare_terminal(void (*dupa_fereastra)() = nullptr);

// The n bytes s give back one of the terminal's own colours the window
// changes: written on the way out, after those given before.
void predare_culori(const char *s, std::size_t n);

// Waits, stopped as a program that needs the terminal, until the program
// is in the terminal's foreground; before the window is first opened.
// False for a job in the background that nothing can bring to the front.
bool asteptare_prim_plan();

// ---- bucla.cpp: the loop, and the input it feeds ---------------------------

// What a caller waits for, besides the time: keys typed (they are read
// and decoded when they come), something new on the connection (or its
// end), room on it to send more, or room at the terminal for what is to
// be written (that alone: nothing else is taken meanwhile, and a stop
// ends the wait). With none of them, the loop waits for the time alone,
// and takes in what is typed meanwhile.
enum Cautat { DOAR_TIMP = 0, TASTE = 1, DIN_RETEA = 2, SPRE_RETEA = 4, LOC_DE_SCRIS = 8 };

// How the loop ended: what was waited for came (keys were read, the
// connection moved, the terminal takes more); the time was up; the output
// can no longer be written; the other side is gone, so no key is waited
// for any more.
enum Tura { VENIT, TERMEN, FARA_IESIRE, FARA_RETEA };

// Turns until what `cautat` names comes, or the clock (ceas_ms) reaches
// `pana_la` (-1: no limit). While it waits for the connection, the notice
// says that the player `jucator`, at the other computer, is to type.
Tura bucla(int cautat, long long pana_la, int jucator = 0);

// The reader of the game's input stream on a terminal.
std::streambuf *cititor();

// ---- decodor.cpp: the decoder of keys and replies --------------------------

// Takes the next byte typed at the terminal. What is typed text goes to
// out (at most DECODARE_OCTETI_MAX bytes: those held back to see whether a
// report follows, then the byte itself) and its count is returned. A
// report's bytes are kept back; when it is complete, `gata` is set and c
// holds it. A control sequence begun as a click report that is none
// (numbers missing or too many, other bytes in it) is dropped whole; a
// byte that no control sequence holds (a line end, a control character)
// drops the report begun and is typed text. A sequence of numbers that
// turns out to be no place (ESC [ 4 2 m) is typed text, whole.
std::size_t decodare_octet(unsigned char b, char *out, Raport &c, bool &gata);

// Whether bytes are held back: an ESC, an ESC [, or a report begun (an
// answer about a colour too).
bool decodare_inceputa();

// Nothing more came after what is held back (for a while, or at the end of
// input): an ESC, an ESC [ or a place begun is typed text after all and
// goes to out (at most DECODARE_TINUT_MAX bytes; their count is returned),
// a click report begun is dropped.
std::size_t decodare_eliberare(char *out);

// While the terminal is asked about its colours, its answers (ESC ] text,
// then BEL or ESC \\) are taken out of what it sends as reports, `culoare`
// set; at other times ESC ] is typed text.
void culori_asteptate(bool da);

// The text of the last answer about a colour ("11;rgb:ffff/ffff/ffff").
const char *raport_culoare();

// ---- clic.cpp: clicks on the board ------------------------------------------

// Whether the report is a press of the left button alone.
bool clic_stanga(const Raport &c);

// The cell of the board (1 to 9, in reading order) that report c plays,
// the board's first line being screen row `sus` (from 0): a press of the
// left button alone on one of the cell's rows and columns; 0 for any other
// report, or one between or outside the cells.
int clic_casuta(const Raport &c, int sus);

// Whether press `acum` goes with press `inainte` as one gesture, which
// plays once: it came less than CLIC_DUBLU_MS after it, at the same place
// or the next cell of the screen.
bool clic_dublu(const Apasare &inainte, const Apasare &acum);

// A click report or the cursor's place, complete. With `cu_clic` (a move
// prompt of this keyboard's player, nothing typed), a left click on a
// cell asks the terminal where its cursor is; when it answers where the
// cursor was followed to, the cell's number and Enter go among the typed
// bytes.
void clic_primit(const Raport &c, bool cu_clic);

// Where a wide character was just carried whole onto the next row, asks
// the terminal where its cursor is: its answer, with the keys, tells
// whether it kept the character on its own row instead.
void intrebare_lat();

// ---- linie.cpp: the line editor ---------------------------------------------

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

// Where the cursor stands once the first n bytes of `text` show from
// `inceput`, on a screen `coloane` wide: each character as it shows (a
// form in ASCII is one cell a byte, each placed on its own).
Loc loc_text(const char *text, std::size_t n, Loc inceput, int coloane, bool lat_ramane = false);

// ---- caractere.cpp: text and widths -----------------------------------------

// The character at p, of at most n bytes: its length, with its code point
// in cod (-1 for a byte that starts no character, which counts alone).
// 0 when p holds the start of a character whose other bytes are not in.
std::size_t caracter(const unsigned char *p, std::size_t n, long &cod);

// Whether byte b goes on a UTF-8 character begun before it.
inline bool continuare(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Whether byte b, written, begins a character that takes a cell: printable,
// and not one of the bytes that go on a UTF-8 character. Asked of every
// byte written: inline.
inline bool inceput_de_caracter(unsigned char b) {
  return b >= 0x20 && b != 0x7f && !continuare(b);
}

// The cells a character takes on the screen, from the C library's tables
// for the user's character type: 2 (wide), 1, 0 (it joins the one
// before), or -1 (no printable character).
int latime(long cod);

// The next character of the n bytes at s (n > 0) as typed text shows it:
// its shown form goes to out (at most 4 bytes, their count in m), the cells
// it takes to `celule`; the bytes it takes of s are returned. A character
// cut off at the end counts as its first byte alone.
std::size_t forma_urmatoare(const char *s, std::size_t n, char *out, std::size_t &m, int &celule);

// The n bytes at s as typed text shows them, each character in its shown
// form, written through `scrie` in pieces. A character cut off at the end
// shows as its bytes of no character.
void text_sigur(const char *s, std::size_t n, void (*scrie)(const char *s, std::size_t n));

// n blanks, written through `scrie` in pieces: cells painted in the
// colours current, where a terminal would erase them in its own.
void blancuri(long n, void (*scrie)(const char *s, std::size_t n));

// ---- iesire.cpp: output and painting ----------------------------------------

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

// Puts n bytes after those pending, writing out what fills the buffer.
void adaugare_iesire(const char *s, std::size_t n);

// Writes out pending output, waiting in the loop while the terminal takes
// nothing. False when the output can no longer be written.
bool golire();

// The terminal is left in the window colours, as the echo of what the
// player types must be, before the game waits for input.
void culori_de_citire();

// Before the game waits for input: culori_de_citire, then golire.
bool golire_pentru_citire();

// Shows s at once where the cursor is, in the window colours; not kept in
// the record.
void doar_aratare(const char *s, std::size_t n);

// Keeps s, a typed entry as it was shown, in the record of the window;
// shows nothing.
void doar_pastrare(const char *s, std::size_t n);

// Writes s as the terminal echoes what the player types: in the window
// colours, and kept in the record of the window like a typed entry.
void ecou_scris(const char *s, std::size_t n);
void ecou_scris(const char *s);

// Everything from the cursor to the end of its row (or, with `ecran`, of
// the screen) is erased, in the window's colours; the cursor stays. Where
// the window is painted with blanks (the terminal erases in its own
// colours), blanks are written there, and the cursor goes back.
void stergere_la_capat(bool ecran);

// Where the typed line shows: at the cursor, kept in the window's record.
extern const Afisaj ecou_fereastra;

// The board is drawn from here on: its place is kept, in the record too,
// so a click can be placed on it.
void tabla_noua();

// Asks the terminal where its cursor is, with what is to be written; the
// answer comes with what is typed.
void cerere_pozitie();

// Writes the row r again where the cursor is, in its attributes, and
// keeps it in the record, as the game first wrote it.
void rand_redat(const RandDeschis &r);

// Writes into out (at least 16 bytes) the SGR escape sequence that takes
// the terminal from attribute `de_la` (-1: unknown) to attribute a, and
// returns its length: only the half that changes is sent. Attributes have
// the foreground in the low nibble and the background in the high nibble,
// with the bits blue 1, green 2, red 4 and intensity 8. With
// `gri_implicit`, the terminal's default background is light grey (colour
// 7), and that background is sent as the default one.
std::size_t sgr(int de_la, unsigned char a, char *out, bool gri_implicit = false);

// n (at least 0) in decimal digits into out (at least 20 bytes): their count.
std::size_t cifre(long long n, char *out);

// ESC [ n, then `litera` (A up, C right, ...): a move of the cursor by n,
// into out (at least 24 bytes); its length.
std::size_t miscare(char *out, long long n, char litera);

// ---- ecran.cpp: the screen as followed, and the window's record -------------

// The screen was cleared, the cursor is home; the screen has `randuri`
// rows of `coloane` columns. No board is on it.
void cursor_nou(int randuri, int coloane);

// The terminal is sent n more bytes: text, line ends, carriage returns,
// backspaces, and control sequences, of which only the moves home, up and
// right move the cursor.
void cursor_octeti(const char *s, std::size_t n);

// The board is drawn from here: its first line is the cursor's line, or
// the next one if something stands on it already. A board wider than the
// screen wraps, and no click is placed on it.
void cursor_tabla();

// The screen row (from 0) of the last board's first line now, after the
// scrolling since it was drawn (negative once it has scrolled above the
// top); false when no board is on the screen.
bool tabla_rand(int &rand);

// The columns left on the cursor's row, from the cursor on.
int cursor_ramas();

// Whether byte b, sent next, makes a new row scroll in at the bottom of
// the screen: a line end on the last row, or the first byte of a
// character when the cursor is on the last row, past its last free column.
bool cursor_defilare(unsigned char b);

// The cursor's place, its row counted from the top of the screen when it
// was cleared (the rows scrolled since included); its row on the screen
// now; the screen's width.
void cursor_loc(Loc &l, int &rand_ecran, int &coloane);

// Whether the terminal keeps a wide character that finds one cell free at
// a row's end on that row.
bool cursor_lat_ramane();

// The bytes sent to the terminal so far, counted: the same count means
// nothing was written in between.
unsigned long long cursor_scrise();

// The cursor's row and column on the screen now, from 0.
void cursor_ecran(int &rand, int &coloana);

// The terminal says its cursor is at `rand` and `coloana` (from 0), not
// where it was followed to: it is followed from there on, and no board is
// known any more.
void cursor_reluat(int rand, int coloana);

// The terminal says its cursor is at `rand` and `coloana` (from 0) after a
// wide character that found one cell free at a row's end: where it kept
// the character on that row, it is followed, from now on, in this too.
void cursor_lat(int rand, int coloana);

// Keeps n bytes of text shown in attribute a (-1: none set yet). When the
// record is full, its older half is dropped, up to a line end.
void jurnal_pastrare(int a, const char *s, std::size_t n);

// The record goes back to its first n bytes, where the text after them,
// in one attribute, is to be written anew.
void jurnal_inapoi(std::size_t n);

// The window was cleared: the record starts again.
void jurnal_nou();

// The record's bytes and their count.
const char *jurnal_text();
std::size_t jurnal_lungime();

// The row the game is writing, as the record keeps it.
void rand_deschis(RandDeschis &r);

// ---- culori.cpp: the terminal's own colours ---------------------------------

// Whether the description of the terminal named `term` says it erases in
// the current colours. A name that is no plain name, or one no description
// is found for, or a description that cannot be read, is taken to erase in
// the current colours, as most terminals do.
bool terminfo_bce(const char *term);

// Asks the terminal for its colours (as the window opens, and when the
// program goes on after a stop). Nothing where there are no colours.
void culori_intrebare();

// The terminal's answer about a colour (its text: "11;rgb:ffff/ffff/ffff").
void culori_raspuns(const char *text);

// Answers are awaited no longer than this after the question: a terminal
// silent by then has none.
void culori_termen(long long acum_ms);

// Once, after the default background was set to the window's grey: the
// window is to be painted again in it.
bool culori_repictare();

// The terminal's own colours were given back (a stop): the window's cells
// are painted in colour 7 again, until the background is set once more.
void culori_date_inapoi();

// ---- mesaj.cpp: messages, and the notice of whom the game waits for ---------

// While the window is open, on a line of its own in it (what was being
// typed shows again below), kept to be said again once the window closes;
// else on standard error, after what the game wrote.
void mesaj(const char *text);

// A count (of connections turned away) that replaces the last one shown
// in the window where nothing has been shown or typed since: one line
// updated, not a line each. Elsewhere, as mesaj.
void mesaj_numarat(const char *text);

// Takes the notice away and shows the cursor again, before what shows
// next; nothing when none shows.
void anunt_sters();

// The window was painted anew: the notice went with it.
void anunt_uitat();

// The notice for what the connection is waited for (DIN_RETEA: player
// `jucator`, at the other computer, is to type; SPRE_RETEA: in a break,
// what this player typed last waits for the connection), and in a break
// how long the seat is still kept, as it runs.
void anunt_asteptare(int cautat, int jucator);
