// The program's one wait on a terminal, and what happens in it: the
// keyboard, the computer's pause and the connection are waited for in one
// place, where a stop, a continue and a resize are let in; when the
// program goes on after a stop, or the terminal changed size, the window
// is painted again here before anything more is shown or read.
#include "asteptare.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "../../retea/retea.h"
#include "../vesti_retea.h"
#include "anunt.h"
#include "ceas.h"
#include "culori.h"
#include "iesire.h"
#include "linie.h"
#include "mesaj.h"
#include "moduri.h"
#include "semnale.h"
#include "stari.h"
#include "tastatura.h"

namespace {

/*
 * When the program goes on after a stop and is in the terminal's
 * foreground, or when the terminal changed size: paints the window again
 * and shows again its text since the last clearing, the player's entries
 * included, and what is typed of the line being read. Never once the
 * terminal is the user's again, for good.
 */
void repictare_datorata() {
  if (predat) {
    return;
  }
  const bool dupa_oprire = continuat != 0;
  if (dupa_oprire ? in_fundal() : redimensionat == 0) {
    return; // nothing to do, or in the background: later, in the foreground
  }
  continuat = 0;
  redimensionat = 0;
  if (dupa_oprire) {
    activ = 1;
    moduri_joc();
  }
  repictare(dupa_oprire);
  if (dupa_oprire) {
    culori_intrebare(); // given back at the stop: asked for again, as they may have changed
  }
  anunt_uitat();
  linie_reafisare(ecou_fereastra);
}

// The notice last shown while the other computer's player is to type.
char anunt_retea_text[96];

/*
 * Shows the notice `lung` (or `scurt` where the row has no room), in
 * place of another one that shows.
 */
void anunt_schimbat(const char *lung, const char *scurt) {
  if (std::strcmp(lung, anunt_retea_text) != 0) {
    anunt_sters();
    std::snprintf(anunt_retea_text, sizeof anunt_retea_text, "%s", lung);
  }
  anunt_aratat(lung, scurt);
}

/*
 * Player `jucator`, at the other computer, is to type: no prompt here to
 * answer. In a break, the notice says how long the seat is still kept, as
 * it runs. Where the row has no room for it whole, a shorter form names
 * the player alone.
 */
void anunt_retea(int jucator) {
  char lung[sizeof anunt_retea_text];
  char scurt[sizeof anunt_retea_text];
  const int ramas = RETEA_RAMAS_S();
  if (ramas >= 0) {
    std::snprintf(lung, sizeof lung,
                  " (se asteapta JUCATORUL %d, la celalalt calculator: inca %d s)", jucator, ramas);
    std::snprintf(scurt, sizeof scurt, " (se asteapta JUCATORUL %d: inca %d s)", jucator, ramas);
  } else {
    std::snprintf(lung, sizeof lung, " (se asteapta JUCATORUL %d, la celalalt calculator)",
                  jucator);
    std::snprintf(scurt, sizeof scurt, " (se asteapta JUCATORUL %d)", jucator);
  }
  anunt_schimbat(lung, scurt);
}

/*
 * In a break, what this player typed last waits for the connection to
 * reach the other side (the answer that ended the game, say): the notice
 * says so, and how long the seat is still kept, as it runs.
 */
void anunt_trimitere() {
  const int ramas = RETEA_RAMAS_S();
  if (ramas < 0) {
    return;
  }
  char lung[sizeof anunt_retea_text];
  char scurt[sizeof anunt_retea_text];
  std::snprintf(lung, sizeof lung,
                " (se trimite celuilalt calculator cand revine legatura: inca %d s)", ramas);
  std::snprintf(scurt, sizeof scurt, " (se trimite: inca %d s)", ramas);
  anunt_schimbat(lung, scurt);
}

// What a wait is for.
enum Scop { O_TASTA, O_PAUZA, DATE_DIN_RETEA, LOC_DE_TRIMIS };

/*
 * The one wait: until standard input can be read (O_TASTA), or ms
 * milliseconds have passed (-1: no limit), or something comes on the
 * connection (DATE_DIN_RETEA), or the connection may take more to send
 * (LOC_DE_TRIMIS). The connection is looked after at every wait, when
 * something comes on it and when its time is due. While it waits for
 * anything but a key, what is typed at the terminal is taken in, kept for
 * the prompts to come, and the clicks made meanwhile are dropped: they
 * were made at no move of this keyboard's player.
 */
bool asteptare(Scop scop, int ms, int jucator = 0) {
  const bool intrare = scop == O_TASTA;
  const bool retea = scop == DATE_DIN_RETEA || scop == LOC_DE_TRIMIS;
  const long long pana_la = acum_ms() + ms;
  const sigset_t in_asteptare = masca_asteptare();
  for (;;) {
    repictare_datorata();
    if (scop == DATE_DIN_RETEA) {
      anunt_retea(jucator);
    } else if (scop == LOC_DE_TRIMIS) {
      anunt_trimitere();
    }
    if (!(intrare || retea ? golire_pentru_citire() : golire())) {
      return false;
    }
    struct pollfd p[1 + URMARITE_MAX]{};
    nfds_t n = 0;
    const bool citire_taste = intrare || (moduri_pastrate() && tastatura_urmarita());
    if (citire_taste) {
      p[n++] = {STDIN_FILENO, POLLIN, 0};
    }
    const nfds_t de_la_retea = n;
    Urmarit u[URMARITE_MAX];
    const std::size_t nu = RETEA_URMARITE(u);
    for (std::size_t i = 0; i < nu; i++) {
      const short ev =
          static_cast<short>((u[i].citire ? POLLIN : 0) | (u[i].scriere ? POLLOUT : 0));
      p[n++] = {static_cast<int>(u[i].l), ev, 0};
    }
    if (retea && !retea_urmarita()) {
      return true; // ended, or full: the reader takes what there is
    }
    const int termen = RETEA_TERMEN_MS();
    long long ramas = -1;
    if (ms >= 0) {
      ramas = pana_la - acum_ms();
      if (ramas < 0) {
        ramas = 0; // one look still, so a pending stop is taken
      }
    }
    const bool la_termen = termen >= 0 && (ramas < 0 || termen < ramas);
    if (la_termen) {
      ramas = termen;
    }
    struct timespec t {};
    t.tv_sec = static_cast<time_t>(ramas / 1000);
    t.tv_nsec = static_cast<long>(ramas % 1000) * 1000000;
    const int gata = ppoll(n > 0 ? p : nullptr, n, ramas >= 0 ? &t : nullptr, &in_asteptare);
    bool din_retea = la_termen && gata == 0;
    for (nfds_t i = de_la_retea; gata > 0 && i < n; i++) {
      din_retea = din_retea || p[i].revents != 0;
    }
    if (din_retea) {
      retea_la_zi(mesaj, mesaj_numarat);
      if (intrare && primire_epuizata()) {
        return false; // the other side is gone: no key is waited for any more
      }
      if (retea) {
        return true;
      }
    }
    if (gata > 0) {
      if (intrare && p[0].revents != 0) {
        return true;
      }
      if (citire_taste && p[0].revents != 0) {
        tastatura_preluare(false);
      }
      continue;
    }
    if (gata == 0) {
      if (din_retea) {
        continue;
      }
      return false;
    }
    if (errno != EINTR) {
      return intrare || retea; // the call that follows tells what is wrong
    }
  }
}

} // namespace

bool asteptare_tasta() {
  return asteptare(O_TASTA, -1);
}

bool asteptare_tasta_cel_mult(int ms) {
  return asteptare(O_TASTA, ms);
}

void asteptare_pauza(int ms) {
  asteptare(O_PAUZA, ms);
}

bool asteptare_date_retea(int jucator) {
  return asteptare(DATE_DIN_RETEA, -1, jucator);
}

bool asteptare_loc_trimitere() {
  return asteptare(LOC_DE_TRIMIS, -1);
}

void preluare_semnale() {
  if (!semnale_prinse()) {
    return; // no terminal of the game's: a stop is the system's, nothing to repaint
  }
  sigset_t in_asteptare;
  if (sigpending(&in_asteptare) == 0 &&
      (sigismember(&in_asteptare, SIGTSTP) == 1 || sigismember(&in_asteptare, SIGCONT) == 1)) {
    asteptare_pauza(0);
  } else {
    repictare_datorata();
  }
}
