// The console on Windows: attributes go to the console through its own
// calls, and the window colours and the clearing are done by the console
// itself. The attributes the user had are given back at every end.
// When output is not a console the calls fail harmlessly and only the
// plain texts are written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <windows.h>

#include "../../retea/retea.h"
#include "../console.h"
#include "../linie_distanta.h"
#include "../mesaj_repetat.h"

namespace {

bool luare();
void lasare();

/*
 * The game's text, on its way to a console: written only while the game
 * owns the console, dropped once it is given back.
 */
struct Iesire : std::streambuf {
  char buf[4096];

  Iesire() {
    setp(buf, buf + sizeof buf);
  }

  int scriere() {
    const auto n = static_cast<std::size_t>(pptr() - pbase());
    setp(buf, buf + sizeof buf);
    if (n == 0 || !luare()) {
      return 0;
    }
    const bool scris = std::fwrite(buf, 1, n, stdout) == n && std::fflush(stdout) == 0;
    lasare();
    return scris ? 0 : -1;
  }
  int_type overflow(int_type ch) override {
    if (scriere() != 0) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override {
    return scriere();
  }
};

// The console's state: whether standard output is a console, and its
// attribute at start; whether colours are shown (NO_COLOR unset or
// empty); whether the window shows the game's colours. It has one owner at
// a time, guarded by `proprietar`: the game's thread while it paints, or
// the thread of a Ctrl-C, Ctrl-Break or closing window, which gives the
// colours back; after that (`predat`) nothing paints, what the game still
// writes is dropped. `motiv_sters`: the window was cleared since the last
// message about the connection, said again at the end.
struct Consola {
  bool este_consola = false;
  WORD atribut_gasit = GRI;
  bool culori = true;
  bool activ = false;
  CRITICAL_SECTION proprietar;
  bool predat = false;
  bool motiv_sters = false;
  Iesire iesire;
};
Consola consola;

/* Takes the console to paint; false (and not taken) once it is given back. */
bool luare() {
  EnterCriticalSection(&consola.proprietar);
  if (consola.predat) {
    LeaveCriticalSection(&consola.proprietar);
    return false;
  }
  return true;
}

void lasare() {
  LeaveCriticalSection(&consola.proprietar);
}

/*
 * Paints every cell of the window's buffer in attribute a, and blanks it
 * too when asked; the cursor goes to the top left when blanking.
 */
void umplere(WORD a, bool golire) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(color, &info) == 0) {
    return; // not a console: nothing to paint
  }
  const DWORD celule = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD sus = {0, 0};
  DWORD scrise = 0;
  if (golire) {
    FillConsoleOutputCharacterA(color, ' ', celule, sus, &scrise);
  }
  FillConsoleOutputAttribute(color, a, celule, sus, &scrise);
  if (golire) {
    SetConsoleCursorPosition(color, sus);
  }
}

/*
 * Gives the window back its attributes, once, and for good: nothing
 * paints after this.
 */
void redare() {
  EnterCriticalSection(&consola.proprietar);
  if (consola.activ) {
    umplere(consola.atribut_gasit, false);
    SetConsoleTextAttribute(color, consola.atribut_gasit);
    consola.activ = false;
  }
  consola.predat = true;
  LeaveCriticalSection(&consola.proprietar);
}

/*
 * On Ctrl-C, Ctrl-Break or the window closing (on a thread of its own):
 * once the game's thread has finished what it paints, the console gets
 * its attributes back, and the default handling then ends the program.
 */
BOOL WINAPI la_ctrl(DWORD /*tip*/) {
  redare();
  RETEA_PLECARE(); // the other player reads that this one left
  return FALSE;
}

/*
 * Before main: standard output gets a buffer of its own, and the console
 * handle is taken; when it is a console, its attribute is remembered.
 * NO_COLOR set and not empty asks for no colours.
 */
ManerConsola deschidere_consola() {
  InitializeCriticalSection(&consola.proprietar);
  std::ios::sync_with_stdio(false);
  const char *fara_culori = std::getenv("NO_COLOR");
  consola.culori = fara_culori == nullptr || *fara_culori == '\0';
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleScreenBufferInfo(h, &info) != 0) {
    consola.este_consola = true;
    consola.atribut_gasit = info.wAttributes;
    std::cout.rdbuf(&consola.iesire);
  }
  return h;
}

} // namespace

ManerConsola color = deschidere_consola();

/* PORNIRE_CONSOLA: the console's handle and buffer are ready before main. */
void PORNIRE_CONSOLA() {}

