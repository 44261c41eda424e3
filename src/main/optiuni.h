// The command line: options read before the game shows or reads anything,
// into one value that main hands to the parts that need it. (The console's
// output filter is set up before main, but writes nothing until the game
// does.)
#pragma once

#include "../retea/retea.h"

// What the command line asks for.
struct Optiuni {
  // The player the computer plays, 1 or 2 (0: none), and how it plays:
  // 0 at random, 1 completing and blocking lines, 2 perfectly.
  int calculator = 0;
  int nivel = 1;
  // A seed for the computer's choices, when one is given.
  bool cu_samanta = false;
  unsigned long long samanta = 0;
  // The player at the other computer: 2 when this side hosts the game, 1
  // when it joins one, 0 when both players share this keyboard.
  int la_distanta = 0;
  // Where to listen (empty: every address) or whom to join, and the port.
  char adresa[256] = "";
  char port[6] = XSIO_PORT_IMPLICIT;
  // How long the host keeps player 2's seat through a break, in seconds.
  int loc_s = 120;
  // The game's code, as the host shows it (empty: the guest is asked for
  // it), and whether the game is to be played without one.
  char cod[COD_MAX] = "";
  bool fara_cod = false;
};

// Reads the command line into o. Returns -1 when the game is to be played;
// otherwise the text asked for has been written and the result is the
// program's exit status: 0 after the help or the version, 2 after a wrong
// command line (one line on standard error).
int OPTIUNI(int argc, char **argv, Optiuni &o);

// ---- Addresses (adresa.cpp) -------------------------------------------------

// A port, 1 to 65535 in decimal digits only, into o.port; false when s is
// none.
bool port_optiune(const char *s, Optiuni &o);

// ADRESA[:PORT] (with `cu_port_singur`, also PORT alone) into o.adresa and
// o.port: an IPv6 address in brackets, [::1]:PORT; a bare address with more
// than one colon is an IPv6 address without a port. False when s is none.
bool adresa_optiune(const char *s, bool cu_port_singur, Optiuni &o);

// A non-negative integer written in decimal digits only, that fits in v.
bool numar_optiune(const char *s, unsigned long long &v);
