// Connections whose greetings are awaited: at the host, everyone who
// connects (before the game, for player 2's seat; during it, for a guest
// coming back), and at the guest, its own connection to the host.
#pragma once

#include <cstddef>

#include "retea.h"

// How long the other side has to greet.
constexpr long long TIMP_SALUT_MS = 10000;

// How long a connection being made is given before another is started (a
// connection started in a break may hang on the system's slow retries).
constexpr long long INCERCARE_MS = 2000;

// Where a connection comes from ("address port N"), and a message about
// it, as long as they may be.
constexpr std::size_t DE_LA_MAX = 300;
constexpr std::size_t MESAJ_MAX = 400;

// A connection whose greeting is awaited.
// At the host, a guest coming back while the game's connection still
// seems up is held (`tinut_din`: since when, 0 for not held) until then
// plus TINUT_MS: taken back only if nothing comes on the game's
// connection meanwhile.
struct Asteptat {
  Legatura l;
  char primit[SALUT_MAX];
  std::size_t n;
  long long pana_la;
  char de_la[DE_LA_MAX];
  long long tinut_din;
};

// How long the game's connection has to show it is alive (the guest's
// signs of life come every second) before a guest coming back with the
// seat's token takes its place.
constexpr long long TINUT_MS = 2000;

// What came of a greeting: not yet known, none of this game's, the
// connection closed, or the greeting of the given form (salut_primit).
// What came of a greeting: not yet known; a wrong one; the connection
// closed; nothing whole in its time (the other side does not answer); a
// proper one.
enum Salut { NECUNOSCUT, GRESIT, INCHIS, TACUT, BUN };

// Sends the greeting text on l (a connection just made) and starts
// awaiting the other side's: a connection that takes no greeting is given
// up at once.
Asteptat asteptare_noua(Legatura l, const char *de_la, const char *salut_trimis);

// Reads what has come of a's greeting, a byte at a time, so nothing after
// it is taken here. For the host (`de_oaspete`), a guest's greeting counts
// only from a connection still open: a guest that has given up is never
// taken.
Salut salut(Asteptat &a, bool de_oaspete);

// The host's connections awaited, oldest first.
extern Asteptat asteptati[ASTEPTATI_MAX];
extern std::size_t asteptati_numar;

// Takes everyone who has connected and greets them, a newer making the
// oldest give way. False when no more can be taken.
bool asteptati_primire();

// Connection i is no longer awaited (it is the game's now).
void asteptati_scoatere(std::size_t i);

// Turns connection i away, and tells why in text: the format, with where
// it came from for its one %s.
void asteptati_respingere(std::size_t i, const char *format, char *text, std::size_t max);

// Every connection still awaited is closed.
void asteptati_inchidere();

// Milliseconds until the first of n greetings is due; -1 when none is
// awaited.
int pana_la_primul(const Asteptat *a, std::size_t n);
