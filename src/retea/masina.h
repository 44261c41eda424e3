// The game's connection as one machine. Everything it knows is in one
// object, `Retea`; each step is a function of what happened (the time
// now, a line the player typed, the end of the player's input, a turn of
// the loop in which sockets may have something), and everything it does
// to the world (bytes sent, connections opened, closed or given up, the
// listener stopped) goes through its edge, `Margine`: the system's
// sockets in the program, byte strings and a clock of their own in the
// tests. The machine never reads a clock and never waits.
#pragma once

#include <cstddef>

#include "cifru.h"
#include "retea.h"

// ---- The edge ---------------------------------------------------------------

// What the machine does to the world, and how it reads what came: the
// platform's sockets, or a test's stand-ins. Each has
// the meaning of the platform function of the same name in retea.h.
struct Margine {
  long (*trimitere_la)(Legatura l, const char *s, std::size_t n);
  long (*citire_de_la)(Legatura l, char *buf, std::size_t n);
  bool (*deschisa)(Legatura l);
  void (*inchidere_a)(Legatura l);
  void (*abandon)(Legatura l);
  void (*sfarsit_la)(Legatura l);
  void (*paza)(Legatura l);
  Legatura (*acceptare)(char *de_la, std::size_t max);
  Legatura (*ascultator)();
  void (*fara_ascultare)();
  std::size_t (*cautare)(const char *nume, const char *port, Adresa *a, std::size_t max);
  Legatura (*conectare_la)(const Adresa &a);
  int (*conectata)(Legatura l);
  bool (*aleator)(unsigned char *b, std::size_t n);
};

// ---- Times ------------------------------------------------------------------

// A sign of life goes after this long without anything sent; a connection
// silent this long is broken; a seat is kept this long unless the host
// says otherwise.
constexpr long long SEMN_MS = 1000;
constexpr long long TACERE_MS = 11000;
constexpr long long LOC_PASTRAT_MS = 120000;

// How long the other side has to greet.
constexpr long long TIMP_SALUT_MS = 10000;

// How long a connection being made is given before another is started (a
// connection started in a break may hang on the system's slow retries).
constexpr long long INCERCARE_MS = 2000;

// How long the game's connection has to show it is alive (the guest's
// signs of life come every second) before a guest coming back with the
// seat's token takes its place.
constexpr long long TINUT_MS = 2000;

// Where a connection comes from ("address port N"), and a message about
// it, as long as they may be.
constexpr std::size_t DE_LA_MAX = 300;
constexpr std::size_t MESAJ_MAX = 400;

// ---- The parts of its state ---------------------------------------------------

// What came from the other side and is not yet taken: a few lines,
// whatever the other side sends. In the framed form the start of `primit`
// up to `analizat` holds only whole lines of the player's, each still with
// its mark, and the connection's own lines are taken out as they come.
struct Primire {
  char primit[4 * (LINIE_RETEA_MAX + 2)];
  std::size_t plin;
  std::size_t analizat;
  bool inchis;
  int forma;
  unsigned long long numar;   // the player's lines come whole
  long long confirmare;       // the newest count the other side gave, or -1
  char jeton[JETON_LUNG + 1]; // the token it gave, when are_jeton
  bool are_jeton;
  long long loc_s; // the seat's time the host gave, or -1
  bool ocupat;     // the host said its game has its player 2
  bool plecat;     // sealed: the other side's end came
};

// What this side sends in the framed form. The player's lines are kept in
// a ring, each with its mark, until the other side confirms it has them.
// Positions count bytes since the game began: the ring holds those from
// `inceput` to `sfarsit`, and those up to `trimis` are handed to the
// connection. The connection's own line on its way goes between the
// player's lines, never inside one.
constexpr std::size_t INEL_MAX = 16384;
struct Trimise {
  char inel[INEL_MAX];
  unsigned long long inceput;
  unsigned long long trimis;
  unsigned long long sfarsit;
  unsigned long long puse;
  unsigned long long confirmate;
  char proprie[SALUT_MAX + 8];
  std::size_t proprie_n;
  std::size_t proprie_dat;
};

