// The built program on a pseudo-terminal, looked at through a terminal
// emulator's screen (libvterm), as a person at the terminal sees it:
// everything the terminal receives, the program's output and the echo of
// what is typed, goes into the emulator.
//
// The program runs under a small job-control shell of the test's own, so
// that it can be stopped (Ctrl-Z) and continued (fg) as under a real shell:
// the shell takes the terminal back while the program is stopped, and
// gives it back on a line "fg"; a line "bg" continues it in the background.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <termios.h>

struct VTerm;
struct VTermScreen;

// What one cell of the screen shows. Attributes use the console's encoding:
// low nibble foreground, high nibble background, blue 1, green 2, red 4,
// intensity 8; -1 for the terminal's default colour.
struct Celula {
  char ch;              // 0 for a cell no character was written to
  int fg;               // 0..15, or -1
  int bg;               // 0..15, or -1
  int atribut() const { // both halves, or -1 when either is the default
    return fg < 0 || bg < 0 ? -1 : bg << 4 | fg;
  }
};

// How the program is started.
enum Pornire {
  IN_PRIM_PLAN = 0, // in the terminal's foreground, its echo on
  FARA_ECOU = 1,    // the terminal's echo off (stty -echo) before it starts
  IN_FUNDAL = 2,    // in the background (xsio &); "fg" brings it to the front
  FARA_SIGHUP = 4,  // with the hangup signal ignored, as under nohup
  // In the background, and its parent gone at once, as for (xsio &) in a
  // script: it belongs to the test from then on (program(), asteptare_iesire).
  FARA_PARINTE = 8,
  FARA_SIGTTOU = 16, // with SIGTTOU ignored: it may change the terminal from the background
  // With FARA_PARINTE: the parent stays, in the program's job, until the
  // test ends it, as a wrapper script that ends while the program waits.
  PARINTE_RAMANE = 32,
};

// The command started instead of the built xsio, the test's arguments
// after it (the Windows build under wine: {"wine", "xsio.exe"}); empty for
// xsio itself.
extern std::vector<std::string> program_inlocuit;

// The program started instead of xsio while this lives.
struct ProgramInlocuit {
  explicit ProgramInlocuit(std::vector<std::string> p) {
    program_inlocuit = std::move(p);
  }
  ~ProgramInlocuit() {
    program_inlocuit.clear();
  }
  ProgramInlocuit(const ProgramInlocuit &) = delete;
  ProgramInlocuit &operator=(const ProgramInlocuit &) = delete;
};

// The terminal's modes as one line, like stty -g: flags and control keys.
std::string stty(const struct termios &t);

struct Ecran {
  // Starts xsio on a rows x cols terminal with TERM=xterm-256color,
  // LC_ALL=C.UTF-8 and NO_COLOR unset, then `env` (NAME=VALUE, or NAME alone to unset) and
  // the arguments `args`. The screen first shows `inainte`, the user's
  // own screen before the game starts. With `intrare` (a descriptor), the
  // program's standard input is that instead of the terminal.
  Ecran(int rows, int cols, const std::vector<std::string> &env = {},
        const std::vector<std::string> &args = {},
        const std::string &inainte = "user@host:~$ xsio\r\n", int pornire = IN_PRIM_PLAN,
        int intrare = -1);
  ~Ecran();
  Ecran(const Ecran &) = delete;
  Ecran &operator=(const Ecran &) = delete;

  // Types s at the terminal.
  void scrie(const std::string &s);

  // Another program writes s to the terminal, as a background job does.
  void scris_de_altul(const std::string &s);

  // Takes in what the terminal received within ms; false once the
  // program has ended and the terminal has nothing more to give.
  bool pompa(int ms);

  // Takes in everything, until the program has ended and its shell with it.
  void pana_la_capat();

  // The program is still, and the screen is complete: it has taken every
  // byte typed and is blocked waiting (for input, or in the computer's
  // pause), or it is stopped or gone; all it wrote is in.
  bool linistit();

  // Everything typed has been taken by the program (none left in the
  // terminal's input).
  bool tastat_preluat();

  // The program waits with a time limit: the computer's pause.
  bool in_pauza();

  // Waits (at most 10 s) until the program is still and the screen shows
  // `text`; false if it never does.
  bool asteapta(const std::string &text);

  // Takes in what the terminal receives until `conditie` holds, at most
  // 10 s; false if it never does.
  bool pana_cand(const std::function<bool()> &conditie);

  // The terminal's modes now, and as they were before the program started.
  struct termios moduri() const;
  struct termios moduri_initiale {};

  // The terminal changes size, as when its window is resized.
  void redimensionare(int rows, int cols);

  // Waits (at most 10 s) until the program is still and the row of the
  // cursor ends with `text`: a prompt the program now waits at.
  bool asteapta_prompt(const std::string &text);

  int rand_cursor() const;

  // Waits (at most `limita`) for the next event of the shell: "oprit" (the
  // program stopped), "iesit N" (ended with status N), "semnal N" (died of
  // signal N); "" when none came. With `citire_terminal` false, the
  // terminal is not read meanwhile: nobody reads what the program writes.
  std::string eveniment(bool citire_terminal = true,
                        std::chrono::milliseconds limita = std::chrono::seconds(10));

  // Waits (at most 10 s) for a program started FARA_PARINTE to end: its
  // status, or -1 if it does not end.
  int asteptare_iesire();

  // The program's process id.
  pid_t program() const {
    return pid_program;
  }

  std::string rand(int r) const; // the text of row r, trailing blanks dropped
  std::string text() const;      // every row, each followed by a line end
  Celula celula(int r, int c) const;

  // The cells that no character covers and that do not show attribute a,
  // as "row,col" pairs (at most a few), "" when there is none.
  std::string goale_altfel(int a) const;

  // The bytes a terminal sends for a click of `buton` (1 left, 2 middle,
  // 3 right, 4 and 5 the wheel) at row r, column c (from 0): the press
  // and the release, as the program asked for them; "" when the program
  // asked for no click reports.
  std::string clic(int r, int c, int buton = 1);

  int rows, cols;
  bool cursor_vizibil = true;
  bool ecran_alternativ = false;
  int clicuri = 0;      // the click reports asked for: 0 none (VTERM_PROP_MOUSE)
  bool raspunde = true; // the terminal answers where its cursor is, when asked
  std::string primit;   // every byte the terminal received

  // The bytes the terminal received as the program wrote them: every CR LF
  // the terminal made of a line end folded back into the line end.
  std::string octeti() const;

private:
  int fd = -1;
  int fd_slave = -1; // the terminal's own side, only to look at its input
  bool shell_iesit = false;
  bool orfan = false; // started FARA_PARINTE: the program is the test's own child
  int evenimente = -1;
  pid_t pid_shell = -1;
  pid_t pid_program = -1;
  std::string in_asteptare; // events read but not yet asked for
  VTerm *vt = nullptr;
  VTermScreen *screen = nullptr;
};
