// What the player types, on its way to the game, when the game is on a
// terminal: input is read only after the program's wait has seen it, and
// a stop, a continue and a resize are taken there. When standard input is
// the terminal, the line is edited here and taken whole: it shows when the
// game reads it, after the prompt that takes it, and what was typed ahead
// waits unshown until then.
#include <new>

#include "../../retea/retea.h"
#include "../console.h"
#include "asteptare.h"
#include "iesire.h"
#include "intrare.h"
#include "linie.h"
#include "mesaj.h"
#include "moduri.h"
#include "tastatura.h"

namespace {

// Whether the line read now is a move of this keyboard's player, which a
// click on a cell may enter.
bool cu_clic = false;

// How long what may begin a click report is held back: a terminal sends a
// report whole, so an ESC with nothing after it for this long was typed.
const int timp_raport_ms = 200;

/*
 * The input has ended: when it could not be read, that is said once (the
 * game then ends as at the end of input).
 */
bool intrare_incheiata() {
  static bool spus = false;
  if (tastatura_eroare() && !spus) {
    spus = true;
    mesaj("xsio: intrarea nu poate fi citita");
  }
  return false;
}

/* Waits for more typed bytes and reads them; false at the end. */
bool citire_bruta() {
  for (;;) {
    if (!tastatura_urmarita()) {
      return tastatura_are() || intrare_incheiata();
    }
    if (tastatura_tinut() && !asteptare_tasta_cel_mult(timp_raport_ms)) {
      tastatura_eliberare();
      if (tastatura_are()) {
        return true;
      }
    } else {
      asteptare_tasta();
    }
    if (primire_epuizata()) {
      return false; // the other side is gone: no key is waited for any more
    }
    const bool citit = tastatura_preluare(cu_clic && linie_lungime() == 0);
    if (tastatura_are()) {
      return true;
    }
    if (!citit) {
      return intrare_incheiata();
    }
  }
}

// What is read and not yet given to the game: a line, or the bytes as
// they came.
char bucata[4096];
char *rest = nullptr;
char *rest_sfarsit = nullptr;

/*
 * Reads what comes next: when standard input is the terminal, a line
 * edited whole; else the bytes as they come. False at the end of input.
 */
bool umplere() {
  if (!moduri_pastrate()) {
    if (!tastatura_are() && !citire_bruta()) {
      return false;
    }
    rest = rest_sfarsit = bucata;
    while (tastatura_are() && rest_sfarsit < bucata + sizeof bucata) {
      *rest_sfarsit++ = static_cast<char>(tastatura_urmator());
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
        rest = const_cast<char *>(linie_text());
        rest_sfarsit = rest + linie_lungime();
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
    if (rest == rest_sfarsit && !umplere()) {
      return traits_type::eof();
    }
    char *p = rest;
    while (p < rest_sfarsit && !alb(*p)) {
      p++;
    }
    if (p < rest_sfarsit) {
      p++;
    }
    setg(rest, rest, p);
    rest = p;
    return traits_type::to_int_type(*gptr());
  }
};

} // namespace

/* In static storage and never destroyed, like the output's filter. */
std::streambuf *cititor() {
  alignas(Cititor) static unsigned char loc[sizeof(Cititor)];
  return new (loc) Cititor;
}

void cu_clic_la_mutare(bool clic) {
  cu_clic = clic;
}
