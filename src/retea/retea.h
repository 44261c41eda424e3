// Playing at two computers: the connection carries the two players' input
// streams and nothing else. Each side sends the lines its own player types,
// and reads the other player's entries from the connection exactly where it
// would read them from its own keyboard.
//
// The connection itself has one implementation per platform, chosen by the
// build; the lines on it are common to all platforms.
#pragma once

#include <cstddef>

// ---- Opening it (common) -------------------------------------------------------

// Opens the connection before the game: hosting (`gazda`), listens on
// adresa (empty: every address) and port, takes the first player who greets
// as this game does, then stops listening; joining, connects to adresa and
// port and greets. Says what happens on standard error. False when it
// cannot be opened; the program then ends with status 3.
bool RETEA_DESCHIDERE(bool gazda, const char *adresa, const char *port);

// ---- The connection (one implementation per platform) ----------------------

// How many connections the host hears out at once, while their greetings
// are awaited.
constexpr std::size_t ASTEPTATI_MAX = 8;

// A connection not yet the game's, while its greeting is awaited.
using Legatura = long long;

// Listens on adresa (empty: every address) and port, without waiting in
// accept; false when it cannot.
bool retea_ascultare(const char *adresa, const char *port);

// Takes the next player who has connected (small writes sent at once), with
// where from in de_la: the connection; -1 when nobody is waiting now, -2
// when no more can be taken.
Legatura retea_acceptare(char *de_la, std::size_t max);

// Listens no more.
void retea_fara_ascultare();

// The addresses another computer may reach this one at: those of its
// interfaces that are up, loopback and link-local ones left out, each as
// its numeric text (at most ADRESA_NUMERICA_MAX bytes with its end), at
// most max of them into adrese; their count.
constexpr std::size_t ADRESA_NUMERICA_MAX = 64;
std::size_t retea_adrese_locale(char (*adrese)[ADRESA_NUMERICA_MAX], std::size_t max);

// Connects to adresa and port (small writes sent at once); -1 when it
// cannot.
Legatura retea_conectare(const char *adresa, const char *port);

// Sends what connection l takes now of n bytes: the count (0 when it takes
// nothing now), -1 once the connection is gone. It never waits.
long retea_trimitere_la(Legatura l, const char *s, std::size_t n);

// Takes what has come on connection l, at most n bytes, without waiting:
// the count, 0 when the other side has closed, -1 when nothing has come
// yet, -2 when the connection failed, -3 when the other computer stopped
// answering (nothing from it, not even to the system's probes, for about
// ten seconds).
long retea_citire_de_la(Legatura l, char *buf, std::size_t n);

// Whether connection l is still open at the other side: nothing it sent
// says it has closed.
bool retea_deschisa(Legatura l);

// Waits at most ms milliseconds until one of the n connections l has
// something to read (or closed), or, with `ascultare`, somebody connects.
void retea_asteptare_salut(const Legatura *l, std::size_t n, bool ascultare, int ms);

// Closes connection l.
void retea_inchidere_a(Legatura l);

// Connection l is the game's connection from now on.
void retea_folosire(Legatura l);

// Sends what the game's connection takes now of n bytes, as
// retea_trimitere_la does: the count (0 when it takes nothing now), -1
// once the connection is gone.
long RETEA_TRIMITERE(const char *s, std::size_t n);

// Sends nothing more: the other side sees the end of this player's input.
void RETEA_SFARSIT_TRIMITERE();

// Takes what has come, at most n bytes, without waiting, as
// retea_citire_de_la does.
long RETEA_CITIRE(char *buf, std::size_t n);

// The connection's descriptor, to wait on it with the keyboard; -1 once it
// is closed.
long long RETEA_DESCRIPTOR();

// ---- The lines (common) -----------------------------------------------------

// Each side's first line, line end included.
constexpr char SALUT[] = "XSIO 1\n";

// The longest line, its line end not counted.
constexpr std::size_t LINIE_RETEA_MAX = 1024;

// Whether the first n bytes received are exactly the greeting: 1 yes, 0 no,
// -1 not yet known (a shorter start of it).
int salut_primit(const char *s, std::size_t n);

// What reading the connection found: more of the other player's lines (or
// nothing yet), the other side's close, or a failed connection. A close or
// a failure is found once; the caller tells the player, in the words of
// motiv_sfarsit.
enum Preluare { PRELUARE_DATE, PRELUARE_INCHISA, PRELUARE_PIERDUTA, PRELUARE_TACERE };

// Reads what has come on the connection into the receiving buffer, as far
// as it has room: nothing more is read than the game needs.
Preluare RETEA_PRELUARE();

// Why the game at two computers ends, as the player reads it, for a close
// or a failure found by RETEA_PRELUARE.
const char *motiv_sfarsit(Preluare p);

// Starts receiving anew: nothing received, the other side not closed.
void primire_noua();

// Whether the connection is still to be watched: open, with room to read.
bool retea_urmarita();

// The next whole line received (its line end dropped) into out, which holds
// LINIE_RETEA_MAX bytes: its length; -1 when none has come yet; -2 at the
// end (closed; a last line without line end is given first); -3 for a line
// longer than LINIE_RETEA_MAX (a protocol error).
long linie_primita(char *out);
