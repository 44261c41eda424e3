// The command line. Options are read in one pass, in the usual form:
// short ones alone or together (-hV), a short one's value right after it
// (-c1); long ones with their value after "=" (--nivel=greu), or, when the
// value is required, as the next argument (--nivel greu); "--" ends the
// options. The game takes no other arguments.
#include "optiuni.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include <string>
#include <strings.h>

#include "../limba/limba.h"
#include "../retea/retea.h"

namespace {

// The help, its default port written in where it says %s.
const char ajutor[] =
    N_("Utilizare: xsio [OPTIUNI]\n"
       "\n"
       "X SI O: jocul de X si O in terminal, cu doi jucatori la aceeasi tastatura\n"
       "sau la doua calculatoare, ori cu unul singur impotriva calculatorului.\n"
       "Jucatorul 1 alege X sau O, apoi jucatorii introduc pe rand numarul unei\n"
       "casute libere, de la 1 (stanga sus) la 9 (dreapta jos), rand cu rand, pana\n"
       "cand unul completeaza un rand, o coloana sau o diagonala, sau tabla se\n"
       "umple. Dupa fiecare joc, 1 inseamna un joc nou, orice altceva iesirea.\n"
       "\n"
       "Optiuni:\n"
       "  -c, --calculator[=N]  calculatorul joaca pentru jucatorul N, 1 sau 2\n"
       "                        (fara N: jucatorul 2, iar omul muta primul)\n"
       "      --nivel=NIVEL     usor (la intamplare), mediu (completeaza si\n"
       "                        blocheaza liniile) sau greu (nu pierde niciodata);\n"
       "                        implicit mediu; doar cu --calculator\n"
       "      --samanta=N       alegerile calculatorului se repeta la acelasi N\n"
       "                        (numar natural); doar cu --calculator\n"
       "  -g, --gazda[=[ADRESA:]PORT]\n"
       "                        gazduieste jocul, ca jucatorul 1: asteapta jucatorul\n"
       "                        2 pe PORT (implicit %s), pe toate adresele sau pe\n"
       "                        ADRESA\n"
       "      --loc=SECUNDE     gazda tine locul jucatorului 2 atatea secunde\n"
       "                        (1-3600, implicit 120) cand legatura cade; doar\n"
       "                        cu --gazda\n"
       "      --conectare=ADRESA[:PORT]\n"
       "                        intra ca jucatorul 2 in jocul gazduit la ADRESA\n"
       "                        (IPv6 intre paranteze drepte: [::1]:PORT)\n"
       "      --cod=COD         codul jocului, pe care il arata gazda (fara el,\n"
       "                        e cerut la terminal); doar cu --conectare\n"
       "      --fara-cod        joc fara cod, ca versiunile mai vechi si nc:\n"
       "                        oricine din retea il poate citi si prelua\n"
       "  -h, --help            afiseaza acest ajutor si iese\n"
       "  -V, --version         afiseaza versiunea si iese\n"
       "  --                    incheie optiunile\n"
       "\n"
       "Merg si numele englezesti ale optiunilor: --computer, --level (easy, medium,\n"
       "hard), --seed, --host, --seat, --join, --code si --no-code.\n"
       "\n"
       "Mediu:\n"
       "  NO_COLOR              nevid: fara culori\n"
       "  TERM                  nesetat, gol sau dumb: doar textul, fara secvente\n"
       "                        de control\n"
       "\n"
       "Stare de iesire:\n"
       "  0  jocul s-a incheiat la intrebarea de reluare, sau dupa ajutor ori versiune\n"
       "  1  intrarea s-a terminat in timpul unui joc sau nu poate fi citita, ori\n"
       "     iesirea nu poate fi scrisa\n"
       "  2  linie de comanda gresita\n"
       "  3  conexiunea nu poate fi facuta (portul, gazda) sau eroare de protocol\n"
       "  4  jocul la care te conectezi are deja jucatorul 2\n"
       "  5  codul jocului este gresit\n"
       "  128+N  oprit de semnalul N: 130 pentru Ctrl-C\n");

// What the command line asks for, read before anything is done.
struct Cereri {
  bool ajutor;
  bool versiune;
  const char *arg_nivel; // the arguments that set the level and the seed
  const char *arg_samanta;
  const char *arg_gazda; // the arguments that asked for a game at two computers
  const char *arg_conectare;
  const char *arg_calculator;
  const char *arg_loc; // the argument that set the seat's time
  const char *arg_cod; // the arguments about the code
  const char *arg_fara_cod;
};
Cereri cereri;

/*
 * Writes the help or the version: status 0 once it is written, else 1 and
 * one line on standard error, as for any output that cannot be written.
 */
int tiparire(const char *text) {
  std::cout << text << std::flush;
  if (!std::cout) {
    std::cerr << _("xsio: iesirea nu poate fi scrisa\n") << std::flush;
    return 1;
  }
  return 0;
}

/*
 * One line on standard error, naming what is wrong and, for a value of a
 * few words, the ones accepted; the status of a usage error.
 */
int eroare(const char *ce, const std::string &arg, const char *valori = nullptr) {
  std::cerr << "xsio: " << _(ce) << " '" << arg << "'";
  if (valori != nullptr) {
    std::cerr << " (" << _(valori) << ")";
  }
  std::cerr << _("; vezi xsio --help\n");
  return 2;
}

// The options: the long name, its English one, the short one (0 for none),
// whether a value is taken (0 never, 1 maybe, 2 always), and what the
// option does with the value (nullptr when none was given); false for a
// wrong value. An option whose value is one of a few words names them when
// it is given another.
struct Optiune {
  const char *lung;
  const char *englez;
  char scurt;
  int valoare;
  bool (*aplica)(Optiuni &o, const char *val, const char *arg);
  const char *valori = nullptr;
};

const Optiune optiuni[] = {
    {"help", "help", 'h', 0,
     [](Optiuni &, const char *, const char *) {
       cereri.ajutor = true;
       return true;
     }},
    {"version", "version", 'V', 0,
     [](Optiuni &, const char *, const char *) {
       cereri.versiune = true;
       return true;
     }},
    {"calculator", "computer", 'c', 1,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_calculator = arg;
       if (val == nullptr) {
         o.calculator = 2;
         return true;
       }
       o.calculator = std::strcmp(val, "1") == 0 ? 1 : std::strcmp(val, "2") == 0 ? 2 : 0;
       return o.calculator != 0;
     }},
    {"nivel", "level", 0, 2,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_nivel = arg;
       // In either language, in any letter case.
       static const char *const niveluri[][2] = {
           {"usor", "easy"}, {"mediu", "medium"}, {"greu", "hard"}};
       o.nivel = -1;
       for (int n = 0; n < 3; n++) {
         if (strcasecmp(val, niveluri[n][0]) == 0 || strcasecmp(val, niveluri[n][1]) == 0) {
           o.nivel = n;
         }
       }
       return o.nivel >= 0;
     },
     N_("usor, mediu sau greu")},
    {"gazda", "host", 'g', 1,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_gazda = arg;
       o.la_distanta = 2;
       return val == nullptr || adresa_optiune(val, true, o);
     }},
    {"conectare", "join", 0, 2,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_conectare = arg;
       o.la_distanta = 1;
       return adresa_optiune(val, false, o);
     }},
    {"loc", "seat", 0, 2,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_loc = arg;
       unsigned long long s = 0;
       if (!numar_optiune(val, s) || s < 1 || s > LOC_MAX_S) {
         return false;
       }
       o.loc_s = static_cast<int>(s);
       return true;
     }},
    {"cod", "code", 0, 2,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_cod = arg;
       return cod_citit(val, o.cod);
     },
     N_("un numar si doua cuvinte, ca 7-ploaie-masa")},
    {"fara-cod", "no-code", 0, 0,
     [](Optiuni &o, const char *, const char *arg) {
       cereri.arg_fara_cod = arg;
       o.fara_cod = true;
       return true;
     }},
    {"samanta", "seed", 0, 2,
     [](Optiuni &o, const char *val, const char *arg) {
       cereri.arg_samanta = arg;
       o.cu_samanta = numar_optiune(val, o.samanta);
       return o.cu_samanta;
     }},
};

