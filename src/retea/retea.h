// Playing at two computers: the connection carries the two players' input
// streams. Each side sends the lines its own player types, and reads the
// other player's entries from the connection exactly where it would read
// them from its own keyboard.
//
// Two forms of the lines: the first, plain lines as typed, is what a plain
// text client speaks; the second frames each line, so the connection can
// also carry its own short lines (a count of the lines received, which is
// also the sign of life sent every second, and the token of player 2's
// seat). With the second form a connection that breaks is waited out: the
// guest comes back, from whatever address it now has, and each side sends
// again only what the other missed.
//
// The sockets have one implementation per platform, chosen by the build;
// the lines and the game's connection are common to all platforms.
#pragma once

#include <cstddef>

// ---- Opening it (common) -------------------------------------------------------

// Opens the connection before the game: hosting (`gazda`), listens on
// adresa (empty: every address) and port, takes the first player who greets
// as this game does, and keeps its seat loc_s seconds through a break (the
// guest is told, and keeps trying as long); joining, connects to adresa and
// port, greets, and waits for the host to give it the seat (or say that
// its game has its player 2). Says what happens on standard error. 0 when
// it is open; else the program's exit status: 3 when it cannot be opened,
// 4 when the game joined already has its player 2.
//
// With a code (`cod` not null) the game is sealed: the host makes a code
// and shows it, and only a guest that knows it (`cod`, as cod_citit gives
// it) can join, read or change the game. Null: the plain forms, that
// anyone on the network can read and take over. 5 when the code is wrong.
int RETEA_DESCHIDERE(bool gazda, const char *adresa, const char *port, int loc_s,
                     const char *cod);

// The game's code: a number and two words ("7-ploaie-masa"), at most
// COD_MAX bytes with its end.
constexpr std::size_t COD_MAX = 32;

// The code in text as typed (any letter case; dashes, blanks or dots
// between its parts), written as the host shows it into cod; false when
// text is no code.
bool cod_citit(const char *text, char *cod);

// The longest a host keeps the seat, in seconds.
constexpr int LOC_MAX_S = 3600;

// ---- The sockets (one implementation per platform) -------------------------

// How many connections the host hears out at once, while their greetings
// are awaited.
constexpr std::size_t ASTEPTATI_MAX = 8;

// A connection.
using Legatura = long long;

// Listens on adresa (empty: every address) and port, without waiting in
// accept; false when it cannot.
bool retea_ascultare(const char *adresa, const char *port);

// The listening socket, -1 when there is none.
Legatura retea_ascultator();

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

// An address a connection can be made to, as the system gives it, and
// whether it is this computer's own (loopback): a forward such as an SSH
// tunnel's, which may be gone for a while and come back.
struct Adresa {
  alignas(8) unsigned char octeti[128];
  int lung;
  bool locala;
};

// The addresses of the name or address `nume` and port, at most max of
// them into a, as the system looks them up now: their count (0: none).
std::size_t retea_cautare(const char *nume, const char *port, Adresa *a, std::size_t max);

// Starts connecting to a, without waiting (small writes sent at once):
// the connection; -2 when it was refused at once (nothing listens there),
// -1 when it failed otherwise.
Legatura retea_conectare_la(const Adresa &a);

// Whether connection l, being made, is made: 1 yes, 0
// not yet, -1 it failed, -2 it was refused (nothing listens there).
int retea_conectata(Legatura l);

// Waits at most ms milliseconds until connection l, being made, is made
// or has failed.
void retea_asteptare_conectare(Legatura l, int ms);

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

// Closes connection l: the other side reads its end.
void retea_inchidere_a(Legatura l);

// Closes connection l with a reset: the other side never takes it for its
// player's leaving.
void retea_abandon(Legatura l);

// Sends nothing more on connection l: the other side reads its end.
void retea_sfarsit_la(Legatura l);

// The system watches connection l, the game's from now on: a computer that
// vanishes is told by a failed read within about ten seconds.
void retea_paza(Legatura l);

// n bytes from libsodium's source of secrets (the system's); false when it
// has none.
bool retea_aleator(unsigned char *b, std::size_t n);

// ---- The lines (common) -----------------------------------------------------

// The greetings: each side's first line, line end included. A guest that
// comes back greets with the second form, its token and the count of lines
// it has received: "XSIO 2 <token> <count>".
constexpr char SALUT_SIMPLU[] = "XSIO 1\n";
constexpr char SALUT[] = "XSIO 2\n";

