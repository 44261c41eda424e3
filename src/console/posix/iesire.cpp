// What the game writes, on its way to the terminal.
//
// The game sets attributes and writes text; this filter turns attributes
// into colour sequences just before the text they colour, and keeps the
// window's own colours wherever no text is: a line end is sent in the
// window's background, since a line that scrolls into the window is
// erased in the background current at that moment, and the terminal
// waits for input in the window colours, since it echoes what the player
// types, Enter included, in the colours current then.
//
// A terminal that erases in its own colours, not in the current ones (no
// background-colour erase), gets the window's colours painted with blanks
// instead: the whole window as it is cleared, and each row as it scrolls
// in at the bottom.
//
// Everything the game writes is also kept in the record of the window, so
// the window can be painted again from it.
#include <cstring>
#include <iostream>
#include <new>

#include <sys/ioctl.h>
#include <unistd.h>

#include "../console.h"
#include "caractere.h"
#include "cursor.h"
#include "descriptor.h"
#include "iesire.h"
#include "jurnal.h"
#include "sgr.h"
#include "terminal.h"
#include "trimitere.h"

namespace {

/* Bytes the terminal's cursor follows, as they are. */
void urmarite(const char *s, std::size_t n) {
  cursor_octeti(s, n);
  trimitere(s, n);
}

/*
 * A row that just scrolled in, the cursor at its start, is painted with
 * blanks in the colours shown, and the cursor goes back to its start.
 */
void rand_pictat() {
  blancuri(cursor_ramas(), urmarite);
  urmarite("\r", 1);
}

/*
 * Bytes the terminal's cursor follows: text and control sequences. Where
 * the window is painted with blanks, a row that is to scroll in at the
 * bottom comes by a line end, and is painted.
 */
void octeti(const char *s, std::size_t n) {
  if (!terminal.pictura) {
    urmarite(s, n);
    return;
  }
  // The cursor is followed byte by byte; the bytes go out in runs.
  std::size_t inceput = 0;
  for (std::size_t i = 0; i < n; i++) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (cursor_defilare(b)) {
      trimitere(s + inceput, i - inceput);
      urmarite(b == '\n' ? "\n" : "\r\n", b == '\n' ? 1 : 2);
      rand_pictat();
      inceput = b == '\n' ? i + 1 : i;
      if (b == '\n') {
        continue;
      }
    }
    cursor_octeti(s + i, 1);
  }
  trimitere(s + inceput, n - inceput);
}

void comanda(const char *s) {
  octeti(s, std::strlen(s));
}

/* The terminal shows attribute a from now on. */
void schimbare(unsigned char a) {
  IesireTerminal &o = terminal.iesire;
  if (!terminal.culori || terminal.semnale.activ == 0) {
    return; // no colours, or no window: nothing but the text itself
  }
  char buf[16];
  // Where the terminal's default background is the window's grey, the
  // window's cells are painted in it: they and the edges beyond the last
  // cell are one colour, whatever grey the terminal draws for colour 7.
  octeti(buf, sgr(o.atribut_aratat, a, buf, terminal.culori_gasite.fond_gri));
  o.atribut_aratat = a;
}

/*
 * One character in the attribute wanted. A line end needs only the
 * window's background: the line it may scroll in takes that colour.
 */
void caracter_iesire(char ch) {
  IesireTerminal &o = terminal.iesire;
  if (ch == '\n') {
    if (o.atribut_aratat < 0 || (o.atribut_aratat & 0xF0) != (FEREASTRA & 0xF0)) {
      schimbare(static_cast<unsigned char>(
          o.atribut_aratat < 0 ? FEREASTRA : (o.atribut_aratat & 0x0F) | (FEREASTRA & 0xF0)));
    }
  } else {
    const auto b = static_cast<unsigned char>(ch);
    const bool inceput = inceput_de_caracter(b);
    const bool alt_fond = o.dorit >= 0 && (o.dorit & 0xF0) != (FEREASTRA & 0xF0);
    if (inceput && (alt_fond || terminal.pictura) && cursor_defilare(b)) {
      // Text runs past the last row's end: the row it goes on scrolls in
      // here, in the window's background, not in the text's, which the
      // terminal would erase the new row in (or in its own colours).
      caracter_iesire('\r');
      caracter_iesire('\n');
    }
    if (o.dorit >= 0 && o.dorit != o.atribut_aratat) {
      schimbare(static_cast<unsigned char>(o.dorit));
    }
  }
  if (o.plin == sizeof o.tampon) {
    trimitere_scriere();
  }
  const bool defilare = terminal.pictura && ch == '\n' && cursor_defilare('\n');
  cursor_octeti(&ch, 1);
  o.tampon[o.plin++] = ch;
  if (defilare) {
    rand_pictat();
  }
}

/* Shows the record again, through the filter as when it was first written. */
void redare_jurnal() {
  IesireTerminal &o = terminal.iesire;
  const char *j = jurnal_text();
  const std::size_t n = jurnal_lungime();
  const int inainte = o.dorit;
  for (std::size_t i = 0; i < n; i++) {
    if (j[i] == JURNAL_ATRIBUT && i + 1 < n) {
      o.dorit = static_cast<unsigned char>(j[++i]);
    } else if (j[i] == JURNAL_TABLA) {
      cursor_tabla();
    } else {
      caracter_iesire(j[i]);
    }
  }
  o.dorit = inainte;
}

