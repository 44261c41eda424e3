// The program's one wait on a terminal: for a key, the computer's pause or
// the connection. A stop (Ctrl-Z), a continue and a resize are taken only
// while waiting here, and the window is painted again when the program
// goes on. The connection, when there is one, is watched at every wait, so
// its closing is told at once.
#pragma once

// Until a key can be read; false when the output can no longer be written.
bool asteptare_tasta();

// Until a key can be read, at most ms milliseconds; false when none came
// (or the output can no longer be written).
bool asteptare_tasta_cel_mult(int ms);

// For ms milliseconds: the computer's pause (0: only a look for a stop).
void asteptare_pauza(int ms);

// Until something new comes on the connection, or it is closed, for an
// entry of player `jucator`, at the other computer, as the screen says
// meanwhile; false when the output can no longer be written.
bool asteptare_date_retea(int jucator);

// Until the connection takes more to send; false when the output can no
// longer be written.
bool asteptare_loc_trimitere();

// Takes a stop or a continue that came while the program was busy, and
// paints the window again if it is due, so a Ctrl-Z is not held up by a
// long run of typed-ahead entries.
void preluare_semnale();
