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
// instead: the whole window as it is cleared, each row as it scrolls in
// at the bottom, and whatever is erased.
//
// Everything the game writes is also kept in the record of the window, so
// the window can be painted again from it. The bytes wait in one buffer
// and go out when it fills or is flushed; while the terminal takes
// nothing (nobody reads it, or its output is held), the program waits in
// its loop, where a stop, a continue and a resize are let in; from a stop
// until the window is painted again, what is pending is dropped: the
// window is painted again, from its record, when the program is back in
// front.
//
// Where standard output is no terminal (a pipe, a file, a terminal that
// shows escape sequences as text), the game's output stream gets a plain
// buffer instead, which knows nothing of colours or of the window: the
// plain texts, written out when input is needed or the program ends.
#include <cstring>
#include <iostream>
#include <new>

#include <sys/ioctl.h>
#include <unistd.h>

#include "../console.h"
#include "terminal.h"

namespace {

/* Bytes the terminal's cursor follows, as they are. */
void urmarite(const char *s, std::size_t n) {
  cursor_octeti(s, n);
  adaugare_iesire(s, n);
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
      adaugare_iesire(s + inceput, i - inceput);
      urmarite(b == '\n' ? "\n" : "\r\n", b == '\n' ? 1 : 2);
      rand_pictat();
      inceput = b == '\n' ? i + 1 : i;
      if (b == '\n') {
        continue;
      }
    }
    cursor_octeti(s + i, 1);
  }
  adaugare_iesire(s + inceput, n - inceput);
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
    const bool alt_fond = o.dorit >= 0 && (o.dorit & 0xF0) != (FEREASTRA & 0xF0);
    if ((alt_fond || terminal.pictura) && cursor_defilare(b)) {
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
    golire();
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
    blancuri(static_cast<long>(w.ws_row) * w.ws_col, adaugare_iesire);
    adaugare_iesire("\x1b[H", 3);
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

/* The typed line's erase: from the cursor to the screen's end. */
void stergere_jos() {
  stergere_la_capat(true);
}

/*
 * The buffer is the put area itself, so a piece of text costs one copy;
 * the bytes leave in one write when the game flushes, before it reads.
 */
struct Simplu : std::streambuf {
  char tampon[8192];

  Simplu() {
    setp(tampon, tampon + sizeof tampon);
  }

  /* Output that takes nothing now (a descriptor that never blocks): the loop waits for room. */
  bool scriere() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(tampon, tampon + sizeof tampon);
    std::size_t scris = 0;
    while (scris < n) {
      const long k = scriere_posibila(STDOUT_FILENO, tampon + scris, n - scris);
      if (k < 0) {
        return false;
      }
      scris += static_cast<std::size_t>(k);
      if (k == 0 && bucla(LOC_DE_SCRIS, -1) == FARA_IESIRE) {
        break;
      }
    }
    return true;
  }

  int_type overflow(int_type ch) override {
    if (!scriere()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }

  std::streamsize xsputn(const char *s, std::streamsize n) override {
    if (n <= epptr() - pptr()) { // nearly always: one copy
      std::memcpy(pptr(), s, static_cast<std::size_t>(n));
      pbump(static_cast<int>(n));
      return n;
    }
    std::streamsize scris = 0;
    while (scris < n) {
      if (pptr() == epptr() && !scriere()) {
        return scris;
      }
      std::streamsize bucata = epptr() - pptr();
      if (bucata > n - scris) {
        bucata = n - scris;
      }
      std::memcpy(pptr(), s + scris, static_cast<std::size_t>(bucata));
      pbump(static_cast<int>(bucata));
      scris += bucata;
    }
    return scris;
  }

  int sync() override {
    return scriere() ? 0 : -1;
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
  terminal.iesire.dorit = a;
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

namespace {

/*
 * What the terminal takes now, without waiting: true when none is left
 * to write. A failed write drops what is pending, and
 * all that follows; so does a stop, until the window is painted again.
 */
bool scriere_acum() {
  IesireTerminal &o = terminal.iesire;
  while (!o.esuat && iesire_de_scris() && o.scris < o.plin) {
    const long k = scriere_posibila(terminal_scriere(), o.tampon + o.scris, o.plin - o.scris);
    if (k == 0) {
      return false; // the terminal takes nothing now
    }
    if (k < 0) {
      o.esuat = true;
    } else {
      o.scris += static_cast<std::size_t>(k);
    }
  }
  o.plin = o.scris = 0;
  return true;
}

} // namespace

bool golire() {
  while (!scriere_acum()) {
    if (bucla(LOC_DE_SCRIS, -1) == FARA_IESIRE) {
      terminal.iesire.plin = terminal.iesire.scris = 0;
      break;
    }
  }
  return !terminal.iesire.esuat;
}

void culori_de_citire() {
  IesireTerminal &o = terminal.iesire;
  if (o.atribut_aratat != FEREASTRA) {
    schimbare(FEREASTRA);
  }
}

bool golire_pentru_citire() {
  culori_de_citire();
  return golire();
}

/* The text is already as it shows: control characters made harmless. */
void doar_pastrare(const char *s, std::size_t n) {
  jurnal_pastrare(FEREASTRA, s, n);
}

void doar_aratare(const char *s, std::size_t n) {
  IesireTerminal &o = terminal.iesire;
  if (o.atribut_aratat != FEREASTRA) {
    schimbare(FEREASTRA);
  }
  octeti(s, n);
}

void cerere_pozitie() {
  comanda("\x1b[6n");
}

/*
 * Paint or erase: where the terminal erases in the window's colours, its
 * own erase; else blanks to the row's end (or the screen's: the last one
 * leaves the cursor in the last cell, scrolling nothing), and the cursor
 * back where it was.
 */
void stergere_la_capat(bool ecran) {
  if (!terminal.pictura) {
    doar_aratare(ecran ? "\x1b[J" : "\x1b[K", 3);
    return;
  }
  Loc acum{};
  int rand_ecran = 0;
  int coloane = 0;
  cursor_loc(acum, rand_ecran, coloane);
  const int sub = ecran ? terminal.cursor.randuri - 1 - rand_ecran : 0;
  const int coloana = acum.margine ? coloane - 1 : acum.coloana;
  blancuri(static_cast<long>(sub + 1) * coloane - coloana, doar_aratare);
  char buf[32];
  std::size_t k = 0;
  k += sub > 0 ? miscare(buf + k, sub, 'A') : 0;
  buf[k++] = '\r';
  k += coloana > 0 ? miscare(buf + k, coloana, 'C') : 0;
  doar_aratare(buf, k);
}

const Afisaj ecou_fereastra = {doar_aratare, doar_pastrare, cursor_loc, stergere_jos,
                               cursor_lat_ramane};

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

void ecou_scris(const char *s, std::size_t n) {
  doar_aratare(s, n);
  doar_pastrare(s, n);
}

void ecou_scris(const char *s) {
  ecou_scris(s, std::strlen(s));
}

/* In the terminal's own storage and never destroyed: the stream flushes through it at the very end.
 */
void instalare_iesire_simpla() {
  static_assert(sizeof(Simplu) <= sizeof terminal.iesire.simplu, "room for the buffer");
  std::cout.rdbuf(new (terminal.iesire.simplu) Simplu);
}

// ---- Control sequences with numbers in them ----------------------------------

namespace {

// The console numbers colours blue 1, green 2, red 4; the terminal numbers
// them red 1, green 2, blue 4: the outer bits change places.
int ansi(int culoare) {
  return ((culoare & 1) << 2) | (culoare & 2) | ((culoare & 4) >> 2);
}

} // namespace

/*
 * sgr: ESC [ fg ; bg m, with the foreground 30-37 (90-97 when intense) and
 * the background 40-47 (100-107 when intense), or 49 for light grey when
 * that is the default; a half that stays as it was is left out. Nothing is
 * written when nothing changes.
 */
std::size_t sgr(int de_la, unsigned char a, char *out, bool gri_implicit) {
  const bool fg_nou = de_la < 0 || (de_la & 0x0F) != (a & 0x0F);
  const bool bg_nou = de_la < 0 || (de_la & 0xF0) != (a & 0xF0);
  if (!fg_nou && !bg_nou) {
    return 0;
  }
  std::size_t len = 0;
  out[len++] = '\x1b';
  out[len++] = '[';
  if (fg_nou) {
    len += cifre(((a & 0x08) != 0 ? 90 : 30) + ansi(a & 0x07), out + len);
  }
  if (fg_nou && bg_nou) {
    out[len++] = ';';
  }
  if (bg_nou) {
    len += cifre(gri_implicit && (a & 0xF0) == 0x70
                     ? 49
                     : ((a & 0x80) != 0 ? 100 : 40) + ansi((a >> 4) & 0x07),
                 out + len);
  }
  out[len++] = 'm';
  return len;
}

std::size_t cifre(long long n, char *out) {
  char inversat[24];
  std::size_t c = 0;
  do {
    inversat[c++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  std::size_t k = 0;
  while (c > 0) {
    out[k++] = inversat[--c];
  }
  return k;
}

std::size_t miscare(char *out, long long n, char litera) {
  std::size_t k = 0;
  out[k++] = '\x1b';
  out[k++] = '[';
  k += cifre(n, out + k);
  out[k++] = litera;
  return k;
}

void adaugare_iesire(const char *s, std::size_t n) {
  IesireTerminal &o = terminal.iesire;
  while (n > 0) {
    if (o.plin == sizeof o.tampon) {
      golire();
    }
    const std::size_t bucata = sizeof o.tampon - o.plin < n ? sizeof o.tampon - o.plin : n;
    std::memcpy(o.tampon + o.plin, s, bucata);
    o.plin += bucata;
    s += bucata;
    n -= bucata;
  }
}
