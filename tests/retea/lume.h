// A world of byte strings for the connection's machine: each connection
// is what came on it and what the machine sent, with no socket and no
// clock. The machine's edge (`MARGINE_LUME`) acts on the one world
// `lume`, which a test sets up and reads.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "retea/masina.h"

struct Capat {
  std::string intrare;  // came from the other side, not yet read
  int apoi = -1;        // what reading says once it is read: -1 nothing yet, 0 closed,
                        // -2 failed, -3 silent
  std::string iesire;   // what the machine sent
  long loc = 1 << 20;   // room to send, in bytes, until the test gives more
  int conectare = 1;    // being made: 1 made, 0 not yet, -1 failed, -2 refused
  std::string de_la;    // where it came from
  bool inchisa = false; // closed by the machine, with a close or a reset
  bool abandonata = false;
  bool sfarsit = false; // the machine sends nothing more on it
};

struct Lume {
  std::vector<Capat> capete;
  std::deque<Legatura> de_acceptat; // connected to the host, not yet taken
  bool asculta = false;
  bool acceptare_stricata = false;
  std::vector<int> refuzuri; // outcomes of the next connections made by the guest
  std::size_t adrese = 1;    // how many addresses the host's name has
  bool locale = false;       // and whether they are this computer's own (a tunnel)
  unsigned char secret = 0;

  // A new connection: its handle.
  Legatura noua(const std::string &intrare = "", const std::string &de_la = "");
  Capat &operator[](Legatura l) {
    return capete.at(static_cast<std::size_t>(l));
  }
  // Connections the machine has not closed.
  std::size_t deschise() const;
};

extern Lume lume;

// The lines of the other player's that came whole to r, joined by '|'.
std::string linii_primite(Retea &r);

// What r told its player, in order.
std::vector<std::string> vesti_spuse(Retea &r);
extern const Margine MARGINE_LUME;
