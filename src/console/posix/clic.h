// The terminal's reports of mouse clicks, in the extended (SGR) form:
// ESC [ < button ; column ; row M for a press, m for a release; and of
// where its cursor is, when asked: ESC [ row ; column R.
#pragma once

#include <cstddef>

// A report: the button code (0 the left button, 1 the middle, 2 the
// right, 64 and 65 the wheel; 4, 8 and 16 added for Shift, Meta and Ctrl),
// the column and row from 1 (at most CLIC_MAX), and whether it is a press.
// For the cursor's place (`pozitie`), only its column and row.
struct Clic {
  int buton;
  int coloana;
  int rand;
  bool apasat;
  bool pozitie;
  bool culoare; // the terminal's answer about one of its colours (clic_culoare)
};

// While the terminal is asked about its colours, its answers (ESC ] text,
// then BEL or ESC \\) are taken out of what it sends as reports, `culoare`
// set; at other times ESC ] is typed text. At most CLIC_CULOARE_MAX bytes
// of text: a longer one is dropped whole.
constexpr std::size_t CLIC_CULOARE_MAX = 64;
void clic_culori_asteptate(bool da);

// The text of the last answer about a colour ("11;rgb:ffff/ffff/ffff").
const char *clic_culoare();

// Coordinates are counted up to this; a larger one counts as this.
constexpr int CLIC_MAX = 100000;

// The most digits of a number in the cursor's place; the most bytes held
// back (an ESC and a '[', then a place's numbers and the ';' between);
// and the most one typed byte becomes: those, then the byte itself.
constexpr std::size_t CLIC_CIFRE_POZITIE = 5;
constexpr std::size_t CLIC_TINUT_MAX = 2 + 2 * CLIC_CIFRE_POZITIE + 1;
constexpr std::size_t CLIC_OCTETI_MAX = CLIC_TINUT_MAX + 1;

// Takes the next byte typed at the terminal. What is typed text goes to
// out (at most CLIC_OCTETI_MAX bytes: those held back to see whether a
// report follows, then the byte itself) and its count is returned. A
// report's bytes are kept back; when it is complete, `gata` is set and c
// holds it. A control sequence begun as a click report that is none
// (numbers missing or too many, other bytes in it) is dropped whole; a
// byte that no control sequence holds (a line end, a control character)
// drops the report begun and is typed text. A sequence of numbers that
// turns out to be no place (ESC [ 4 2 m) is typed text, whole.
std::size_t clic_octet(unsigned char b, char *out, Clic &c, bool &gata);

// Whether bytes are held back: an ESC, an ESC [, or a report begun (an
// answer about a colour too).
bool clic_inceput();

// Nothing more came after what is held back (for a while, or at the end of
// input): an ESC, an ESC [ or a place begun is typed text after all and
// goes to out (at most CLIC_TINUT_MAX bytes; their count is returned), a
// click report begun is dropped.
std::size_t clic_eliberare(char *out);

// Whether the report is a press of the left button alone.
bool clic_stanga(const Clic &c);

// The cell of the board (1 to 9, in reading order) that report c plays,
// the board's first line being screen row `sus` (from 0): a press of the
// left button alone on one of the cell's rows and columns; 0 for any other
// report, or one between or outside the cells.
int clic_casuta(const Clic &c, int sus);

// A press on a cell, and when it came (milliseconds on the console's
// clock; -1: there was none).
struct Apasare {
  Clic c;
  long long ms;
};

// The double-click time: a second press within it is the same gesture.
constexpr long long CLIC_DUBLU_MS = 400;

// Whether press `acum` goes with press `inainte` as one gesture, which
// plays once: it came less than CLIC_DUBLU_MS after it, at the same place
// or the next cell of the screen.
bool clic_dublu(const Apasare &inainte, const Apasare &acum);
