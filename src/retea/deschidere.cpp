// Opening the connection, the same on every platform: the host waits for a
// player who greets as this game does, the guest joins and greets, and each
// says what happens in one line on standard error.
#include <cstdio>
#include <cstring>

#include "../limba/limba.h"
#include "ceas.h"
#include "masina.h"

namespace {

void linie_erori(const char *text) {
  std::fprintf(stderr, "xsio: %s\n", text);
  std::fflush(stderr);
}

/*
 * How usual an address is for a friend to type: the home and office
 * ranges first (192.168/16, 10/8, 172.16/12), then other IPv4, then IPv6
 * unique-local, then the rest.
 */
int rang(const char *a) {
  if (std::strchr(a, ':') != nullptr) {
    return (a[0] == 'f' || a[0] == 'F') &&
                   (a[1] == 'c' || a[1] == 'C' || a[1] == 'd' || a[1] == 'D')
               ? 4
               : 5;
  }
  if (std::strncmp(a, "192.168.", 8) == 0) {
    return 0;
  }
  if (std::strncmp(a, "10.", 3) == 0) {
    return 1;
  }
  int doi = -1;
  if (std::sscanf(a, "172.%d.", &doi) == 1 && doi >= 16 && doi <= 31) {
    return 2;
  }
  return 3;
}

/*
 * What the friend types at the other computer, for each address this one
 * has, the usual ones first: one line each, the command ready (the port
 * only when it is not the usual one, an IPv6 address in brackets, the
 * code when there is one).
 */
void comenzi_oaspete(const Retea &r, const char *port) {
  char adrese[ASTEPTATI_MAX][ADRESA_NUMERICA_MAX];
  const std::size_t n = retea_adrese_locale(adrese, ASTEPTATI_MAX);
  for (int k = 0; k <= 5; k++) {
    for (std::size_t i = 0; i < n; i++) {
      if (rang(adrese[i]) != k) {
        continue;
      }
      const bool v6 = std::strchr(adrese[i], ':') != nullptr;
      const bool alt_port = std::strcmp(port, XSIO_PORT_IMPLICIT) != 0;
      char cod[COD_MAX + 16] = "";
      if (r.cu_cod) {
        std::snprintf(cod, sizeof cod, _(" --cod=%s"), r.cod);
      }
      char text[MESAJ_MAX];
      std::snprintf(text, sizeof text,
                    _("de la celalalt calculator: xsio --conectare=%s%.63s%s%s%.5s%s"),
                    v6 ? "[" : "", adrese[i], v6 ? "]" : "", alt_port ? ":" : "",
                    alt_port ? port : "", cod);
      linie_erori(text);
    }
  }
}

/* The code, and the ready commands that carry it. */
void cod_aratat(const Retea &r, const char *adresa, const char *port, bool nou) {
  char text[MESAJ_MAX];
  if (nou) {
    std::snprintf(text, sizeof text, _("%d incercari cu un cod gresit; codul nou al jocului: %s"),
                  CODURI_GRESITE_MAX, r.cod);
  } else {
    std::snprintf(text, sizeof text, _("codul jocului: %s"), r.cod);
  }
  linie_erori(text);
  if (adresa[0] == '\0') {
    comenzi_oaspete(r, port);
  }
}

// Said once on each screen of a game without a code.
const char fara_cod[] = N_("fara cod: oricine din retea poate citi si prelua acest joc");

/*
 * The host listens and hears out every connection at once, each with its
 * own time to greet (and, sealed, to prove the code); the first that does
 * is player 2, and the others are closed. A guest of the framed or sealed
 * form may come back later: the host goes on listening for it.
 */
bool gazduire(Retea &r, const char *adresa, const char *port) {
  r.gazda = true;
  char unde[DE_LA_MAX];
  std::snprintf(unde, sizeof unde, "%s port %s", adresa[0] != '\0' ? adresa : _("toate adresele"),
                port);
  char text[MESAJ_MAX];
  if (r.cu_cod && !cod_nou(r)) {
    linie_erori(_("nu pot face un cod: sistemul nu da numere aleatoare"));
    return false;
  }
  if (!retea_ascultare(adresa, port)) {
    std::snprintf(text, sizeof text, _("nu pot astepta jucatori pe %s"), unde);
    linie_erori(text);
    return false;
  }
  std::snprintf(text, sizeof text, _("astept jucatorul 2 pe %s"), unde);
  linie_erori(text);
  if (r.cu_cod) {
    cod_aratat(r, adresa, port, false);
  } else {
    linie_erori(_(fara_cod));
    if (adresa[0] == '\0') {
      comenzi_oaspete(r, port);
    }
  }
  for (;;) {
    r.acum = ceas_ms();
    if (!asteptati_primire(r)) {
      asteptati_inchidere(r);
      retea_fara_ascultare();
      linie_erori(_("nu mai pot astepta jucatori"));
      return false;
    }
    std::size_t i = 0;
    while (i < r.asteptati_numar) {
      Salut s = salut(r, r.asteptati[i], true);
      // A greeting of the other kind is told as such, even from a guest
      // that closed at once on reading the host's.
      const int salutat =
          s == BUN || s == INCHIS ? salut_primit(r.asteptati[i].primit, r.asteptati[i].n) : 0;
      const char *de_ce = nullptr; // why a proper greeting is turned away
      if (r.cu_cod && (salutat == 1 || salutat == 2)) {
        de_ce = _("conexiune respinsa de la %s: vine fara cod (xsio mai vechi sau --fara-cod); "
                  "astept");
      } else if (!r.cu_cod && salutat == 3) {
        de_ce = _("conexiune respinsa de la %s: vine cu cod, jocul e fara cod; astept");
      }
      int forma = s == BUN && de_ce == nullptr ? salutat : 0;
      if (forma == 3) {
        s = recunoastere_gazda(r, r.asteptati[i]);
        forma = s == BUN ? 3 : 0;
      }
      if (de_ce == nullptr && (forma == 1 || forma == 2 || forma == 3)) {
        const Asteptat ales = r.asteptati[i];
        asteptati_scoatere(r, i);
        asteptati_inchidere(r);
        if (forma == 1) {
          retea_fara_ascultare(); // nobody can come back: one player 2, then no more
        }
        if (forma == 3) {
          recunoastere_legare(r, ales);
        }
        masina_pornire(r, ales.l, forma, true, ceas_ms());
        std::snprintf(text, sizeof text, _("jucatorul 2 s-a conectat de la %s"), ales.de_la);
        linie_erori(text);
        return true;
      }
      if (s == NECUNOSCUT && de_ce == nullptr) {
        i++;
        continue;
      }
      asteptati_respingere(r, i,
                           de_ce != nullptr ? de_ce
                           : s == COD_GRESIT
                               ? _("conexiune respinsa de la %s: cod gresit; astept")
                           : s == INCHIS ? _("conexiune de la %s inchisa inainte de joc; astept")
                           : s == TACUT
                               ? _("conexiune de la %s: nu raspunde; astept")
                               : _("conexiune respinsa de la %s: nu este un joc xsio; astept"),
                           text, sizeof text);
      linie_erori(text);
      const int nou = s == COD_GRESIT ? cod_gresit(r) : 0;
      if (nou < 0) {
        linie_erori(_("nu pot face un cod: sistemul nu da numere aleatoare"));
        asteptati_inchidere(r);
        retea_fara_ascultare();
        return false;
      }
      if (nou > 0) {
        cod_aratat(r, adresa, port, true);
      }
    }
    Legatura l[ASTEPTATI_MAX];
    for (std::size_t k = 0; k < r.asteptati_numar; k++) {
      l[k] = r.asteptati[k].l;
    }
    retea_asteptare_salut(l, r.asteptati_numar, true,
                          pana_la_primul(r.asteptati, r.asteptati_numar, ceas_ms()));
  }
}

// How long joining tries before it gives up.
constexpr long long CONECTARE_MS = 10000;

/*
 * Connects to the host at adresa and port, trying its addresses in turn,
 * each for at most INCERCARE_MS, for at most CONECTARE_MS in all; says on
 * standard error, whenever a try goes unanswered, that it is still trying.
 * The connection; -1 when every address refused or failed (or the name is
 * unknown); -2 when nothing answered in time.
 */
Legatura legare(Retea &r, const char *adresa, const char *port) {
  const std::size_t adrese = tinta_noua(r, adresa, port);
  const long long inceput = ceas_ms();
  std::size_t cazute = 0; // tries in a row that failed at once
  while (adrese > 0) {
    const Legatura l = tinta_urmatoare(r);
    const long long pornita = ceas_ms();
    int c = l < 0 ? static_cast<int>(l) : 0;
    long long acum = pornita;
    while (c == 0 && acum - pornita < INCERCARE_MS && acum - inceput < CONECTARE_MS) {
      const long long pana = pornita + INCERCARE_MS < inceput + CONECTARE_MS
                                 ? pornita + INCERCARE_MS
                                 : inceput + CONECTARE_MS;
      retea_asteptare_conectare(l, static_cast<int>(pana - acum));
      c = r.margine.conectata(l);
      acum = ceas_ms();
    }
    if (c > 0) {
      return l;
    }
    if (l >= 0) {
      r.margine.abandon(l);
    }
    cazute = c < 0 ? cazute + 1 : 0;
    if (cazute >= adrese) {
      return -1;
    }
    if (acum - inceput >= CONECTARE_MS) {
      return -2;
    }
    if (c == 0) {
      char text[MESAJ_MAX];
      std::snprintf(text, sizeof text, _("%s port %s nu raspunde inca; mai incerc %lld s"), adresa,
                    port, (inceput + CONECTARE_MS - acum + 999) / 1000);
      linie_erori(text);
    }
  }
  return -1;
}

/*
 * The guest joins: connects, greets, and in the framed form waits (as long
 * as a greeting may take) for the host's first line, its token, or its
 * word that the game has its player 2 already; whatever else comes
 * meanwhile stays for the game. 0 once joined, else the exit status.
 */
int alaturare(Retea &r, const char *adresa, const char *port) {
  char text[MESAJ_MAX];
  std::snprintf(text, sizeof text, _("ma conectez la %s port %s"), adresa, port);
  linie_erori(text);
  if (!r.cu_cod) {
    linie_erori(_(fara_cod));
  }
  const Legatura l = legare(r, adresa, port);
  if (l < 0) {
    std::snprintf(text, sizeof text, _("nu ma pot conecta la %s port %s%s"), adresa, port,
                  l == -2 ? _(": nu raspunde") : "");
    linie_erori(text);
    return 3;
  }
  r.acum = ceas_ms();
  Asteptat a = asteptare_noua(r, l, "", r.cu_cod ? SALUT_PECETLUIT : SALUT);
  Salut s = NECUNOSCUT;
  int forma = 0;
  for (;;) {
    s = salut(r, a, false);
    forma = s == BUN ? salut_primit(a.primit, a.n) : 0;
    if (forma == 3 && r.cu_cod) {
      s = recunoastere_oaspete(r, a, false); // the code's exchange follows the greetings
    }
    if (s != NECUNOSCUT) {
      break;
    }
    retea_asteptare_salut(&a.l, 1, false, pana_la_primul(&a, 1, ceas_ms()));
    r.acum = ceas_ms();
  }
  const bool cu_cod_acolo = forma == 3;
  if (s != BUN || cu_cod_acolo != r.cu_cod) {
    r.margine.inchidere_a(l);
    std::snprintf(text, sizeof text,
                  s == OCUPAT       ? _("jocul de la %s port %s are deja jucatorul 2")
                  : s == COD_GRESIT ? _("%s port %s: codul este gresit")
                  : s == BUN && r.cu_cod
                      ? _("%s port %s: jocul de acolo e fara cod (xsio mai vechi sau --fara-cod)")
                  : s == BUN    ? _("%s port %s: jocul de acolo cere un cod (porneste fara "
                                    "--fara-cod)")
                  : s == INCHIS ? _("%s port %s a inchis conexiunea")
                  : s == TACUT  ? _("%s port %s nu raspunde")
                                : _("%s port %s nu raspunde ca un joc xsio"),
                  adresa, port);
    linie_erori(text);
    return s == OCUPAT ? 4 : s == COD_GRESIT ? 5 : 3;
  }
  if (forma == 3) {
    recunoastere_legare(r, a);
  }
  masina_pornire(r, l, forma, false, ceas_ms());
  const long long pana_la = ceas_ms() + TIMP_SALUT_MS;
  while (forma == 2 && r.stare == LEGAT && !r.are_jeton && ceas_ms() < pana_la) {
    retea_asteptare_salut(&r.conexiune, 1, false, static_cast<int>(pana_la - ceas_ms()));
    r.acum = ceas_ms();
    sesiune_citire(r);
  }
  if (r.stare == INCHEIAT && r.de_spus == PRELUARE_OCUPAT) {
    std::snprintf(text, sizeof text, _("jocul de la %s port %s are deja jucatorul 2"), adresa,
                  port);
    linie_erori(text);
    return 4;
  }
  std::snprintf(text, sizeof text, _("conectat la %s port %s"), adresa, port);
  linie_erori(text);
  return 0;
}

} // namespace

int deschidere(Retea &r, bool gazda, const char *adresa, const char *port, const char *cod) {
  r.cu_cod = cod != nullptr;
  if (cod != nullptr && !gazda) {
    std::snprintf(r.cod, sizeof r.cod, "%s", cod);
  }
  if (gazda) {
    return gazduire(r, adresa, port) ? 0 : 3;
  }
  return alaturare(r, adresa, port);
}