// A connection whose greeting is awaited. At the host, a guest coming
// back while the game's connection still seems up is held (`tinut_din`:
// since when, 0 for not held) until then plus TINUT_MS: taken back only if
// nothing comes on the game's connection meanwhile.
//
// In the sealed form the handshake follows the greeting on the same
// connection, in records of its own in the clear (`inregistrare`): what
// each side chose and sent is kept here until one side has proved itself
// to the other, and then the connection's secret.
constexpr std::size_t INREGISTRARE_CLARA_MAX = 80;
struct Asteptat {
  Legatura l;
  char primit[SALUT_MAX];
  std::size_t n;
  long long pana_la;
  char de_la[DE_LA_MAX];
  long long tinut_din;
  unsigned char inregistrare[INREGISTRARE_CLARA_MAX];
  std::size_t inregistrare_n;
  bool trimis;                    // the guest has answered the host's first record
  bool cu_cod;                    // the host offered the code's exchange (its seat is free)
  bool revenire;                  // a guest coming back (so far as it says)
  unsigned long long numar;       // and its count of lines received
  unsigned char sid[SID_LUNG];    // the host's, fresh for each connection
  unsigned char y[SCALAR_LUNG];   // this side's secret of the exchange
  unsigned char ya[ELEMENT_LUNG]; // the host's element
  unsigned char yb[ELEMENT_LUNG]; // the guest's element
  unsigned char nonce[SID_LUNG];  // the guest's fresh choice when it comes back
  Chei chei;                      // what a proved code left
  unsigned char secret[CHEIE_LUNG]; // the proved connection's own
};

// The guest's connection being made in a break, when it was started, and
// how many tries in a row the host's computer refused.
struct Incercare {
  Asteptat a;
  bool conectata;
  long long pornita;
  std::size_t refuzate;
};

// The lines the connection has for the player, in order; when many come
// at once, the newest few.
constexpr std::size_t VESTI_MAX = 4;
struct Vesti {
  char text[VESTI_MAX][MESAJ_MAX];
  bool numarate[VESTI_MAX];
  std::size_t puse;
  std::size_t luate;
  char luata[MESAJ_MAX];
};

// The host a guest joins: its name or address and port as typed, and the
// addresses the last look-up gave, the next to try among them.
constexpr std::size_t TINTA_ADRESE_MAX = 4;
struct Tinta {
  char nume[256];
  char port[32];
  Adresa adrese[TINTA_ADRESE_MAX];
  std::size_t numar;
  std::size_t urmatoarea;
  bool ultima_locala; // the address tried last is this computer's own
};

// The sealed form on the game's connection: each record a length (two
// bytes, high first), then the text sealed with this direction's key and
// the record's number, its length bound to it. A record that does not open
// is a break, never text. The leaving record is sealed in advance, as the
// next to go, so a signal handler can send it as it is.
constexpr std::size_t PECETE_TEXT_MAX = LINIE_RETEA_MAX + 64;
constexpr std::size_t PECETE_MAX = 2 + PECETE_TEXT_MAX + ETICHETA_LUNG;
constexpr std::size_t PLECARE_LUNG = 2 + 2 + ETICHETA_LUNG; // "Q\n", sealed
struct Canal {
  unsigned char cheie_trimitere[CHEIE_LUNG];
  unsigned char cheie_primire[CHEIE_LUNG];
  unsigned long long trimise; // records sealed, each way
  unsigned long long primite;
  unsigned char iesire[2 * PECETE_MAX];
  std::size_t iesire_n;
  std::size_t iesire_dat;
  unsigned char intrare[2 * PECETE_MAX];
  std::size_t intrare_n;
  unsigned char plecare[PLECARE_LUNG];
};

// How many wrong codes the host takes before it makes a new one.
constexpr int CODURI_GRESITE_MAX = 5;

// None yet; connected; broken, waited out; ended.
enum Stare { NICIUNA, LEGAT, CAZUT, INCHEIAT };

// ---- The machine --------------------------------------------------------------

struct Retea {
  Margine margine;
  long long acum; // the time of the step under way
  Stare stare;
  int forma;  // the form of the lines: 1 plain, 2 framed
  bool gazda; // this side holds the game, and player 2's seat
  long long loc_pastrat_ms;
  Legatura conexiune;
  bool ascultare; // the host still listens for the guest coming back
  char jeton[JETON_LUNG + 1];
  bool are_jeton;
  long long ultima_primire;
  long long ultima_trimitere;
  long long cazut_la;
  bool numar_datorat;          // lines came: the count is due
  bool asteapta_numar;         // back: nothing sent before the host's count
  bool sfarsit_cerut;          // this player's input has ended
  bool sfarsit_trimis;         // and its end is sent
  bool loc_cerut;              // plain form: a send waits for room
  Preluare de_spus;            // the end, to be told once
  unsigned long long respinse; // connections turned away during the game
  Primire primire;
  Trimise trimise;
  Asteptat asteptati[ASTEPTATI_MAX]; // the host's, oldest first
  std::size_t asteptati_numar;
  Incercare incercare;
  Vesti vesti;
  Tinta tinta;
  bool cu_cod;                         // the sealed form is asked for
  char cod[COD_MAX];                   // the game's code (the host made it, the guest typed it)
  int coduri_gresite;                  // at the host, since its code was made
  unsigned char revenire[CHEIE_LUNG];  // the secret that proves a return, when are_jeton
  bool plecare_pusa;                   // sealed: this side's end is on its way
  Canal canal;
};

