// Whose keyboard the game reads: this computer's, or the other player's
// over the connection. Every line the player here types is sent to the
// other side as the game reads it; every line from the other side is shown
// after the prompt that reads it, as a typed entry shows.
#include <cstdio>
#include <iostream>

#include "../console/console.h"
#include "../limba/limba.h"
#include "../retea/retea.h"
#include "ecrane.h"
#include "game.h"

namespace {

/*
 * The player here: a line at a time, at most the longest line the
 * connection carries, each sent to the other side before the game reads
 * it. The game here reads exactly what is sent: a longer line is cut
 * where the sent one is, and a line end ends every line, on both sides
 * alike. The end of input ends what is sent.
 */
struct Local : std::streambuf {
  char linie[LINIE_RETEA_MAX + 1];
  int_type underflow() override;
};

/*
 * The player at the other computer: a line at a time, shown (made safe by
 * the console, as typed text is) when the game first reads from it. A line longer than the protocol
 * allows ends the program (status 3).
 */
struct Distanta : std::streambuf {
  char linie[LINIE_RETEA_MAX + 1];
  int_type underflow() override;
};

// Whose keyboard is read: the player at the other computer (1 or 2), 0
// for none; the keyboard here as the console reads it; and the two
// sides' streams.
struct Jucatori {
  int la_distanta = 0;
  std::streambuf *tastatura = nullptr;
  bool trimis_sfarsit = false; // this player's input has ended
  Local local;
  Distanta distanta;
};
Jucatori jucatori;

/*
 * Sends a line whole, waiting where the game waits whenever the connection
 * takes nothing more for now. False once it cannot be sent.
 */
bool trimitere(const char *s, std::size_t n) {
  while (n > 0) {
    const long k = RETEA_TRIMITERE(s, n);
    if (k < 0) {
      return false;
    }
    if (k == 0 && !ASTEPTARE_TRIMITERE()) {
      return false;
    }
    s += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

/*
 * This player's input ends, once: what was typed reaches the other side
 * first, through a break if there is one.
 */
void sfarsit_trimitere() {
  if (!jucatori.trimis_sfarsit) {
    jucatori.trimis_sfarsit = true;
    RETEA_SFARSIT_TRIMITERE();
    while (RETEA_TRIMITERE_IN_CURS() && ASTEPTARE_TRIMITERE()) {
    }
  }
}

/* The player here: a line at a time, sent before the game reads it. */
Local::int_type Local::underflow() {
  std::size_t n = 0;
  int_type ch = jucatori.tastatura->sgetc();
  while (n < LINIE_RETEA_MAX && !traits_type::eq_int_type(ch, traits_type::eof())) {
    linie[n++] = traits_type::to_char_type(ch);
    jucatori.tastatura->sbumpc();
    if (linie[n - 1] == '\n') {
      break;
    }
    ch = jucatori.tastatura->sgetc();
  }
  if (n == 0 && primire_epuizata()) {
    // The other side is gone while this player is to play: nothing more
    // can be played, and the game ends now, not after this move.
    SFARSIT(1);
  }
  if (n == 0) {
    sfarsit_trimitere();
    return traits_type::eof();
  }
  if (linie[n - 1] != '\n') {
    linie[n++] = '\n';
  }
  trimitere(linie, n);
  setg(linie, linie, linie + n);
  return traits_type::to_int_type(linie[0]);
}

/* The player at the other computer: a line at a time, shown as it is read. */
Distanta::int_type Distanta::underflow() {
  for (;;) {
    const long n = linie_primita(linie);
    if (n >= 0) {
      ARATARE_INTRARE(linie, static_cast<std::size_t>(n));
      linie[n] = '\n';
      setg(linie, linie, linie + n + 1);
      return traits_type::to_int_type(linie[0]);
    }
    if (n == -2) {
      return traits_type::eof();
    }
    if (n == -3) {
      MESAJ(_("xsio: eroare de protocol: o linie prea lunga de la celalalt jucator"));
      SFARSIT(3);
    }
    if (!ASTEPTARE_RETEA(jucatori.la_distanta)) {
      return traits_type::eof(); // nothing can be shown any more
    }
  }
}

} // namespace

/*
 * The game reads standard input: its stream reads from the keyboard as the
 * console gives it, or from a player's side of the connection, switched by
 * JUCATORUL before every entry.
 */
void JUCATORI(int n) {
  jucatori.la_distanta = n;
  std::streambuf *t = CITITOR_TASTATURA(n != 0);
  if (t != nullptr) {
    std::cin.rdbuf(t);
  }
  jucatori.tastatura = std::cin.rdbuf();
}

bool JUCATORUL(int n) {
  if (jucatori.la_distanta != 0) {
    std::cin.rdbuf(n == jucatori.la_distanta ? static_cast<std::streambuf *>(&jucatori.distanta)
                                             : &jucatori.local);
  }
  return n != jucatori.la_distanta;
}

/*
 * CINE_JOACA: "JUCATOR 1: tu, JUCATOR 2: calculatorul (mediu)" and the
 * like; nothing is made at one keyboard, where nothing is said.
 */
void CINE_JOACA() {
  if (calculator == 0 && jucatori.la_distanta == 0) {
    return;
  }
  static const char *const niveluri[] = {N_("usor"), N_("mediu"), N_("greu")};
  char cine[2][40];
  for (int j = 1; j <= 2; j++) {
    if (j == calculator) {
      std::snprintf(cine[j - 1], sizeof cine[j - 1], _("calculatorul (%s)"),
                    _(niveluri[nivel >= 0 && nivel <= 2 ? nivel : 1]));
    } else if (j == jucatori.la_distanta) {
      std::snprintf(cine[j - 1], sizeof cine[j - 1], "%s", _("la celalalt calculator"));
    } else {
      std::snprintf(cine[j - 1], sizeof cine[j - 1], "%s", _("tu"));
    }
  }
  char text[2 * sizeof cine[0] + 32];
  std::snprintf(text, sizeof text, _("JUCATOR 1: %s, JUCATOR 2: %s"), cine[0], cine[1]);
  INFORMARE(text);
}

/*
 * CINE_A_CASTIGAT: against the computer, the outcome in the words of the
 * person here, the player numbers with it: the who-plays line may have
 * scrolled away by the end of the game.
 */
void CINE_A_CASTIGAT() {
  if (calculator == 0) {
    return;
  }
  char text[48];
  if (VERIFICARE() == 0) {
    std::snprintf(text, sizeof text, "%s", _("egalitate intre tine si calculator"));
  } else {
    const int castigator = pas % 2 == 0 ? 2 : 1;
    std::snprintf(text, sizeof text,
                  castigator == calculator ? _("calculatorul a castigat (JUCATORUL %d)")
                                           : _("tu ai castigat (JUCATORUL %d)"),
                  castigator);
  }
  INFORMARE(text);
}

void JUCATORI_SFARSIT() {
  if (jucatori.la_distanta != 0) {
    sfarsit_trimitere();
  }
}