// The sealed form's greeting: the lines go in sealed records, after a
// handshake on the game's code.
constexpr char SALUT_PECETLUIT[] = "XSIO 3\n";

// The longest greeting, its line end counted; a token's hex digits.
constexpr std::size_t SALUT_MAX = 64;
constexpr std::size_t JETON_LUNG = 32;

// The longest line, its line end not counted.
constexpr std::size_t LINIE_RETEA_MAX = 1024;

// The greeting in the first n bytes received: 1 the plain form, 2 the
// framed one, 3 the sealed one, 4 a guest of the framed form coming back,
// 0 none of these, -1 not yet known (a shorter start of one).
int salut_primit(const char *s, std::size_t n);

// A coming-back greeting's token (JETON_LUNG digits and an end, into
// jeton) and count; false when s is not one.
bool salut_revenire(const char *s, std::size_t n, char *jeton, unsigned long long &numar);

// What reading found: more of the other player's lines (or nothing yet), or
// the end of them, found once, told in the words of motiv_sfarsit: the
// other side closed, the connection failed, the other computer went
// silent, did not come back within the time its seat is kept, or would not
// have this one back; the game already had its player 2; the host's
// computer refused the guest coming back (its game is gone); the break
// lasted longer than the seat is kept (this side was stopped meanwhile).
enum Preluare {
  PRELUARE_DATE,
  PRELUARE_INCHISA,
  PRELUARE_PIERDUTA,
  PRELUARE_TACERE,
  PRELUARE_NEINTORS,
  PRELUARE_RESPINS,
  PRELUARE_OCUPAT,
  PRELUARE_REFUZAT,
  PRELUARE_EXPIRAT
};

// Why the game at two computers ends, as the player reads it.
const char *motiv_sfarsit(Preluare p);

// What reading a connection found.
enum Citit { CITIT_NIMIC, CITIT_DATE, CITIT_INCHIS, CITIT_PIERDUT, CITIT_TACERE };

// Whether the other player's input has ended and every line of it has been
// taken: nothing more of it can come.
bool primire_epuizata();

// The next whole line received (its line end dropped) into out, which holds
// LINIE_RETEA_MAX bytes: its length; -1 when none has come yet; -2 at the
// end (closed; a last line without line end is given first); -3 for a line
// longer than LINIE_RETEA_MAX (a protocol error).
long linie_primita(char *out);

// ---- The game's connection (common) ----------------------------------------

// Sends the player's line s (n bytes, its line end included): the count
// taken (0 when there is no room for it now), -1 once the game at two
// computers has ended. In the framed form a line is taken whole and kept
// until the other side has it, through any break.
long RETEA_TRIMITERE(const char *s, std::size_t n);

// This player's input has ended: the other side reads its end once it has
// everything before it.
void RETEA_SFARSIT_TRIMITERE();

// This side leaves now (the program ends): the other side reads its end
// first, as a player who left, never as a break. Safe in a signal
// handler.
void RETEA_PLECARE();

// Whether lines of this player's are still on their way before the end of
// its input can be sent: the caller waits for the connection meanwhile.
bool RETEA_TRIMITERE_IN_CURS();

// Does what is due on the connections: takes what has come, sends what
// waits and the sign of life, notices silence, waits out a break (the host
// keeps the seat, the guest connects again) and turns strangers away. The
// end of the other player's lines is found once; anything else is
// PRELUARE_DATE.
Preluare RETEA_PRELUARE();

// The next line to tell the player about the connection (a break, a
// return, the count of connections turned away), or null; `numarata` when
// it is the count, which replaces the last count shown where nothing came
// between.
const char *RETEA_VESTE(bool &numarata);

// A connection to wait on, and whether for reading or for room to send.
struct Urmarit {
  Legatura l;
  bool citire;
  bool scriere;
};
constexpr std::size_t URMARITE_MAX = ASTEPTATI_MAX + 3;

// The connections to wait on now (at most URMARITE_MAX): their count.
std::size_t RETEA_URMARITE(Urmarit *u);

// Milliseconds until RETEA_PRELUARE is due even if nothing comes; -1 for
// never.
int RETEA_TERMEN_MS();

// In a break, the seconds the seat is still kept (the guest still tries);
// -1 when there is no break.
int RETEA_RAMAS_S();

// Whether the connection is still to be waited on: the game at two
// computers goes on, with room to read.
bool retea_urmarita();
