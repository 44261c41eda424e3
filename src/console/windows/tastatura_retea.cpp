// The keyboard and the connection together, on Windows: the other
// player's entry is waited for on the connection alone, and this player's
// keyboard with the connection watched meanwhile, so the other player's
// leaving is told at once.
#include <iostream>

#include <windows.h>

#include "../../retea/retea.h"
#include "../console.h"

namespace {

/* Takes what came on the connection; a close or a failure is told at once. */
void preluare() {
  const Preluare p = RETEA_PRELUARE();
  if (p != PRELUARE_DATE) {
    MESAJ(motiv_sfarsit(p));
  }
}

} // namespace

/* ASTEPTARE_RETEA: the connection alone, for the other player's entry. */
bool ASTEPTARE_RETEA() {
  std::cout.flush();
  RETEA_ASTEPTARE(-1);
  preluare();
  return true;
}

/* ASTEPTARE_TRIMITERE: the connection alone, until it takes more. */
bool ASTEPTARE_TRIMITERE() {
  std::cout.flush();
  RETEA_ASTEPTARE_TRIMITERE(-1);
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
 * The keyboard as the runtime reads it (line ends and Ctrl-Z as usual),
 * waited for with the connection: the runtime reads only what is there.
 */
struct CititorRetea : std::streambuf {
  std::streambuf *tastatura = nullptr;
  char buf[4096];

  int_type underflow() override {
    std::streamsize n = tastatura->in_avail();
    if (n <= 0) {
      asteptare_tastatura();
      n = 1;
    }
    n = tastatura->sgetn(buf, n < static_cast<std::streamsize>(sizeof buf) ? n : sizeof buf);
    if (n <= 0) {
      return traits_type::eof();
    }
    setg(buf, buf, buf + n);
    return traits_type::to_int_type(buf[0]);
  }
};

CititorRetea cititor_retea;

} // namespace

/*
 * TASTATURA: with the connection, the keyboard is read through a reader
 * that waits with it; else as the runtime reads it.
 */
std::streambuf *TASTATURA(bool cu_retea) {
  if (!cu_retea) {
    return nullptr;
  }
  cititor_retea.tastatura = std::cin.rdbuf();
  return &cititor_retea;
}