// A machine with nothing yet, acting through margine, keeping a seat loc_ms.
void masina_noua(Retea &r, const Margine &margine, long long loc_ms);

// Connection l is the game's from now on, in the given form of the lines;
// the host gives a guest of the framed form its token.
void masina_pornire(Retea &r, Legatura l, int forma, bool gazda, long long acum);

// The player's line s (n bytes, its line end included) is to be sent: the
// count taken (0 when there is no room for it now), -1 once the game at
// two computers has ended.
long masina_linie(Retea &r, const char *s, std::size_t n, long long acum);

// This player's input has ended.
void masina_sfarsit_linii(Retea &r, long long acum);

// This side leaves now: the other side reads its end. Only a call to the
// edge, so safe in a signal handler with the system's sockets.
void masina_plecare(const Retea &r);

// One turn: takes what has come, sends what waits and the sign of life,
// notices silence, waits out a break, turns strangers away. The end of
// the other player's lines, found once; else PRELUARE_DATE.
Preluare masina_pas(Retea &r, long long acum);

// What to wait on, and until when (RETEA_URMARITE, RETEA_TERMEN_MS,
// RETEA_RAMAS_S, retea_urmarita, RETEA_TRIMITERE_IN_CURS in retea.h).
std::size_t masina_urmarite(const Retea &r, Urmarit *u);
int masina_termen_ms(const Retea &r, long long acum);
int masina_ramas_s(const Retea &r, long long acum);
bool masina_urmarita(const Retea &r);
bool masina_in_curs(const Retea &r);

// The next line for the player, or null (RETEA_VESTE).
const char *masina_veste(Retea &r, bool &numarata);

// ---- Its steps, file by file ------------------------------------------------

// linii.cpp: the receiving side.
void primire_noua(Primire &p, int forma);
void primire_reluata(Primire &p); // a line cut short by a break is dropped
Citit primire_de_la(Retea &r, Legatura l);
bool primire_plina(const Primire &p);
bool primire_epuizata(const Primire &p);
long linie_primita(Primire &p, char *out);
// The newest count, token, seat's time and the host's word that its game
// has its player 2, each taken once.
long long confirmare_luata(Primire &p);
bool jeton_luat(Primire &p, char *jeton);
long long loc_luat_s(Primire &p);
bool ocupat_luat(Primire &p);

// trimise.cpp: the sending side of the framed form.
void trimise_noi(Trimise &t);
bool trimise_loc(const Trimise &t, std::size_t n);
void trimise_punere(Trimise &t, const char *s, std::size_t n);
bool trimise_confirmare(Trimise &t, unsigned long long m); // false: m lines never sent
void trimise_de_la_capat(Trimise &t);               // a new connection: all unconfirmed again
bool trimise_proprie(Trimise &t, const char *text); // false: another on its way
long trimise_golire(Retea &r, Legatura l);          // bytes taken, -1: gone
bool trimise_golite(const Trimise &t);
bool trimise_confirmate(const Trimise &t);

// asteptati.cpp: greetings awaited.
// What came of a greeting: not yet known; a wrong one; the connection
// closed; nothing whole in its time (the other side does not answer); a
// proper one.
// In the sealed form also: a code that is not the host's (the guest
// proved another, or the host did not prove this one); the host's game
// already has its player 2.
enum Salut { NECUNOSCUT, GRESIT, INCHIS, TACUT, BUN, COD_GRESIT, OCUPAT };
// Sends the greeting text on l (a connection just made) and starts
// awaiting the other side's: one that takes no greeting is given up at once.
Asteptat asteptare_noua(Retea &r, Legatura l, const char *de_la, const char *salut_trimis);
// Reads what has come of a's greeting a byte at a time, so nothing after it
// is taken here. For the host (`de_oaspete`) a guest's greeting counts
// only from a connection still open.
Salut salut(Retea &r, Asteptat &a, bool de_oaspete);
// Takes everyone who has connected and greets them, a newer making the
// oldest give way. False when no more can be taken.
bool asteptati_primire(Retea &r);
void asteptati_scoatere(Retea &r, std::size_t i);
// Turns connection i away, told in text by format (its one %s: whence).
void asteptati_respingere(Retea &r, std::size_t i, const char *format, char *text, std::size_t max);
void asteptati_inchidere(Retea &r);
// Milliseconds until the first of n greetings is due; -1 when none is.
int pana_la_primul(const Asteptat *a, std::size_t n, long long acum);

