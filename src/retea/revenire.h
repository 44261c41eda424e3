// Coming back after a break, in the framed form: the guest connects again
// from whatever address it now has and greets with its token; the host
// goes on listening and takes back only the guest holding the seat.
#pragma once

#include <cstddef>

#include "retea.h"

// The guest: one step of connecting again, its token and count of lines
// received given for its greeting. The connection once the host has
// greeted on it; -1 while none is; -2 once the host's computer refused
// a try at each of its addresses: nothing listens there, its game is gone.
Legatura revenire_oaspete(const char *jeton, unsigned long long primite);

// The guest gives up connecting again.
void revenire_oaspete_oprire();

// The host: takes in who has connected and hears them out. The connection
// of the guest holding the seat (token `jeton`), greeted, with in primite
// the count of lines it has received; -1 when it is not there. While the
// game's connection is up (`legat_din`: when something last came on it;
// -1 in a break), a greeting with the token is held TINUT_MS, and taken
// only if the game's connection stays silent meanwhile: a live guest
// keeps its seat against anyone who has read its token. A stranger, a
// wrong token or one whose guest answers is turned away, told in veste
// (empty when nothing is to be told), and `respins` set. False in
// `ascultare` once no more can be taken.
Legatura revenire_gazda(const char *jeton, long long legat_din, unsigned long long &primite,
                        char *veste, std::size_t max, bool &ascultare, bool &respins);

// The connections coming back to wait on, into u: their count.
std::size_t revenire_urmarite(Urmarit *u, std::size_t max);

// Milliseconds until a step is due even if nothing comes (`oaspete`: the
// guest is connecting again); -1 for never.
int revenire_termen_ms(bool oaspete);
