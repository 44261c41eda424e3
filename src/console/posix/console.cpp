// The console on a terminal: attributes become colour sequences written in
// the same stream as the text, the game runs on the terminal's alternate
// screen in its window colours, and the terminal is given back at every
// end, signals and stops included. When standard output is not a terminal,
// or a terminal that understands no escape sequences, only the plain texts
// are written. Nothing runs before main: the terminal is set up at the
// console's first call.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <type_traits>

#include <unistd.h>

#include "../../limba/limba.h"
#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "../console.h"
#include "../linie_distanta.h"
#include "../mesaj_repetat.h"
#include "terminal.h"

// No constructor to run: the terminal is zeros before any code runs, and
// the handle the game names is its address, fixed before main without
// code.
static_assert(std::is_trivially_default_constructible<Terminal>::value,
              "the terminal is made of zeros, with no code");
Terminal terminal;
ManerConsola color = &terminal;

namespace {

/*
 * The first values: colours shown, erased in the current colours, no
 * descriptor opened yet, no press before, a screen of 24 rows of 80
 * columns, no colour set or kept yet.
 */
void terminal_pornire() {
  terminal.culori = true;
  terminal.bce = true;
  terminal.fd.scriere = -1;
  terminal.fd.citire = -2;
  terminal.taste.ultima_apasare = Apasare{{0, 0, 0, false, false, false}, -1};
  terminal.cursor.randuri = 24;
  terminal.cursor.coloane = 80;
  terminal.cursor.tabla = -1;
  terminal.iesire.dorit = -1;
  terminal.iesire.atribut_aratat = -1;
  terminal.jurnal.atribut = -1;
  terminal.culori_gasite.intrebat_la = -1;
}

/* Typed text shown in the window, and kept in its record. */
void ecou_aratat(const char *s, std::size_t n) {
  ecou_scris(s, n);
}

/* Plain text on standard output. */
void scriere_simpla(const char *s, std::size_t n) {
  std::cout.write(s, static_cast<std::streamsize>(n));
}

/*
 * The terminal set up, once: its first values, then the conventions read
 * from the environment. TERM
 * unset, empty or "dumb" names a terminal that shows escape sequences as
 * text; NO_COLOR set and not empty asks for no colours; the terminal's
 * description tells whether it erases in the current colours. On a
 * terminal the game's streams go through the console's own filters;
 * otherwise standard output gets a plain buffer of its own, so text
 * leaves only when input is needed or the program ends. A standard
 * descriptor the program was started without is held first, so nothing
 * the game opens takes its place.
 */
void pornire_terminal() {
  terminal.pornit = true;
  terminal_pornire();
  standard_pastrate();
  std::ios::sync_with_stdio(false);
  const char *term = std::getenv("TERM");
  const char *fara_culori = std::getenv("NO_COLOR");
  terminal.secvente = isatty(STDOUT_FILENO) != 0 && term != nullptr && *term != '\0' &&
                      std::strcmp(term, "dumb") != 0;
  terminal.culori = fara_culori == nullptr || *fara_culori == '\0';
  if (terminal.secvente) {
    terminal.bce = terminfo_bce(term);
    instalare_filtru();
  } else {
    instalare_iesire_simpla();
  }
}

/* The terminal, set up at the console's first call. */
Terminal &consola() {
  if (__builtin_expect(!terminal.pornit, 0)) {
    pornire_terminal();
  }
  return terminal;
}

} // namespace

void PORNIRE_CONSOLA() {
  consola();
}

/*
 * ATRIBUT: the colours change just before the next text that needs them.
 * Asked for every piece of the board, it only looks whether the console
 * writes to a terminal: the game sets no attribute before the console is
 * set up (PORNIRE_CONSOLA comes first in every run), and none shows before
 * the window opens.
 */
void ATRIBUT(ManerConsola /*h*/, unsigned char a) {
  if (terminal.secvente) {
    atribut_dorit(a);
  }
}

/*
 * CULORI_FEREASTRA: the window opens. Started in the background, the game
 * first waits for fg without touching the terminal; a job that nothing
 * can bring to the front ends (status 1) with one line on standard error.
 * Then the handlers are set, the terminal stops echoing and editing (the
 * console does both for the line it reads), the alternate screen is
 * painted in the window colours, with clicks reported there, and the
 * terminal is asked for its own colours. The terminal's own screen is
 * left as it was.
 */