// revenire.cpp: coming back after a break.
// The guest's step of connecting again: the connection once the host has
// greeted on it; -1 while none is; -2 once every address of the host has
// refused a try: its game is gone.
Legatura revenire_oaspete(Retea &r);
void revenire_oaspete_oprire(Retea &r);
// The host's step: the connection of the guest holding the seat, with in
// intors all that came of it (its count of lines received in numar); -1
// when it is not there. Sealed, the guest proves the return secret; in the
// framed form a greeting with the token is held TINUT_MS while the game's
// connection seems up. Others are turned away, told in veste (empty:
// nothing to tell), and `respins` set.
Legatura revenire_gazda(Retea &r, Asteptat &intors, char *veste, std::size_t max,
                        bool &respins);
std::size_t revenire_urmarite(const Retea &r, Urmarit *u, std::size_t max);
int revenire_termen_ms(const Retea &r, long long acum);

// recunoastere.cpp: the sealed form's handshake, after the greetings.
// The host's first record on a connection just taken: a fresh session id
// and, while its seat is free, its element of the exchange on the code.
void recunoastere_inceput(Retea &r, Asteptat &a);
// The host's step: the guest's answer read and checked, and answered. BUN
// when the guest proved the code (a new player 2) or the return secret (a
// guest coming back, a.revenire); COD_GRESIT for a wrong code; GRESIT for
// anything else; INCHIS, TACUT, NECUNOSCUT as for a greeting.
Salut recunoastere_gazda(Retea &r, Asteptat &a);
// The guest's step, new (`revenire` false) or coming back: BUN once the
// host has proved the code or the return secret; OCUPAT when a new guest
// is told the seat is taken; COD_GRESIT when the code was not the host's;
// GRESIT, INCHIS, TACUT, NECUNOSCUT as for a greeting.
Salut recunoastere_oaspete(Retea &r, Asteptat &a, bool revenire);
// Connection a, proved, is the game's: its keys from its secret, and, for
// a new guest, the return secret kept.
void recunoastere_legare(Retea &r, const Asteptat &a);

// pecete.cpp: the sealed records on the game's connection (Canal).
// New keys from a connection's secret, both counts at nothing.
void canal_nou(Canal &c, const unsigned char *secret, bool gazda);
// Seals s (n bytes, at most PECETE_TEXT_MAX) as one record and sends what
// it can: n, or 0 when there is no room for it now, -1 once l is gone.
long canal_trimitere(Retea &r, Legatura l, const char *s, std::size_t n);
// Sends what is sealed and not yet taken: the count, -1 once l is gone.
long canal_golire(Retea &r, Legatura l);
bool canal_golit(const Canal &c);
// Opens what has come on l into buf (room for n bytes, at least
// PECETE_TEXT_MAX): the count, or as retea_citire_de_la says when nothing
// was opened; -2 also for a record that does not open.
long canal_citire(Retea &r, Legatura l, char *buf, std::size_t n);
// Whether a whole record waits, read but not opened.
bool canal_de_deschis(const Canal &c);
// This side's end, sealed: what waits, then the leaving record. Only
// calls to the edge: safe in a signal handler.
void canal_plecare(const Retea &r, Legatura l);

// cod.cpp: the game's code, made from random bytes (n of them, at least
// 3): false when they would make it unevenly (more are needed).
bool cod_din(const unsigned char *b, std::size_t n, char *cod);
// A new code for the host's game, from the edge's random bytes; false when
// there are none.
bool cod_nou(Retea &r);
// A wrong code tried at the host, counted: 0, or after the fifth since its
// code was made, 1 once a new code is made, -1 when none can be.
int cod_gresit(Retea &r);

// vesti.cpp: keeps text for the player; a count (`numarata`) replaces the
// last count shown where nothing came between.
void vestire(Vesti &v, const char *text, bool numarata = false);

// tinta.cpp: the host to join (retea_tinta and its kin in retea.h).
std::size_t tinta_noua(Retea &r, const char *adresa, const char *port);
Legatura tinta_urmatoare(Retea &r);

// sesiune.cpp: the game's connection.
bool jeton_nou(Retea &r); // false: no secrets to make one from
void sesiune_incheiere(Retea &r, Preluare p);
void sesiune_trimitere(Retea &r);
void sesiune_citire(Retea &r);
void sesiune_gazda(Retea &r);
void sesiune_cadere(Retea &r);

// deschidere.cpp: opening the connection before the game (RETEA_DESCHIDERE),
// driving the machine with the system's clock and waits.
int deschidere(Retea &r, bool gazda, const char *adresa, const char *port, const char *cod);
