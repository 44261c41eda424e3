// What this side sends in the framed form: its player's lines, kept until
// the other side says it has them, and the connection's own short lines.
#pragma once

#include <cstddef>

#include "retea.h"

// Whether a line of n bytes (its mark and line end counted) fits among
// those kept.
bool trimise_loc(std::size_t n);

// Keeps the player's line s (n bytes, its line end included) to be sent
// with its mark.
void trimise_punere(const char *s, std::size_t n);

// The other side has the first m lines: they need not be kept. False when
// it says it has lines never sent.
bool trimise_confirmare(unsigned long long m);

// A new connection: everything kept not yet confirmed goes again, and no
// line of the connection's own is half sent.
void trimise_de_la_capat();

// A line of the connection's own (its line end included), sent between the
// player's lines; false when another is still on its way.
bool trimise_proprie(const char *text);

// Sends what connection l takes now, each line whole before another is
// begun: the bytes taken, -1 when the connection is gone.
long trimise_golire(Legatura l);

// Whether everything has been handed to the connection; whether the other
// side has confirmed every line.
bool trimise_golite();
bool trimise_confirmate();

// Nothing sent or kept: a new game.
void trimise_noi();
