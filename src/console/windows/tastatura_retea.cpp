// The keyboard, and the keyboard and the connection together, on Windows:
// the other player's entry is waited for on the connection alone, and this
// player's keyboard with the connection watched meanwhile, so the other
// player's leaving is told at once. A keyboard that cannot be read ends
// the game as the end of input does, with a word.
#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "../../retea/retea.h"
#include "../../retea/windows/asteptare.h"
#include "../console.h"
#include "../vesti_retea.h"
#include "../../limba/limba.h"

namespace {

/*
 * Does what is due on the connection; a break, a return, a close or a
 * failure is told at once.
 */
void preluare() {
  retea_la_zi(MESAJ, MESAJ);
}

} // namespace

/* ASTEPTARE_RETEA: the connection alone, for the other player's entry. */
bool ASTEPTARE_RETEA(int /*jucator*/) {
  std::cout.flush();
  RETEA_ASTEPTARE(-1);
  preluare();
  return true;
}

/*
 * ASTEPTARE_TRIMITERE: the connection alone, until it may take more; what
 * comes on it meanwhile is taken, so two sides that both send never wait
 * for each other, and a close is told at once.
 */
bool ASTEPTARE_TRIMITERE() {
  std::cout.flush();
  RETEA_ASTEPTARE(-1);
  preluare();
  return true;
}

namespace {

// How often the keyboard is looked at while the connection is watched.
const int pas_asteptare_ms = 50;

/*
 * Whether a key is waiting in the console's input: events that are no key
 * pressed (releases, focus, mouse) are taken away, so they do not keep the
 * input signalled.
 */
bool tasta_in_consola(HANDLE in) {
  INPUT_RECORD e[64];
  DWORD n = 0;
  if (PeekConsoleInputA(in, e, 64, &n) == 0) {
    return true; // the read that follows tells what is wrong
  }
  for (DWORD i = 0; i < n; i++) {
    if (e[i].EventType == KEY_EVENT && e[i].Event.KeyEvent.bKeyDown) {
      return true;
    }
  }
  if (n > 0) {
    ReadConsoleInputA(in, e, n, &n);
  }
  return false;
}

/*
 * Waits until the keyboard has something to read (or its end), watching
 * the connection meanwhile, so the other player's leaving is told at once.
 * A pipe is looked at between short waits on the connection; a console is
 * waited on, and the connection looked at, in short turns.
 */
void asteptare_tastatura() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const DWORD tip = GetFileType(in);
  while (retea_urmarita()) {
    if (tip == FILE_TYPE_PIPE) {
      DWORD disponibil = 0;
      // A pipe that cannot be looked into (or has ended) is simply read.
      if (PeekNamedPipe(in, nullptr, 0, nullptr, &disponibil, nullptr) == 0 || disponibil > 0) {
        return;
      }
      if (RETEA_ASTEPTARE(pas_asteptare_ms)) {
        preluare();
      }
    } else if (tip == FILE_TYPE_CHAR) {
      if (tasta_in_consola(in)) {
        return;
      }
      if (RETEA_ASTEPTARE(0)) {
        preluare();
      } else {
        WaitForSingleObject(in, pas_asteptare_ms);
      }
    } else {
      return; // a file: always there to read
    }
  }
}

/*
 * Reads what the runtime has for us: at least one byte, waiting for it,
 * or what is there already. An input that cannot be read (closed, opened
 * for writing only, a folder) is no crash: the runtime's failure is taken
 * here, said once, and the game ends as at the end of input.
 */
std::streamsize citire(std::streambuf *tastatura, char *buf, std::streamsize max, bool cu_retea) {
  static bool spus = false;
  try {
    std::streamsize n = tastatura->in_avail();
    if (n <= 0) {
      if (cu_retea) {
        asteptare_tastatura();
      }
      if (cu_retea && primire_epuizata()) {
        return 0; // the other side is gone: no key is waited for any more
      }
      n = 1;
    }
    return tastatura->sgetn(buf, n < max ? n : max);
  } catch (const std::ios_base::failure &) {
    if (!spus) {
      spus = true;
      MESAJ(_("xsio: intrarea nu poate fi citita"));
    }
    return 0;
  }
}

/*
 * The keyboard as the runtime reads it (line ends and Ctrl-Z as usual);
 * with the connection, waited for with it: the runtime reads only what is
 * there.
 */
struct Cititor : std::streambuf {
  std::streambuf *tastatura = nullptr;
  bool cu_retea = false;
  char buf[4096];

  int_type underflow() override {
    const std::streamsize n =
        citire(tastatura, buf, static_cast<std::streamsize>(sizeof buf), cu_retea);
    if (n <= 0) {
      return traits_type::eof();
    }
    setg(buf, buf, buf + n);
    return traits_type::to_int_type(buf[0]);
  }
};

Cititor cititor;

} // namespace

/*
 * CITITOR_TASTATURA: the keyboard is read through a reader that tells a read error
 * apart from the end of input, and, with the connection, waits with it.
 * Input that is no console (a pipe, a file) is read as its bytes: in text
 * mode a 0x1A would end it and CR LF would become LF, where the game takes
 * every byte as it comes, as on any other system.
 */
std::streambuf *CITITOR_TASTATURA(bool cu_retea) {
  DWORD mod = 0;
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mod) == 0) {
    _setmode(_fileno(stdin), _O_BINARY);
  }
  cititor.tastatura = std::cin.rdbuf();
  cititor.cu_retea = cu_retea;
  return &cititor;
}
