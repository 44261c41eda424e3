// What the player types, on its way to the game, when the game is on a
// terminal: input is read only after the program's wait has seen it, and
// a stop, a continue and a resize are taken there. When standard input is
// the terminal, the line is edited here and taken whole: it shows when the
// game reads it, after the prompt that takes it, and what was typed ahead
// waits unshown until then.
#include <new>

#include "../../limba/limba.h"
#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "../console.h"
#include "bucla.h"
#include "iesire.h"
#include "intrare.h"
#include "linie.h"
#include "mesaj.h"
#include "moduri.h"
#include "tastatura.h"
#include "terminal.h"

namespace {

// How long what may begin a click report is held back: a terminal sends a
// report whole, so an ESC with nothing after it for this long was typed.
const int timp_raport_ms = 200;

/*
 * The input has ended: when it could not be read, that is said once (the
 * game then ends as at the end of input).
 */
bool intrare_incheiata() {
  if (tastatura_eroare() && !terminal.intrare.eroare_spusa) {
    terminal.intrare.eroare_spusa = true;
    mesaj(_("xsio: intrarea nu poate fi citita"));
  }
  return false;
}

/* Waits for more typed bytes, which the loop reads; false at the end. */
bool citire_bruta() {
  for (;;) {
    if (!tastatura_urmarita()) {
      return tastatura_are() || intrare_incheiata();
    }
    const bool tinut = tastatura_tinut();
    const Tura t = bucla(TASTE, tinut ? ceas_ms() + timp_raport_ms : -1);
    if (t == FARA_RETEA || primire_epuizata()) {
      return false; // the other side is gone: no key is waited for any more
    }
    if (t == TERMEN && tinut) {
      tastatura_eliberare();
    }
    if (tastatura_are()) {
      return true;
    }
    if (!tastatura_urmarita()) {
      return intrare_incheiata();
    }
  }
}

/*
 * Reads what comes next: when standard input is the terminal, a line
 * edited whole; else the bytes as they come. False at the end of input.
 */
bool umplere() {
  Intrare &in = terminal.intrare;
  if (!moduri_pastrate()) {
    if (!tastatura_are() && !citire_bruta()) {
      return false;
    }
    in.rest = in.rest_sfarsit = in.bucata;
    while (tastatura_are() && in.rest_sfarsit < in.bucata + sizeof in.bucata) {
      *in.rest_sfarsit++ = static_cast<char>(tastatura_urmator());
    }
    return true;
  }
  linie_noua(taste_editare_gasite());
  for (;;) {
    while (tastatura_are()) {
      const StareLinie t = linie_octet(tastatura_urmator(), ecou_fereastra);
      if (t == LINIE_FARA_INTRARE) {
        return false;
      }
      if (t == LINIE_GATA) {
        in.rest = const_cast<char *>(linie_text());
        in.rest_sfarsit = in.rest + linie_lungime();
        return true;
      }
    }
    if (!citire_bruta()) {
      linie_parasita();
      return false;
    }
  }
}

/*
 * The game's input stream reads through here. What is read is given one
 * entry at a time, with the blank after it, and a stop that came while the
 * game was busy is taken before each: a Ctrl-Z is not held up by a long
 * run of entries typed ahead.
 */
struct Cititor : std::streambuf {
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    preluare_semnale();
    if (terminal.intrare.rest == terminal.intrare.rest_sfarsit && !umplere()) {
      return traits_type::eof();
    }
    char *p = terminal.intrare.rest;
    while (p < terminal.intrare.rest_sfarsit && !alb(*p)) {
      p++;
    }
    if (p < terminal.intrare.rest_sfarsit) {
      p++;
    }
    setg(terminal.intrare.rest, terminal.intrare.rest, p);
    terminal.intrare.rest = p;
    return traits_type::to_int_type(*gptr());
  }
};

} // namespace

/* Made in the terminal's own storage and never destroyed, like the output's filter. */
std::streambuf *cititor() {
  static_assert(sizeof(Cititor) <= sizeof terminal.intrare.cititor, "room for the reader");
  return new (terminal.intrare.cititor) Cititor;
}

void cu_clic_la_mutare(bool clic) {
  Intrare &in = terminal.intrare;
  in.cu_clic = clic;
}