/* Text the game writes: kept in the record, and shown in the attribute wanted. */
void scris_de_joc(const char *s, std::size_t n) {
  jurnal_pastrare(terminal.iesire.dorit, s, n);
  for (std::size_t i = 0; i < n; i++) {
    caracter_iesire(s[i]);
  }
}

/*
 * The window blank in its colours, on the alternate screen entered anew
 * when asked, with the terminal's click reports turned on there. The
 * cursor is followed from home, on the terminal's size now.
 */
void pictare(bool ecran_nou) {
  IesireTerminal &o = terminal.iesire;
  if (ecran_nou) {
    comanda("\x1b[?1049h");
    if (terminal.cu_clicuri) {
      comanda("\x1b[?1000h\x1b[?1006h");
      terminal.semnale.clicuri_pornite = 1;
    }
    o.atribut_aratat = -1;
  }
  schimbare(FEREASTRA);
  comanda("\x1b[2J\x1b[H");
  struct winsize w {};
  if (ioctl(terminal_scriere(), TIOCGWINSZ, &w) != 0) {
    w.ws_row = 0;
    w.ws_col = 0;
  }
  // Blanks in the window's colours over every cell, where the terminal
  // cleared in its own, when its size is known: the last one leaves the
  // cursor in the last cell, scrolling nothing.
  terminal.pictura = !terminal.bce && terminal.culori && w.ws_row > 0 && w.ws_col > 0;
  if (terminal.pictura) {
    blancuri(static_cast<long>(w.ws_row) * w.ws_col, trimitere);
    trimitere("\x1b[H", 3);
  }
  cursor_nou(w.ws_row, w.ws_col);
}

// ---- The stream ------------------------------------------------------------------

/* The game's output stream writes through here, one piece at a time. */
struct Filtru : std::streambuf {
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
      return traits_type::not_eof(ch);
    }
    const char c = traits_type::to_char_type(ch);
    scris_de_joc(&c, 1);
    return terminal.iesire.esuat ? traits_type::eof() : ch;
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    scris_de_joc(s, static_cast<std::size_t>(n));
    return terminal.iesire.esuat ? 0 : n;
  }
  int sync() override {
    return golire_pentru_citire() ? 0 : -1;
  }
};

} // namespace

/*
 * The filter is made in the terminal's own storage and never destroyed: the standard
 * streams flush through it until the very end of the program, after every
 * static object is gone.
 */
void instalare_filtru() {
  static_assert(sizeof(Filtru) <= sizeof terminal.iesire.filtru, "room for the filter");
  std::cout.rdbuf(new (terminal.iesire.filtru) Filtru);
}

void atribut_dorit(unsigned char a) {
  IesireTerminal &o = terminal.iesire;
  o.dorit = a;
}

void fereastra_noua(bool ecran_nou) {
  pictare(ecran_nou);
  jurnal_nou();
}

/* What was pending is in the record: it is shown again with the rest. */
void repictare(bool ecran_nou) {
  IesireTerminal &o = terminal.iesire;
  o.plin = 0;
  pictare(ecran_nou);
  redare_jurnal();
}

void fond_schimbat() {
  IesireTerminal &o = terminal.iesire;
  o.atribut_aratat = -1;
}

bool golire() {
  return trimitere_scriere();
}

bool golire_pentru_citire() {
  IesireTerminal &o = terminal.iesire;
  if (o.atribut_aratat != FEREASTRA) {
    schimbare(FEREASTRA);
  }
  return trimitere_scriere();
}

/* The text is already as it shows: control characters made harmless. */
void ecou(const char *s, std::size_t n) {
  jurnal_pastrare(FEREASTRA, s, n);
}

void aratare(const char *s, std::size_t n) {
  IesireTerminal &o = terminal.iesire;
  if (o.atribut_aratat != FEREASTRA) {
    schimbare(FEREASTRA);
  }
  octeti(s, n);
}

void secventa_ascunsa(const char *s, std::size_t n) {
  trimitere(s, n);
}

void cerere_pozitie() {
  comanda("\x1b[6n");
}

const Afisaj ecou_fereastra = {aratare, ecou, cursor_loc};

void tabla_noua() {
  const char marca = JURNAL_TABLA;
  jurnal_pastrare(-1, &marca, 1);
  cursor_tabla();
}

/* Each run of text in its own attribute; a board's mark is no text. */
void rand_redat(const RandDeschis &r) {
  IesireTerminal &o = terminal.iesire;
  const int inainte = o.dorit;
  o.dorit = r.atribut;
  for (std::size_t i = 0; i < r.n; i++) {
    if (r.text[i] == JURNAL_ATRIBUT && i + 1 < r.n) {
      o.dorit = static_cast<unsigned char>(r.text[++i]);
    } else if (r.text[i] != JURNAL_TABLA) {
      scris_de_joc(r.text + i, 1);
    }
  }
  o.dorit = inainte;
}

void ecou_scris(const char *s) {
  const std::size_t n = std::strlen(s);
  aratare(s, n);
  ecou(s, n);
}
