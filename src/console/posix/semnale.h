// Signals on a terminal.
#pragma once

#include <csignal>

// Handlers that give the terminal back on the signals that end the program,
// and that note a stop (Ctrl-Z), a continue and a resize, which are held
// back except while the program waits with masca_asteptare.
void prindere_semnale();

// A stop the handler noted: the terminal is given back and the program
// stops, until it is continued; the window is then to be painted again.
// Nothing when no stop was noted.
void oprire_ceruta();

// Whether prindere_semnale has taken the stop, the continue and the
// resize: only then can one be pending for the program to take.
bool semnale_prinse();

// Only the handlers of the signals that end the program, where there is no
// terminal to give back: the other computer still reads that this player
// left.
void prindere_fatale();

// The signal mask to wait with: the current one with the stop, the
// continue and the resize let in.
sigset_t masca_asteptare();

// Leaves the alternate screen with one prepared write and sets the
// terminal's modes as found; safe in a handler. The terminal's own colours
// the window changed are given back first, then forgotten. With
// `dupa_fereastra`, that is called once the window is gone and before the
// terminal's modes are given back, while it still echoes nothing.
void predare_terminal(void (*dupa_fereastra)() = nullptr);

// The n bytes s give back one of the terminal's own colours the window
// changes: written on the way out, after those given before.
void predare_culori(const char *s, std::size_t n);

// Sets the handler f for sig, with flags, nothing else blocked while it
// runs.
void instalare(int sig, void (*f)(int), int flags);

// Whether sig is ignored (as the program was started, or since).
bool ignorat(int sig);
