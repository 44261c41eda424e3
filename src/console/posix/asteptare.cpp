// The program's one wait on a terminal, and what happens in it: the
// keyboard, the computer's pause and the connection are waited for in one
// place, where a stop, a continue and a resize are let in; when the
// program goes on after a stop, or the terminal changed size, the window
// is painted again here before anything more is shown or read.
#include "asteptare.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

#include "../../retea/posix/trimitere.h"
#include "../../retea/retea.h"
#include "anunt.h"
#include "ceas.h"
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
void revenire() {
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
  anunt_uitat();
  linie_reafisare(ecou_fereastra);
}

// What a wait is for.
enum Scop { O_TASTA, O_PAUZA, DATE_DIN_RETEA, LOC_DE_TRIMIS };

/*
 * The one wait: until standard input can be read (O_TASTA), or ms
 * milliseconds have passed (-1: no limit), or something comes on the
 * connection (DATE_DIN_RETEA), or the connection takes more to send
 * (LOC_DE_TRIMIS). While it waits for anything but a key, what is typed
 * at the terminal is taken in, kept for the prompts to come, and the
 * clicks made meanwhile are dropped: they were made at no move of this
 * keyboard's player.
 */
bool asteptare(Scop scop, int ms) {
  const bool intrare = scop == O_TASTA;
  const bool retea = scop == DATE_DIN_RETEA;
  const bool trimitere = scop == LOC_DE_TRIMIS;
  const long long pana_la = acum_ms() + ms;
  const sigset_t in_asteptare = masca_asteptare();
  for (;;) {
    revenire();
    if (retea) {
      // The other computer's player is to type: no prompt here to answer.
      anunt_aratat(" (se asteapta celalalt calculator)");
    }
    if (!(intrare || retea || trimitere ? golire_pentru_citire() : golire())) {
      return false;
    }
    struct pollfd p[3]{};
    nfds_t n = 0;
    const bool citire_taste = intrare || (moduri_pastrate() && tastatura_urmarita());
    if (citire_taste) {
      p[n++] = {STDIN_FILENO, POLLIN, 0};
    }
    const bool cu_retea = retea_urmarita();
    if (cu_retea) {
      p[n++] = {static_cast<int>(RETEA_DESCRIPTOR()), POLLIN, 0};
    }
    if (retea && !cu_retea) {
      return true; // closed, or full: the reader takes what there is
    }
    nfds_t de_trimis = n;
    if (trimitere) {
      if (RETEA_DESCRIPTOR_TRIMITERE() < 0) {
        return true; // the send that follows tells what is wrong
      }
      p[n++] = {static_cast<int>(RETEA_DESCRIPTOR_TRIMITERE()), POLLOUT, 0};
    }
    struct timespec t {};
    struct timespec *limita = nullptr;
    if (ms >= 0) {
      long long ramas = pana_la - acum_ms();
      if (ramas < 0) {
        ramas = 0; // one look still, so a pending stop is taken
      }
      t.tv_sec = static_cast<time_t>(ramas / 1000);
      t.tv_nsec = static_cast<long>(ramas % 1000) * 1000000;
      limita = &t;
    }
    const int gata = ppoll(n > 0 ? p : nullptr, n, limita, &in_asteptare);
    if (gata > 0) {
      if (cu_retea && p[de_trimis - 1].revents != 0) {
        const Preluare pr = RETEA_PRELUARE();
        if (pr != PRELUARE_DATE) {
          mesaj(motiv_sfarsit(pr));
        }
        if (retea) {
          return true;
        }
      }
      if (trimitere && p[de_trimis].revents != 0) {
        return true;
      }
      if (intrare && p[0].revents != 0) {
        return true;
      }
      if (citire_taste && p[0].revents != 0) {
        tastatura_preluare(false);
      }
      continue;
    }
    if (gata == 0) {
      return false;
    }
    if (errno != EINTR) {
      return intrare || retea || trimitere; // the call that follows tells what is wrong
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

bool asteptare_date_retea() {
  return asteptare(DATE_DIN_RETEA, -1);
}

bool asteptare_loc_trimitere() {
  return asteptare(LOC_DE_TRIMIS, -1);
}

void preluare_semnale() {
  sigset_t in_asteptare;
  if (sigpending(&in_asteptare) == 0 &&
      (sigismember(&in_asteptare, SIGTSTP) == 1 || sigismember(&in_asteptare, SIGCONT) == 1)) {
    asteptare_pauza(0);
  } else {
    revenire();
  }
}