/*
 * A long option, "--name" or "--name=value" (or "--name value" when the
 * value is required, taking the next argument); 0 when it is right, else 2.
 */
int lunga(int argc, char **argv, int &i, Optiuni &cerute) {
  const char *arg = argv[i];
  const char *egal = std::strchr(arg, '=');
  const std::string nume(arg + 2, egal != nullptr ? egal : arg + std::strlen(arg));
  for (const Optiune &opt : optiuni) {
    if (nume != opt.lung && nume != opt.englez) {
      continue;
    }
    const char *val = egal != nullptr ? egal + 1 : nullptr;
    if (opt.valoare == 0 && val != nullptr) {
      return eroare(N_("optiunea nu primeste valoare"), arg);
    }
    std::string cu_valoare = arg;
    if (opt.valoare == 2 && val == nullptr) {
      if (i + 1 >= argc) {
        return eroare(N_("optiunea cere o valoare"), arg);
      }
      val = argv[++i];
      cu_valoare += std::string(" ") + val;
    }
    return opt.aplica(cerute, val, arg) ? 0 : eroare(N_("valoare gresita"), cu_valoare, opt.valori);
  }
  return eroare(N_("optiune necunoscuta"), arg);
}

/* Short options, alone or together; 0 when they are right, else 2. */
int scurte(const char *arg, Optiuni &o) {
  for (const char *p = arg + 1; *p != '\0'; p++) {
    const Optiune *gasit = nullptr;
    for (const Optiune &opt : optiuni) {
      if (opt.scurt != 0 && opt.scurt == *p) {
        gasit = &opt;
      }
    }
    const std::string optiune = {'-', *p};
    if (gasit == nullptr) {
      return eroare(N_("optiune necunoscuta"), optiune);
    }
    if (gasit->valoare != 0 && p[1] != '\0') {
      // The rest of the argument is the value.
      return gasit->aplica(o, p + 1, arg) ? 0 : eroare(N_("valoare gresita"), arg);
    }
    if (!gasit->aplica(o, nullptr, arg)) {
      return eroare(N_("valoare gresita"), optiune);
    }
  }
  return 0;
}

} // namespace

