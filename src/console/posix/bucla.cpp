// The terminal's one loop. Each turn, in this order: the signals' flags
// (after a stop, or when the terminal changed size, the window is painted
// again before anything more is shown or read), what is pending written
// out, one wait (ppoll) on the terminal and the connection's sockets with
// one deadline, then the keys read and decoded, then the connection's
// step. The stop, the continue and the resize are let in only during that
// wait, so their handlers never cut the program's work in half.
#include "bucla.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "../../retea/ceas.h"
#include "../../retea/retea.h"
#include "../vesti_retea.h"
#include "anunt.h"
#include "culori.h"
#include "fundal.h"
#include "iesire.h"
#include "linie.h"
#include "mesaj.h"
#include "moduri.h"
#include "semnale.h"
#include "tastatura.h"
#include "terminal.h"

namespace {

/*
 * The signals' flags. A stop (Ctrl-Z): the terminal is given back and the
 * program stops there. When it goes on after a stop and is in the
 * terminal's foreground, or when the terminal changed size, or its default
 * background became the window's grey: the window is painted again and
 * shows again its text since the last clearing, the player's entries
 * included, and what is typed of the line being read. Never once the
 * terminal is the user's again, for good.
 */
void semnale_preluate() {
  oprire_ceruta();
  if (terminal.predat) {
    return;
  }
  const bool dupa_oprire = terminal.semnale.continuat != 0;
  const bool culori = !dupa_oprire && culori_repictare();
  if (culori) {
    golire(); // what was set goes out first: the painting drops what is pending
    fond_schimbat();
  }
  if (dupa_oprire ? in_fundal() : terminal.semnale.redimensionat == 0 && !culori) {
    return; // nothing to do, or in the background: later, in the foreground
  }
  terminal.semnale.continuat = 0;
  terminal.semnale.redimensionat = 0;
  if (dupa_oprire) {
    terminal.semnale.activ = 1;
    moduri_joc();
    culori_date_inapoi(); // given back at the stop, until set again
  }
  repictare(dupa_oprire);
  if (dupa_oprire) {
    culori_intrebare(); // given back at the stop: asked for again, as they may have changed
  }
  anunt_uitat();
  linie_reafisare(ecou_fereastra);
}

/* The notice for what the connection is waited for, if it is. */
void anunt_asteptare(int cautat, int jucator) {
  if ((cautat & DIN_RETEA) != 0) {
    anunt_retea(jucator);
  } else if ((cautat & SPRE_RETEA) != 0) {
    anunt_trimitere();
  }
}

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

} // namespace

/*
 * The loop. While it waits for anything but keys, what is typed is taken
 * in, kept for the prompts to come, and the clicks made meanwhile are
 * dropped: they were made at no move of this keyboard's player.
 */
Tura bucla(int cautat, long long pana_la, int jucator) {
  const bool taste = (cautat & TASTE) != 0;
  const bool retea = (cautat & (DIN_RETEA | SPRE_RETEA)) != 0;
  const sigset_t in_asteptare = masca_asteptare();
  for (;;) {
    semnale_preluate();
    anunt_asteptare(cautat, jucator);
    if (taste) {
      tastatura_intrebare_lat();
    }
    if (!(taste || retea ? golire_pentru_citire() : golire()) && !taste) {
      return FARA_IESIRE; // a key is still read, unseen
    }
    if (terminal.semnale.oprire != 0) {
      continue; // a stop came while the output was written: taken before any wait
    }
    struct pollfd p[1 + URMARITE_MAX]{};
    bool citire_taste = false;
    const nfds_t n = urmarite(cautat, p, citire_taste);
    if (retea && !retea_urmarita()) {
      return VENIT; // ended, or full: the reader takes what there is
    }
    bool la_termen = false;
    const long long ramas = termen_tura(pana_la, la_termen);
    struct timespec ts {
      static_cast<time_t>(ramas / 1000), static_cast<long>(ramas % 1000) * 1000000
    };
    const int gata = ppoll(n > 0 ? p : nullptr, n, ramas >= 0 ? &ts : nullptr, &in_asteptare);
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

void preluare_semnale() {
  if (!semnale_prinse()) {
    return; // no terminal of the game's: a stop is the system's, nothing to repaint
  }
  sigset_t in_asteptare;
  if (sigpending(&in_asteptare) == 0 &&
      (sigismember(&in_asteptare, SIGTSTP) == 1 || sigismember(&in_asteptare, SIGCONT) == 1)) {
    bucla(DOAR_TIMP, ceas_ms());
  } else {
    semnale_preluate();
  }
}
