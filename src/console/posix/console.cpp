// The console on a terminal: attributes become colour sequences written in
// the same stream as the text, the game runs on the terminal's alternate
// screen in its window colours, and the terminal is given back at every
// end, signals and stops included. When standard output is not a terminal,
// or a terminal that understands no escape sequences, only the plain texts
// are written.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "../../limba/limba.h"
#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "../console.h"
#include "anunt.h"
#include "bucla.h"
#include "caractere.h"
#include "culori.h"
#include "descriptor.h"
#include "fundal.h"
#include "iesire.h"
#include "intrare.h"
#include "mesaj.h"
#include "moduri.h"
#include "semnale.h"
#include "terminal.h"
#include "terminfo.h"

namespace {

/*
 * Before main: the terminal conventions are read from the environment.
 * TERM unset, empty or "dumb" names a terminal that shows escape sequences
 * as text; NO_COLOR set and not empty asks for no colours; the terminal's
 * description tells whether it erases in the current colours. On a terminal
 * the game's streams go through the console's own filters; otherwise
 * standard output gets a plain buffer of its own, so text leaves only when
 * input is needed or the program ends. The handle is non-null only on a
 * terminal. A standard descriptor the program was started without is
 * held first, so nothing the game opens takes its place.
 */
ManerConsola deschidere_consola() {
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
  return terminal.secvente ? &terminal : nullptr;
}

/* Typed text shown in the window, and kept in its record. */
void ecou_aratat(const char *s, std::size_t n) {
  aratare(s, n);
  ecou(s, n);
}

/* Plain text on standard output. */
void scriere_simpla(const char *s, std::size_t n) {
  std::cout.write(s, static_cast<std::streamsize>(n));
}

} // namespace

ManerConsola color = deschidere_consola();

/* ATRIBUT: the colours change just before the next text that needs them. */
void ATRIBUT(ManerConsola h, unsigned char a) {
  if (h != nullptr) {
    atribut_dorit(a);
  }
}

/*
 * CULORI_FEREASTRA: the game moves to the alternate screen, which is
 * painted in the window colours; the terminal's own screen is left as it
 * was. Started in the background, the game first waits for fg without
 * touching the terminal; a job that nothing can bring to the front ends
 * (status 1) with one line on standard error. The terminal then stops
 * echoing and editing: the console does both for the line it reads, and
 * then asks the terminal to report clicks.
 */
void CULORI_FEREASTRA() {
  if (!terminal.secvente) {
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
  if (terminal.secvente) {
    fereastra_noua(false);
  }
}

/*
 * The terminal still reads as the user left it, a line at a time with its
 * own echo and editing: the line is read a byte at a time, nothing after it.
 */
bool LINIE_TERMINAL(const char *intrebare, char *text, std::size_t max) {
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
  if (terminal.secvente) {
    golire();
    terminal.predat = true;
    predare_terminal(mesaj_repetat); // said while the terminal still echoes nothing
    preluare_semnale();              // a Ctrl-Z that came meanwhile still stops the program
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
  if (terminal.secvente) {
    golire_pentru_citire();
    bucla(DOAR_TIMP, ceas_ms() + PAUZA_CALCULATOR_MS);
  }
  ARATARE_INTRARE(text, std::strlen(text));
}

/*
 * ARATARE_INTRARE: each character as the line editor shows a typed one,
 * then the line end: on a terminal in the window colours, kept in its
 * record; else as plain text on standard output.
 */
void ARATARE_INTRARE(const char *text, std::size_t n) {
  if (!terminal.secvente) {
    text_sigur(text, n, scriere_simpla);
    std::cout << '\n';
    return;
  }
  anunt_sters();
  text_sigur(text, n, ecou_aratat);
  ecou_aratat("\n", 1);
}

/* ARATARE_INTRARE_DIN_RAND: on a terminal, as ARATARE_INTRARE; else nothing. */
void ARATARE_INTRARE_DIN_RAND(const char *text, std::size_t n) {
  if (terminal.secvente) {
    ARATARE_INTRARE(text, n);
  }
}

/* INFORMARE: in the window, in its colours, kept in its record; else nothing. */
void INFORMARE(const char *text) {
  if (terminal.semnale.activ != 0) {
    ecou_scris(text);
    ecou_scris("\n");
  }
}

/* TABLA_NOUA: the board's place is kept where the window is followed. */
void TABLA_NOUA() {
  if (terminal.secvente) {
    tabla_noua();
  }
}

/* CLIC_LA_MUTARE: the reader of the terminal's keys is told. */
void CLIC_LA_MUTARE(bool cu_clic) {
  cu_clic_la_mutare(cu_clic);
}

/* MESAJ: in the window while it is open, else on standard error. */
void MESAJ(const char *text) {
  mesaj(text);
}

/*
 * CITITOR_TASTATURA: input is read through the console's reader, which waits on
 * the keyboard and the connection together, takes stops meanwhile, and
 * tells a read error apart from the end of input.
 */
std::streambuf *CITITOR_TASTATURA(bool /*cu_retea*/) {
  return cititor();
}

bool ASTEPTARE_RETEA(int jucator) {
  return bucla(DIN_RETEA, -1, jucator) != FARA_IESIRE;
}

bool ASTEPTARE_TRIMITERE() {
  return bucla(SPRE_RETEA, -1) != FARA_IESIRE;
}
