// Runs the built program with standard input from a file and standard
// output to a file, as a script would.
//
// XSIO_BIN names the program; XSIO_RUNNER, when set, is a program that runs
// it (an emulator), and XSIO_FOLD_CRLF=1 folds CR LF line ends to LF.
#pragma once

#include <string>
#include <vector>

struct Rezultat {
  std::string iesire; // all the program wrote on standard output
  int status;         // exit status, or 128 + the signal that ended it
  std::string erori;  // all it wrote on standard error
};

enum class Iesire {
  fisier,  // standard output is a file
  inchisa, // standard output is closed
  teava,   // a pipe whose reader has gone
  plina,   // a full disk (/dev/full): every write fails
};

// How standard input is given to the program.
enum class Intrare {
  citire,          // the file named, opened for reading (a directory too)
  inchisa,         // closed
  scriere,         // the file named, opened for writing only, as nohup gives /dev/null
  terminal_inchis, // a terminal that has hung up: every read fails (EIO)
};

// Runs the program with standard input from the file `intrare` and the
// command-line arguments `args`.
Rezultat rulare(const std::string &intrare, Iesire iesire = Iesire::fisier,
                const std::vector<std::string> &args = {}, Intrare mod = Intrare::citire);

// The program started and still running, its output going to files.
struct Proces {
  int pid = -1;
  std::string iesire_cale, erori_cale;
  int intrare_fd = -1; // the writing end of its standard input, when a pipe
};

// Starts the program as rulare does, without waiting for it; with `intrare`
// empty, its standard input is a pipe the test writes to. With `nativ`,
// the program of this platform (XSIO_NATIV_BIN, else the default build) is
// started, never through XSIO_RUNNER: the other side of a game played
// against another build.
Proces lansare(const std::string &intrare, const std::vector<std::string> &args,
               Iesire iesire = Iesire::fisier, bool nativ = false, Intrare mod = Intrare::citire);

// In a game at two computers against another build (XSIO_RETEA_ROL=gazda
// or oaspete), the build under test plays that side: true for the other
// side (`rol`), which this platform's own build plays.
bool nativ(const char *rol);

// Waits (at most `secunde`) until the program's standard error holds `text`.
bool asteptare_erori(const Proces &p, const std::string &text, int secunde = 10);

// The game's code a host shows on standard error, as the guest's option
// "--cod=CODE", waited for (at most 10 s); empty when none came.
std::string cod_gazda(const Proces &gazda);

// Waits (at most 10 s) until the program's standard output holds `text` n times.
bool asteptare_iesire(const Proces &p, const std::string &text, std::size_t n = 1);

// Waits (at most `secunde`) until the program ends by itself, its input
// left open; it is left for sfarsit to take.
bool asteptare_oprire(const Proces &p, int secunde = 10);

// Waits for the program to end (killing it after 60 s) and takes what it wrote.
Rezultat sfarsit(Proces &p);

// Runs the program (never through XSIO_RUNNER) with standard input from
// the file `intrare` and output thrown away, and returns its own peak
// resident memory in KiB, read as it exits; -1 when it cannot be read.
long varf_memorie_kb(const std::string &intrare);

// Writes s to a new file in the test's temporary folder and returns its path.
std::string fisier_temporar(const std::string &nume, const std::string &s);

// The whole contents of a file.
std::string citire(const std::string &cale);
