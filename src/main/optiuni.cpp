// The command line. Options are read in one pass, in the usual form:
// short ones alone or together (-hV), long ones with their value after
// "=" (--name=value); "--" ends the options. The game takes no other
// arguments.
#include "optiuni.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

const char *const ajutor =
    "Utilizare: xsio [OPTIUNI]\n"
    "\n"
    "X SI O: jocul de X si O in terminal, cu doi jucatori la aceeasi tastatura.\n"
    "Jucatorul 1 alege X sau O, apoi jucatorii introduc pe rand numarul unei\n"
    "casute libere, de la 1 (stanga sus) la 9 (dreapta jos), rand cu rand,\n"
    "pana cand unul completeaza un rand, o coloana sau o diagonala, sau tabla\n"
    "se umple. Dupa fiecare joc, 1 inseamna un joc nou, orice altceva iesirea.\n"
    "\n"
    "Optiuni:\n"
    "  -h, --help      afiseaza acest ajutor si iese\n"
    "  -V, --version   afiseaza versiunea si iese\n"
    "  --              incheie optiunile\n"
    "\n"
    "Mediu:\n"
    "  NO_COLOR        nevid: fara culori\n"
    "  TERM            nesetat, gol sau dumb: doar textul, fara secvente de control\n"
    "\n"
    "Stare de iesire:\n"
    "  0  jocul s-a incheiat la intrebarea de reluare, sau dupa ajutor ori versiune\n"
    "  1  intrarea s-a terminat in timpul unui joc, sau iesirea nu mai poate fi scrisa\n"
    "  2  linie de comanda gresita\n";

bool cere_ajutor = false;
bool cere_versiune = false;

/* One line on standard error, naming what is wrong; the status of a usage error. */
int eroare(const std::string &ce, const char *arg) {
  std::cerr << "xsio: " << ce << " '" << arg << "'; vezi xsio --help\n";
  return 2;
}

/* A long option, "--name" or "--name=value"; 0 when it is right, else 2. */
int lunga(const char *arg) {
  const char *egal = std::strchr(arg, '=');
  const std::string nume(arg + 2, egal != nullptr ? egal : arg + std::strlen(arg));
  if (nume == "help" || nume == "version") {
    if (egal != nullptr) {
      return eroare("optiunea nu primeste valoare", arg);
    }
    (nume == "help" ? cere_ajutor : cere_versiune) = true;
    return 0;
  }
  return eroare("optiune necunoscuta", arg);
}

/* Short options, alone or together; 0 when they are right, else 2. */
int scurte(const char *arg) {
  for (const char *p = arg + 1; *p != '\0'; p++) {
    if (*p == 'h') {
      cere_ajutor = true;
    } else if (*p == 'V') {
      cere_versiune = true;
    } else {
      const char optiune[] = {'-', *p, '\0'};
      return eroare("optiune necunoscuta", optiune);
    }
  }
  return 0;
}

} // namespace

int OPTIUNI(int argc, char **argv) {
  cere_ajutor = false;
  cere_versiune = false;
  bool optiuni = true;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    int stare = 0;
    if (optiuni && std::strcmp(arg, "--") == 0) {
      optiuni = false;
    } else if (optiuni && std::strncmp(arg, "--", 2) == 0) {
      stare = lunga(arg);
    } else if (optiuni && arg[0] == '-' && arg[1] != '\0') {
      stare = scurte(arg);
    } else {
      stare = eroare("argument neasteptat", arg);
    }
    if (stare != 0) {
      return stare;
    }
  }
  if (cere_ajutor) {
    std::cout << ajutor << std::flush;
    return 0;
  }
  if (cere_versiune) {
    std::cout << "xsio " XSIO_VERSIUNE "\n" << std::flush;
    return 0;
  }
  return -1;
}
