// What the terminal tests look for on the screen, and the steps they share.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ecran.h"
#include "numar.h"
#include "port_liber.h"

inline const int FEREASTRA = 0x72;
inline const std::string prompt_simbol = "JUCATOR 1 ALEGE-TI CARACTERUL";
inline const std::string intrebare = "[0]NU";

// The program enters the game's window with this.
inline const std::string intrare_ecran = "\x1b[?1049h";

inline std::string prompt_mutare(int jucator) {
  return "JUCATOR " + std::to_string(jucator) + " INTRODU POZITIA=";
}

// At two computers, while player j, at the other computer, is to type:
// the notice after the prompt, whole, and its short form where the row has
// no room for it whole; `anunt` begins every form.
inline const std::string anunt = " (se asteapta ";
inline std::string anunt_asteptare(int j) {
  return anunt + "JUCATORUL " + std::to_string(j) + ", la celalalt calculator)";
}
inline std::string anunt_scurt(int j) {
  return anunt + "JUCATORUL " + std::to_string(j) + ")";
}

// The first cell of the last row that shows `text`, or {-1, -1}.
inline std::pair<int, int> unde(const Ecran &e, const std::string &text) {
  for (int r = e.rows - 1; r >= 0; r--) {
    const auto c = e.rand(r).find(text);
    if (c != std::string::npos) {
      return {r, static_cast<int>(c)};
    }
  }
  return {-1, -1};
}

inline int atribut_la(const Ecran &e, const std::string &text, int deplasare = 0) {
  const auto [r, c] = unde(e, text);
  return r < 0 ? -100 : e.celula(r, c + deplasare).atribut();
}

// The first line of the board, as a row shows it (trailing blanks dropped).
inline const std::string tabla_sus = "   |   |";

// The row that is exactly `text`, the last one; -1 when none is.
inline int rand_exact(const Ecran &e, const std::string &text) {
  for (int r = e.rows - 1; r >= 0; r--) {
    if (e.rand(r) == text) {
      return r;
    }
  }
  return -1;
}

// The cursor's row ends with `text`.
inline bool la_cursor(const Ecran &e, const std::string &text) {
  const std::string r = e.rand(e.rand_cursor());
  return r.size() >= text.size() && r.compare(r.size() - text.size(), text.size(), text) == 0;
}

// Types "fg" at the shell and waits until the program has painted its
// window again; false if it never does.
inline bool fg_si_fereastra(Ecran &e) {
  const std::size_t picturi = numar(e.primit, intrare_ecran);
  e.scrie("fg\n");
  return e.pana_cand([&] { return numar(e.primit, intrare_ecran) > picturi; });
}

// Waits until the program has given the terminal back: the user's screen,
// and no click reports.
inline bool terminal_predat(Ecran &e) {
  return e.pana_cand([&] { return !e.ecran_alternativ && e.cursor_vizibil && e.clicuri == 0; });
}

// The user's own screen is back: main screen, its text, default colours,
// the cursor shown, and the terminal's modes exactly as they were.
inline void ecran_utilizator(const Ecran &e) {
  EXPECT_FALSE(e.ecran_alternativ);
  EXPECT_TRUE(e.cursor_vizibil);
  EXPECT_EQ(e.clicuri, 0) << "the terminal still reports clicks";
  EXPECT_EQ(e.rand(0), "user@host:~$ xsio");
  EXPECT_EQ(e.celula(0, 0).atribut(), -1);
  EXPECT_EQ(e.celula(5, 5).bg, -1);
  EXPECT_EQ(stty(e.moduri()), stty(e.moduri_initiale));
}

// The game's modes are set: no echo and no line editing by the terminal,
// its signal keys as before.
inline void moduri_de_joc(const Ecran &e) {
  const struct termios t = e.moduri();
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON), 0U);
  EXPECT_NE(t.c_lflag & ISIG, 0U);
}

// The system call the program is in, from /proc; -1 when unknown.
inline long apel_sistem(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
  long n = -1;
  f >> n;
  return f ? n : -1;
}

// The game's code a host shows on its terminal after `semn` ("xsio:
// codul jocului: ", or in another language its words), waited for; empty
// when none shows.
inline std::string cod_aratat(Ecran &gazda, const std::string &semn = "xsio: codul jocului: ") {
  std::string cod;
  gazda.pana_cand([&] {
    const std::string t = gazda.text();
    const std::size_t i = t.find(semn);
    const std::size_t sf = i == std::string::npos ? i : t.find_first_of(" \n", i + semn.size());
    cod = sf == std::string::npos ? "" : t.substr(i + semn.size(), sf - i - semn.size());
    return !cod.empty();
  });
  return cod;
}

// Two terminals of 30 x 80, one game at two computers over 127.0.0.1: the
// host (player 1), started first, and once it listens the guest, with the
// code the host shows.
struct DouaTerminale {
  const std::string port = std::to_string(port_liber());
  Ecran gazda{30, 80, {}, {"--gazda=127.0.0.1:" + port}};
  std::unique_ptr<Ecran> oaspete;
  bool asculta = false; // the host listened before the guest started

  DouaTerminale() {
    asculta = gazda.pana_cand(
        [&] { return gazda.text().find("astept jucatorul 2") != std::string::npos; });
    oaspete = std::make_unique<Ecran>(
        30, 80, std::vector<std::string>{},
        std::vector<std::string>{"--conectare=127.0.0.1:" + port, "--cod=" + cod_aratat(gazda)});
  }
};
