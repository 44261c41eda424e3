// The terminal's one loop, the program's one wait, and the input it feeds.
//
// Each turn, in this order: the signals' flags (semnale_preluate: after a
// stop, or when the terminal changed size, the window is painted again
// before anything more is shown or read), what is pending written out,
// one wait (ppoll) on the terminal and the connection's sockets with one
// deadline, then the keys read and decoded, then the connection's step.
// The stop, the continue and the resize are let in only during that wait,
// so their handlers never cut the program's work in half. While the
// terminal takes no more output, the same wait watches for room to write,
// alone.
//
// What the player types reaches the game through here: the terminal is
// read only once the wait has seen it, on a file description that never
// blocks, and cleared of the terminal's reports byte by byte as it comes
// (decodor.cpp), so that a report cut by the reads never shows. When
// standard input is the terminal, the line is edited by the console
// (linie.cpp) and taken whole: it shows when the game reads it, after the
// prompt that takes it, and what was typed ahead waits unshown until then.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "../../limba/limba.h"
#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "../console.h"
#include "../vesti_retea.h"
#include "terminal.h"

namespace {

// How long what may begin a report is held back: a terminal sends a
// report whole, so an ESC with nothing after it for this long was typed.
const int timp_raport_ms = 200;

// Room a read is made for at the least: below it, what is taken is moved
// to the front first, and the terminal is not read until the game takes
// some.
const std::size_t loc_citire = DECODARE_OCTETI_MAX + 8;

// ---- The typed bytes ------------------------------------------------------------

/*
 * A terminal that has hung up reads as an empty end, but it is no end of
 * what was typed: the terminal itself is gone (every request to it fails).
 */
bool inchis(int fd) {
  struct termios t {};
  return tcgetattr(fd, &t) != 0 && errno == EIO;
}

/* Whether the terminal is still to be read: its input not ended, and room left. */
bool tastatura_urmarita() {
  Taste &ts = terminal.taste;
  return !ts.incheiat && ts.sfarsit - ts.inceput + loc_citire < sizeof ts.tastat;
}

/*
 * Reads what has been typed so far, without waiting, through the decoder
 * into the typed bytes. With `cu_clic` (a move prompt of this keyboard's
 * player, nothing typed), a click on a cell may enter the cell's number.
 * False at the end of input, or when the terminal cannot be read.
 */
bool tastatura_preluare(bool cu_clic) {
  Taste &ts = terminal.taste;
  if (ts.inceput == ts.sfarsit) {
    ts.inceput = ts.sfarsit = 0;
  } else if (sizeof ts.tastat - ts.sfarsit < loc_citire) {
    std::memmove(ts.tastat, ts.tastat + ts.inceput, ts.sfarsit - ts.inceput);
    ts.sfarsit -= ts.inceput;
    ts.inceput = 0;
  }
  cu_clic = cu_clic && ts.inceput == ts.sfarsit;
  char citit[sizeof ts.tastat];
  const std::size_t loc = sizeof ts.tastat - ts.sfarsit;
  // Each byte read may come out with the bytes held back before it.
  const ssize_t n =
      read(terminal_citire(), citit, loc > DECODARE_OCTETI_MAX ? loc - DECODARE_OCTETI_MAX : 0);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    ts.sfarsit += decodare_eliberare(ts.tastat + ts.sfarsit);
    ts.incheiat = true;
    ts.eroare = n < 0 || inchis(terminal_citire());
    return false;
  }
  if (n < 0) {
    return true; // nothing yet
  }
  if (!moduri_pastrate()) {
    // Not the terminal: no reports come, the bytes are taken as they are.
    std::memcpy(ts.tastat + ts.sfarsit, citit, static_cast<std::size_t>(n));
    ts.sfarsit += static_cast<std::size_t>(n);
    return true;
  }
  culori_termen(ceas_ms());
  for (ssize_t i = 0; i < n; i++) {
    Raport c{};
    bool gata = false;
    const std::size_t tastate =
        decodare_octet(static_cast<unsigned char>(citit[i]), ts.tastat + ts.sfarsit, c, gata);
    ts.sfarsit += tastate;
    if (tastate > 0) {
      ts.casuta_asteptata = 0; // typed after a click: the click is given up
    }
    if (gata && c.culoare) {
      culori_raspuns(raport_culoare());
    } else if (gata) {
      clic_primit(c, cu_clic);
    }
  }
  return true;
}

/* Nothing followed what is held back: an ESC or ESC [ is typed after all, a report begun dropped.
 */
void tastatura_eliberare() {
  Taste &ts = terminal.taste;
  if (ts.inceput == ts.sfarsit) {
    ts.inceput = ts.sfarsit = 0;
  }
  if (sizeof ts.tastat - ts.sfarsit >= DECODARE_TINUT_MAX) {
    ts.sfarsit += decodare_eliberare(ts.tastat + ts.sfarsit);
  }
}

bool tastatura_are() {
  Taste &ts = terminal.taste;
  return ts.inceput < ts.sfarsit;
}

unsigned char tastatura_urmator() {
  Taste &ts = terminal.taste;
  return static_cast<unsigned char>(ts.tastat[ts.inceput++]);
}

// ---- The wait ------------------------------------------------------------------

/*
 * What the wait watches: the terminal first, when keys are waited for or
 * may be taken in meanwhile (its line is edited here), then the
 * connection's sockets, as far as `p` holds them. Their count.
 */
