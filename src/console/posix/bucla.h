// The terminal's one loop: where the program waits, and where what came
// meanwhile is acted on. A stop, a continue and a resize are let in only
// here; their flags, the keys and the connection are taken in that order,
// each turn, in one place.
#pragma once

// What a caller waits for, besides the time: keys typed (they are read
// and decoded when they come), something new on the connection (or its
// end), or room on it to send more. With none of them, the loop waits for
// the time alone, and takes in what is typed meanwhile.
enum Cautat { DOAR_TIMP = 0, TASTE = 1, DIN_RETEA = 2, SPRE_RETEA = 4 };

// How the loop ended: what was waited for came (keys were read, the
// connection moved); the time was up; the output can no longer be
// written; the other side is gone, so no key is waited for any more.
enum Tura { VENIT, TERMEN, FARA_IESIRE, FARA_RETEA };

// Turns until what `cautat` names comes, or the clock (ceas_ms) reaches
// `pana_la` (-1: no limit). While it waits for the connection, the notice
// says that the player `jucator`, at the other computer, is to type.
Tura bucla(int cautat, long long pana_la, int jucator = 0);

// Takes a stop or a continue that came while the program was busy, and
// paints the window again if it is due, so a Ctrl-Z is not held up by a
// long run of typed-ahead entries.
void preluare_semnale();