int OPTIUNI(int argc, char **argv, Optiuni &o) {
  o = Optiuni();
  cereri = Cereri{};
  bool in_optiuni = true;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    int cod = 0;
    if (in_optiuni && std::strcmp(arg, "--") == 0) {
      in_optiuni = false;
    } else if (in_optiuni && std::strncmp(arg, "--", 2) == 0) {
      cod = lunga(argc, argv, i, o);
    } else if (in_optiuni && arg[0] == '-' && arg[1] != '\0') {
      cod = scurte(arg, o);
    } else {
      cod = eroare(N_("argument neasteptat"), arg);
    }
    if (cod != 0) {
      return cod;
    }
  }
  // The level and the seed are the computer's: nothing without it.
  const char *al_calculatorului =
      cereri.arg_nivel != nullptr ? cereri.arg_nivel : cereri.arg_samanta;
  if (al_calculatorului != nullptr && o.calculator == 0) {
    return eroare(N_("optiune folosita fara --calculator"), al_calculatorului);
  }
  // The seat is the host's to keep.
  if (cereri.arg_loc != nullptr && cereri.arg_gazda == nullptr) {
    return eroare(N_("optiune folosita fara --gazda"), cereri.arg_loc);
  }
  // The code is the guest's to give; without a code, a game at two computers.
  if (cereri.arg_cod != nullptr && cereri.arg_conectare == nullptr) {
    return eroare(N_("optiune folosita fara --conectare"), cereri.arg_cod);
  }
  if (cereri.arg_cod != nullptr && cereri.arg_fara_cod != nullptr) {
    return eroare(N_("optiuni care nu merg impreuna"), cereri.arg_fara_cod);
  }
  if (cereri.arg_fara_cod != nullptr && o.la_distanta == 0) {
    return eroare(N_("optiune folosita fara --gazda sau --conectare"), cereri.arg_fara_cod);
  }
  // Hosting, joining and the computer: one of them at most.
  const char *retea = cereri.arg_gazda != nullptr ? cereri.arg_gazda : cereri.arg_conectare;
  if (cereri.arg_gazda != nullptr && cereri.arg_conectare != nullptr) {
    return eroare(N_("optiuni care nu merg impreuna"), cereri.arg_conectare);
  }
  if (retea != nullptr && cereri.arg_calculator != nullptr) {
    return eroare(N_("optiuni care nu merg impreuna"), retea);
  }
  if (cereri.ajutor) {
    char text[8192];
    std::snprintf(text, sizeof text, _(ajutor), XSIO_PORT_IMPLICIT);
    return tiparire(text);
  }
  if (cereri.versiune) {
    return tiparire("xsio " XSIO_VERSIUNE "\n");
  }
  return -1;
}
