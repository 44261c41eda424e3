// The game's connection, shared by its steps (sesiune.cpp) and what the
// game and the console call (legatura.cpp): declared once here.
#pragma once

#include "retea.h"

// A sign of life goes after this long without anything sent; a connection
// silent this long is broken; a seat is kept this long.
constexpr long long SEMN_MS = 1000;
constexpr long long TACERE_MS = 11000;
constexpr long long LOC_PASTRAT_MS = 120000;
extern long long loc_pastrat_ms; // the seat's time of this game: the host's choice

// None yet; connected; broken, waited out; ended.
enum Stare { NICIUNA, LEGAT, CAZUT, INCHEIAT };
extern Stare stare;
extern int forma;  // the form of the lines: 1 plain, 2 framed
extern bool gazda; // this side holds the game, and player 2's seat
extern Legatura conexiune;
extern bool ascultare; // the host still listens for the guest coming back
extern char jeton[JETON_LUNG + 1];
extern bool are_jeton;
extern long long ultima_primire;
extern long long ultima_trimitere;
extern long long cazut_la;
extern bool numar_datorat;  // lines came: the count is due
extern bool asteapta_numar; // back: nothing sent before the host's count
extern bool sfarsit_cerut;  // this player's input has ended
extern bool sfarsit_trimis; // and its end is sent
extern bool loc_cerut;      // plain form: a send waits for room
extern Preluare de_spus;    // the end, to be told once

// The host gives player 2's seat a new token, from the system's source of
// secrets; false when it has none (the seat then cannot be taken back).
bool jeton_nou();

// The game at two computers has ended, for the reason p, told once.
void sesiune_incheiere(Preluare p);

// Sends what waits, a sign of life when due, and the end once all is had.
void sesiune_trimitere();

// What came on the game's connection.
void sesiune_citire();

// The host takes back the guest holding the seat, and turns others away.
void sesiune_gazda();

// The guest connects again; either side gives up once the seat's time is
// out.
void sesiune_cadere();
