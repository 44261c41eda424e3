// A message about the connection, where the player reads it.
#pragma once

// While the window is open, on a line of its own in it (what was being
// typed shows again below), kept to be said again once the window closes;
// else on standard error, after what the game wrote.
void mesaj(const char *text);

// A count (of connections turned away) that replaces the last one shown
// in the window where nothing has been shown or typed since: one line
// updated, not a line each. Elsewhere, as mesaj.
void mesaj_numarat(const char *text);

// Says the last message shown in the window again on standard error, once
// the terminal is given back, so the player still reads why the game ended.
void mesaj_repetat();