/*
 * ATRIBUT: text written before the change reaches the console first, so
 * every piece shows in the attribute it was written in.
 */
void ATRIBUT(ManerConsola h, unsigned char a) {
  if (!consola.culori) {
    return;
  }
  if (consola.este_consola) {
    std::cout.flush();
  }
  if (luare()) {
    SetConsoleTextAttribute(h, a);
    lasare();
  }
}

/*
 * CULORI_FEREASTRA: the whole window, and the text from now on, in FEREASTRA;
 * without colours the window keeps the user's.
 */
void CULORI_FEREASTRA() {
  if (!consola.este_consola || !consola.culori || !luare()) {
    return;
  }
  SetConsoleCtrlHandler(la_ctrl, TRUE);
  consola.activ = true;
  umplere(FEREASTRA, false);
  SetConsoleTextAttribute(color, FEREASTRA);
  lasare();
}

/* STERGERE: every cell blank in the window colours, the cursor home. */
void STERGERE() {
  if (!consola.este_consola) {
    return;
  }
  std::cout.flush();
  if (luare()) {
    umplere(consola.culori ? FEREASTRA : consola.atribut_gasit, true);
    lasare();
  }
  consola.motiv_sters = mesaj_pastrat();
}

/*
 * The console still reads as the user left it, a line at a time with its
 * own echo: the line is read a byte at a time, its CR LF end dropped.
 */
bool LINIE_TERMINAL(const char *intrebare, char *text, std::size_t max) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mod = 0;
  if (in == INVALID_HANDLE_VALUE || in == nullptr || GetConsoleMode(in, &mod) == 0 || max == 0) {
    return false;
  }
  std::cerr << intrebare << std::flush;
  std::size_t n = 0;
  for (;;) {
    char c = 0;
    DWORD k = 0;
    if (ReadFile(in, &c, 1, &k, nullptr) == 0 || k == 0) {
      text[0] = '\0';
      return false;
    }
    if (c == '\n') {
      text[n] = '\0';
      return true;
    }
    if (c != '\r' && n + 1 < max) {
      text[n++] = c;
    }
  }
}

/* RESTAURARE: pending text is written out, then the attributes given back. */
void RESTAURARE() {
  std::cout.flush();
  if (consola.este_consola) {
    redare();
  }
  if (consola.motiv_sters) {
    repetare_mesaj();
    consola.motiv_sters = false;
  }
}

void SFARSIT(int status) {
  RESTAURARE();
  RETEA_PLECARE();
  std::exit(status);
}

/*
 * ARATARE_MUTARE_CALCULATOR: in a console, what is written shows first, then a
 * short pause; the entry is written in the current attribute, as the
 * console echoes typed text.
 */
void ARATARE_MUTARE_CALCULATOR(const char *text) {
  if (consola.este_consola) {
    std::cout.flush();
    Sleep(PAUZA_CALCULATOR_MS);
  }
  ARATARE_INTRARE(text, std::strlen(text));
}

namespace {

/* Text on standard output, as it is. */
void scriere_cout(const char *s, std::size_t n) {
  std::cout.write(s, static_cast<std::streamsize>(n));
}

} // namespace

/*
 * ARATARE_INTRARE: made safe, in the current attribute, as the console
 * echoes typed text.
 */
void ARATARE_INTRARE(const char *text, std::size_t n) {
  linie_distanta(text, n, scriere_cout);
  std::cout << '\n';
}

/* ARATARE_INTRARE_DIN_RAND: in a console, as ARATARE_INTRARE; else nothing. */
void ARATARE_INTRARE_DIN_RAND(const char *text, std::size_t n) {
  if (consola.este_consola) {
    ARATARE_INTRARE(text, n);
  }
}

/* TABLA_NOUA: clicks are not read from the Windows console. */
void TABLA_NOUA() {}

/* CLIC_LA_MUTARE: the console's line input takes typed entries only. */
void CLIC_LA_MUTARE(bool /*cu_clic*/) {}

/* INFORMARE: in a console, as an entry shows; else nothing. */
void INFORMARE(const char *text) {
  ARATARE_INTRARE_DIN_RAND(text, std::strlen(text));
}

/*
 * MESAJ: on standard error, after what the game wrote; in a console on a
 * line of its own.
 */
void MESAJ(const char *text) {
  if (consola.este_consola) {
    std::cout << '\n';
    pastrare_mesaj(text);
    consola.motiv_sters = false;
  }
  std::cout.flush();
  std::cerr << text << '\n' << std::flush;
}
