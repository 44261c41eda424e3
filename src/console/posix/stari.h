// The state the parts of the terminal console share: flags one part sets
// and others read, signal handlers included. Nothing here calls anything.
#pragma once

#include <csignal>

// Colours are shown (NO_COLOR is not set, or empty).
extern bool culori;

// Set while the game's window is on the screen and not yet given back.
extern volatile std::sig_atomic_t activ;

// Set by the signal handlers when the program goes on after a stop: the
// window must be painted again before anything more is shown or read.
extern volatile std::sig_atomic_t continuat;

// Set by the signal handler when the terminal changes size: the window is
// painted again at the new size.
extern volatile std::sig_atomic_t redimensionat;

// Set once the terminal is given back at the end: nothing paints the
// window again.
extern bool predat;

// Clicks are asked of the terminal while the window is open: the console
// reads the terminal's keys itself.
extern bool cu_clicuri;

// Set while the terminal reports clicks: they are turned off again
// wherever the terminal is given back.
extern volatile std::sig_atomic_t clicuri_pornite;

// The terminal opened again for writes that never block, or -1: standard
// output is written instead.
extern int iesire_terminal;