nfds_t urmarite(int cautat, struct pollfd *p, bool &citire_taste) {
  nfds_t n = 0;
  citire_taste = (cautat & TASTE) != 0 || (terminal.moduri.pastrate != 0 && tastatura_urmarita());
  if (citire_taste) {
    p[n++] = {STDIN_FILENO, POLLIN, 0};
  }
  Urmarit u[URMARITE_MAX];
  const std::size_t nu = RETEA_URMARITE(u);
  for (std::size_t i = 0; i < nu; i++) {
    const short ev = static_cast<short>((u[i].citire ? POLLIN : 0) | (u[i].scriere ? POLLOUT : 0));
    p[n++] = {static_cast<int>(u[i].l), ev, 0};
  }
  return n;
}

/*
 * The turn's one deadline, in milliseconds from now (-1: none): the
 * caller's, or the connection's own when that comes first (`la_termen`).
 * A caller's deadline that has passed still gives one look, so a pending
 * stop is taken.
 */
long long termen_tura(long long pana_la, bool &la_termen) {
  long long ramas = -1;
  if (pana_la >= 0) {
    ramas = pana_la - ceas_ms();
    if (ramas < 0) {
      ramas = 0;
    }
  }
  const int termen = RETEA_TERMEN_MS();
  la_termen = termen >= 0 && (ramas < 0 || termen < ramas);
  return la_termen ? termen : ramas;
}

// ---- The reader the game reads through ------------------------------------------

/*
 * The input has ended: when it could not be read, that is said once (the
 * game then ends as at the end of input).
 */
bool intrare_incheiata() {
  if (terminal.taste.eroare && !terminal.intrare.eroare_spusa) {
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
    const bool tinut = decodare_inceputa();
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

/*
 * The loop. While it waits for anything but keys, what is typed is taken
 * in, kept for the prompts to come, and the clicks made meanwhile are
 * dropped: they were made at no move of this keyboard's player. Waiting
 * for room at the terminal, it only waits: nothing is read, painted or
 * taken from the connection before what is pending is written.
 */
Tura bucla(int cautat, long long pana_la, int jucator) {
  const bool scriere = cautat == LOC_DE_SCRIS;
  const bool taste = (cautat & TASTE) != 0;
  const bool retea = (cautat & (DIN_RETEA | SPRE_RETEA)) != 0;
  const sigset_t in_asteptare = masca_asteptare();
  for (;;) {
    struct pollfd p[1 + URMARITE_MAX]{};
    bool citire_taste = false;
    nfds_t n = 0;
    if (scriere) {
      p[n++] = {terminal.fd.scriere >= 0 ? terminal.fd.scriere : STDOUT_FILENO, POLLOUT, 0};
    } else {
      semnale_preluate();
      anunt_asteptare(cautat, jucator);
      if (taste) {
        intrebare_lat();
      }
      if (taste || retea) {
        culori_de_citire();
      }
      if (!golire() && !taste) {
        return FARA_IESIRE; // a key is still read, unseen
      }
      if (terminal.semnale.oprire != 0) {
        continue; // a stop came while the output was written: taken before any wait
      }
      n = urmarite(cautat, p, citire_taste);
      if (retea && !retea_urmarita()) {
        return VENIT; // ended, or full: the reader takes what there is
      }
    }
    bool la_termen = false;
    const long long ramas = scriere ? -1 : termen_tura(pana_la, la_termen);
    struct timespec ts {
      static_cast<time_t>(ramas / 1000), static_cast<long>(ramas % 1000) * 1000000
    };
    const int gata = ppoll(n > 0 ? p : nullptr, n, ramas >= 0 ? &ts : nullptr, &in_asteptare);
    if (scriere) {
      // Room, a signal (whose flag the writer looks at), or a terminal gone,
      // which the write that follows tells.
      return gata < 0 && errno != EINTR ? FARA_IESIRE : VENIT;
    }
    if (gata < 0) {
      if (errno == EINTR) {
        continue; // a signal: its flag is taken at the top of the turn
      }
      if (citire_taste) {
        tastatura_preluare(false); // the read tells what is wrong
      }
      return taste || retea ? VENIT : TERMEN; // as does the call that follows
    }
    const nfds_t de_la_retea = citire_taste ? 1 : 0;
    if (citire_taste && p[0].revents != 0) {
      tastatura_preluare(taste && terminal.intrare.cu_clic && linie_lungime() == 0);
    }
    bool din_retea = la_termen && gata == 0;
    for (nfds_t i = de_la_retea; i < n; i++) {
      din_retea = din_retea || p[i].revents != 0;
    }
    if (din_retea) {
      retea_la_zi(mesaj, mesaj_numarat);
      if (taste && primire_epuizata()) {
        return FARA_RETEA;
      }
    }
    if ((din_retea && retea) || (taste && citire_taste && p[0].revents != 0)) {
      return VENIT;
    }
    if (gata == 0 && !din_retea) {
      return TERMEN;
    }
  }
}

/* Made in the terminal's own storage and never destroyed, like the output's filter. */
std::streambuf *cititor() {
  static_assert(sizeof(Cititor) <= sizeof terminal.intrare.cititor, "room for the reader");
  return new (terminal.intrare.cititor) Cititor;
}
