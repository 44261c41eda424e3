// Opening the connection, the same on every platform: the host waits for a
// player who greets as this game does, the guest joins and greets, and each
// says what happens in one line on standard error.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "retea.h"

namespace {

using Ceas = std::chrono::steady_clock;

// How long the other side has to greet.
const std::chrono::milliseconds timp_salut(10000);

// How many connections the host hears out at once (ASTEPTATI_MAX); a newer
// one makes the oldest give way, so silent connections never keep a player
// out.
constexpr std::size_t max_asteptati = ASTEPTATI_MAX;

// Where a connection comes from ("address port N"), and a message about
// it, as long as they may be.
constexpr std::size_t de_la_max = 300;
constexpr std::size_t mesaj_max = 400;

// A connection whose greeting is awaited.
struct Asteptat {
  Legatura l;
  char primit[sizeof SALUT];
  std::size_t n;
  Ceas::time_point pana_la;
  char de_la[de_la_max];
};

Asteptat asteptati[max_asteptati];
std::size_t numar = 0;

// What came of a greeting.
enum Salut { NECUNOSCUT, GRESIT, INCHIS, BUN };

void linie_erori(const char *text) {
  std::fprintf(stderr, "xsio: %s\n", text);
  std::fflush(stderr);
}

/* Connection l is the game's: nothing received on it yet. */
void folosire(Legatura l) {
  retea_folosire(l);
  primire_noua();
}

/* Greets the other side on l and starts awaiting its greeting. */
Asteptat asteptare_noua(Legatura l, const char *de_la) {
  Asteptat a{};
  a.l = l;
  a.pana_la = Ceas::now() + timp_salut;
  std::snprintf(a.de_la, sizeof a.de_la, "%s", de_la);
  const long k = retea_trimitere_la(l, SALUT, sizeof SALUT - 1);
  if (k != static_cast<long>(sizeof SALUT - 1)) {
    a.pana_la = Ceas::now(); // a fresh connection that takes no greeting: given up at once
  }
  return a;
}

/*
 * Reads what has come of a's greeting, a byte at a time, so nothing after
 * it is taken here. For the host (`de_oaspete`), a guest's greeting counts
 * only from a connection still open: a guest that has given up is never
 * taken. For the guest, the host's greeting is a game, even when the host
 * closed right after it (its player's input ended at once): what came
 * before the close is the game's, and the game tells the player.
 */
Salut salut(Asteptat &a, bool de_oaspete) {
  for (;;) {
    const int stare = salut_primit(a.primit, a.n);
    if (stare == 1) {
      return !de_oaspete || retea_deschisa(a.l) ? BUN : INCHIS;
    }
    if (stare == 0) {
      return GRESIT;
    }
    const long k = retea_citire_de_la(a.l, a.primit + a.n, 1);
    if (k == 1) {
      a.n++;
      continue;
    }
    if (k == 0 || k == -2) {
      return INCHIS;
    }
    return Ceas::now() >= a.pana_la ? GRESIT : NECUNOSCUT;
  }
}

/* Milliseconds until the first greeting is due; -1 when none is awaited. */
int pana_la_primul(const Asteptat *a, std::size_t n) {
  long long ms = -1;
  for (std::size_t i = 0; i < n; i++) {
    const auto ramas =
        std::chrono::duration_cast<std::chrono::milliseconds>(a[i].pana_la - Ceas::now()).count() +
        1;
    const long long r = ramas < 0 ? 0 : ramas;
    ms = ms < 0 || r < ms ? r : ms;
  }
  return static_cast<int>(ms);
}

/* The host turns connection i away and says so. */
void respingere(std::size_t i, Salut cum) {
  char text[mesaj_max];
  std::snprintf(text, sizeof text,
                cum == INCHIS ? "conexiune de la %s inchisa inainte de joc; astept"
                              : "conexiune respinsa de la %s: nu este un joc xsio; astept",
                asteptati[i].de_la);
  retea_inchidere_a(asteptati[i].l);
  std::memmove(asteptati + i, asteptati + i + 1, (numar - i - 1) * sizeof asteptati[0]);
  numar--;
  linie_erori(text);
}

/* Every connection still awaited is closed. */
void inchidere_asteptati() {
  for (std::size_t i = 0; i < numar; i++) {
    retea_inchidere_a(asteptati[i].l);
  }
  numar = 0;
}

/*
 * Takes everyone who has connected and greets them. False when no more
 * can be taken.
 */
bool primire() {
  for (;;) {
    char de_la[de_la_max];
    const Legatura l = retea_acceptare(de_la, sizeof de_la);
    if (l == -1) {
      return true;
    }
    if (l < 0) {
      return false;
    }
    if (numar == max_asteptati) {
      respingere(0, GRESIT);
    }
    asteptati[numar++] = asteptare_noua(l, de_la);
  }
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
 * only when it is not the usual one, an IPv6 address in brackets).
 */
void comenzi_oaspete(const char *port) {
  char adrese[ASTEPTATI_MAX][ADRESA_NUMERICA_MAX];
  const std::size_t n = retea_adrese_locale(adrese, ASTEPTATI_MAX);
  for (int r = 0; r <= 5; r++) {
    for (std::size_t i = 0; i < n; i++) {
      if (rang(adrese[i]) != r) {
        continue;
      }
      const bool v6 = std::strchr(adrese[i], ':') != nullptr;
      const bool alt_port = std::strcmp(port, XSIO_PORT_IMPLICIT) != 0;
      char text[mesaj_max];
      std::snprintf(text, sizeof text,
                    "de la celalalt calculator: xsio --conectare=%s%.63s%s%s%.5s", v6 ? "[" : "",
                    adrese[i], v6 ? "]" : "", alt_port ? ":" : "", alt_port ? port : "");
      linie_erori(text);
    }
  }
}

/*
 * The host listens and hears out every connection at once, each with its
 * own time to greet; the first that greets properly is player 2, and the
 * others are closed with the listener.
 */
bool gazduire(const char *adresa, const char *port) {
  char unde[de_la_max];
  std::snprintf(unde, sizeof unde, "%s port %s", adresa[0] != '\0' ? adresa : "toate adresele",
                port);
  char text[mesaj_max];
  if (!retea_ascultare(adresa, port)) {
    std::snprintf(text, sizeof text, "nu pot astepta jucatori pe %s", unde);
    linie_erori(text);
    return false;
  }
  std::snprintf(text, sizeof text, "astept jucatorul 2 pe %s", unde);
  linie_erori(text);
  if (adresa[0] == '\0') {
    comenzi_oaspete(port);
  }
  for (;;) {
    if (!primire()) {
      inchidere_asteptati();
      retea_fara_ascultare();
      linie_erori("nu mai pot astepta jucatori");
      return false;
    }
    std::size_t i = 0;
    while (i < numar) {
      const Salut s = salut(asteptati[i], true);
      if (s == BUN) {
        const Asteptat ales = asteptati[i];
        std::memmove(asteptati + i, asteptati + i + 1, (numar - i - 1) * sizeof asteptati[0]);
        numar--;
        inchidere_asteptati();
        retea_fara_ascultare(); // one player 2, then no more
        folosire(ales.l);
        std::snprintf(text, sizeof text, "jucatorul 2 s-a conectat de la %s", ales.de_la);
        linie_erori(text);
        return true;
      }
      if (s == NECUNOSCUT) {
        i++;
      } else {
        respingere(i, s);
      }
    }
    Legatura l[max_asteptati];
    for (std::size_t k = 0; k < numar; k++) {
      l[k] = asteptati[k].l;
    }
    retea_asteptare_salut(l, numar, true, pana_la_primul(asteptati, numar));
  }
}

bool alaturare(const char *adresa, const char *port) {
  char text[mesaj_max];
  std::snprintf(text, sizeof text, "ma conectez la %s port %s", adresa, port);
  linie_erori(text);
  const Legatura l = retea_conectare(adresa, port);
  if (l < 0) {
    std::snprintf(text, sizeof text, "nu ma pot conecta la %s port %s", adresa, port);
    linie_erori(text);
    return false;
  }
  Asteptat a = asteptare_noua(l, "");
  Salut s = NECUNOSCUT;
  while ((s = salut(a, false)) == NECUNOSCUT) {
    retea_asteptare_salut(&a.l, 1, false, pana_la_primul(&a, 1));
  }
  if (s != BUN) {
    retea_inchidere_a(l);
    std::snprintf(text, sizeof text,
                  s == INCHIS ? "%s port %s a inchis conexiunea"
                              : "%s port %s nu raspunde ca un joc xsio",
                  adresa, port);
    linie_erori(text);
    return false;
  }
  folosire(l);
  std::snprintf(text, sizeof text, "conectat la %s port %s", adresa, port);
  linie_erori(text);
  return true;
}

} // namespace

bool RETEA_DESCHIDERE(bool gazda, const char *adresa, const char *port) {
  return gazda ? gazduire(adresa, port) : alaturare(adresa, port);
}