void CULORI_FEREASTRA() {
  if (!consola().secvente) {
    prindere_fatale();
    return;
  }
  if (!asteptare_prim_plan()) {
    // In the background for good: the game could never read a key.
    std::cerr << _("xsio: jocul ruleaza in fundal si nu poate fi adus in fata\n") << std::flush;
    std::exit(1);
  }
  prindere_semnale();
  pastrare_moduri();
  terminal.cu_clicuri = moduri_pastrate();
  terminal.semnale.activ = 1;
  moduri_joc();
  fereastra_noua(true);
  culori_intrebare();
}

/* STERGERE: the window is blank again in its colours, the cursor home. */
void STERGERE() {
  if (consola().secvente) {
    fereastra_noua(false);
  }
}

/*
 * The terminal still reads as the user left it, a line at a time with its
 * own echo and editing: the line is read a byte at a time, nothing after it.
 */
bool LINIE_TERMINAL(const char *intrebare, char *text, std::size_t max) {
  consola();
  if (isatty(STDIN_FILENO) == 0 || max == 0) {
    return false;
  }
  std::cerr << intrebare << std::flush;
  std::size_t n = 0;
  for (;;) {
    char c = 0;
    const ssize_t k = read(STDIN_FILENO, &c, 1);
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k <= 0) {
      text[0] = '\0';
      return false;
    }
    if (c == '\n') {
      text[n] = '\0';
      return true;
    }
    if (n + 1 < max) {
      text[n++] = c;
    }
  }
}

/*
 * RESTAURARE: pending text is written out, then the terminal given back,
 * for good: a stop taken after this does not paint the window again, and
 * one that came while the game was busy is taken here.
 */
void RESTAURARE() {
  if (consola().secvente) {
    golire();
    terminal.predat = true;
    predare_terminal(repetare_mesaj); // said while the terminal still echoes nothing
    preluare_semnale();               // a Ctrl-Z that came meanwhile still stops the program
  } else {
    std::cout.flush();
  }
}

void SFARSIT(int status) {
  RESTAURARE();
  RETEA_PLECARE();
  std::exit(status);
}

/*
 * ARATARE_MUTARE_CALCULATOR: on a terminal, what is written shows first,
 * then a short pause (a stop is taken there too), and the entry is shown
 * as the terminal echoes typed text. Otherwise it is written at once.
 */
void ARATARE_MUTARE_CALCULATOR(const char *text) {
  if (consola().secvente) {
    golire_pentru_citire();
    bucla(DOAR_TIMP, ceas_ms() + PAUZA_CALCULATOR_MS);
  }
  ARATARE_INTRARE(text, std::strlen(text));
}

/*
 * ARATARE_INTRARE: a line from the other computer, in its one look, then
 * the line end: on a terminal in the window colours, kept in its record;
 * else as plain text on standard output.
 */
void ARATARE_INTRARE(const char *text, std::size_t n) {
  if (!consola().secvente) {
    linie_distanta(text, n, scriere_simpla);
    std::cout << '\n';
    return;
  }
  anunt_sters();
  linie_distanta(text, n, ecou_aratat);
  ecou_aratat("\n", 1);
}

/*
 * ARATARE_INTRARE_DIN_RAND: on a terminal, what was typed ahead shows
 * after its prompt as the line editor shows a typed line, then the line
 * end; else nothing.
 */
void ARATARE_INTRARE_DIN_RAND(const char *text, std::size_t n) {
  if (consola().secvente) {
    anunt_sters();
    text_sigur(text, n, ecou_aratat);
    ecou_aratat("\n", 1);
  }
}

/* INFORMARE: in the window, in its colours, kept in its record; else nothing. */
void INFORMARE(const char *text) {
  consola();
  if (terminal.semnale.activ != 0) {
    ecou_scris(text);
    ecou_scris("\n");
  }
}

/* TABLA_NOUA: the board's place is kept where the window is followed. */
void TABLA_NOUA() {
  if (consola().secvente) {
    tabla_noua();
  }
}

/* CLIC_LA_MUTARE: the reader of the terminal's keys is told. */
void CLIC_LA_MUTARE(bool cu_clic) {
  consola().intrare.cu_clic = cu_clic;
}

/* MESAJ: in the window while it is open, else on standard error. */
void MESAJ(const char *text) {
  consola();
  mesaj(text);
}

/*
 * CITITOR_TASTATURA: input is read through the console's reader, which
 * waits on the keyboard and the connection together, takes stops
 * meanwhile, and tells a read error apart from the end of input.
 */
std::streambuf *CITITOR_TASTATURA(bool /*cu_retea*/) {
  consola();
  return cititor();
}

bool ASTEPTARE_RETEA(int jucator) {
  consola();
  return bucla(DIN_RETEA, -1, jucator) != FARA_IESIRE;
}

bool ASTEPTARE_TRIMITERE() {
  consola();
  return bucla(SPRE_RETEA, -1) != FARA_IESIRE;
}
