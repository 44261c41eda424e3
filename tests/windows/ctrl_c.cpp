// Ctrl-C while the game paints, inside one Windows process in a console:
// a thread paints as the game does (colours, text, the clearing) without
// pause, a Ctrl-C comes, and from then on the console must keep the colours
// it had at the start, whatever the painting thread still does. A handler
// of this program's own, called after the game's, keeps the process alive
// to look. Exit status 0 when the console kept its colours, 1 when it did
// not, 77 when there is no console to try it in.
#include <cstdio>
#include <iostream>

#include <windows.h>

#include "console/console.h"

namespace {

volatile LONG ctrl_c_primit = 0;
volatile LONG gata = 0;

/* Called after the game's own handler: the process stays to be looked at. */
BOOL WINAPI dupa_joc(DWORD /*tip*/) {
  InterlockedExchange(&ctrl_c_primit, 1);
  return TRUE;
}

/* Paints as the game does, without pause, until told to stop. */
DWORD WINAPI pictor(LPVOID /*nimic*/) {
  while (InterlockedCompareExchange(&gata, 0, 0) == 0) {
    ATRIBUT(color, 0x0C);
    std::cout << "ACEASTA CASUTA NU EXISTA!\n";
    ATRIBUT(color, 0x0B);
    std::cout << "JUCATOR 1 INTRODU POZITIA=" << std::flush;
    STERGERE();
    // A breath between paintings: wine's console, flooded without one,
    // takes the Ctrl-C only seconds later, or not within the test's wait.
    // The race stays, each painting a run of calls the Ctrl-C can cut.
    Sleep(1);
  }
  return 0;
}

} // namespace

int main() {
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO la_inceput;
  if (GetConsoleScreenBufferInfo(h, &la_inceput) == 0) {
    std::puts("no console");
    return 77;
  }
  SetConsoleCtrlHandler(dupa_joc, TRUE); // registered first: called last
  CULORI_FEREASTRA();
  HANDLE t = CreateThread(nullptr, 0, pictor, nullptr, 0, nullptr);
  Sleep(200);
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  for (int i = 0; i < 2000 && InterlockedCompareExchange(&ctrl_c_primit, 0, 0) == 0; i++) {
    Sleep(10);
  }
  if (InterlockedCompareExchange(&ctrl_c_primit, 0, 0) == 0) {
    std::fputs("ctrl_c: the Ctrl-C never came\n", stderr);
    return 1;
  }
  Sleep(300); // the painting thread goes on meanwhile
  InterlockedExchange(&gata, 1);
  WaitForSingleObject(t, INFINITE);
  CONSOLE_SCREEN_BUFFER_INFO acum;
  GetConsoleScreenBufferInfo(h, &acum);
  const DWORD celule = static_cast<DWORD>(acum.dwSize.X) * static_cast<DWORD>(acum.dwSize.Y);
  DWORD alte = 0;
  for (DWORD i = 0; i < celule; i++) {
    WORD a = 0;
    DWORD n = 0;
    const COORD c = {static_cast<SHORT>(i % static_cast<DWORD>(acum.dwSize.X)),
                     static_cast<SHORT>(i / static_cast<DWORD>(acum.dwSize.X))};
    ReadConsoleOutputAttribute(h, &a, 1, c, &n);
    if (n == 1 && a != la_inceput.wAttributes) {
      alte++;
    }
  }
  std::fprintf(stderr, "ctrl_c: attribute %x (was %x), %lu of %lu cells in other colours\n",
               acum.wAttributes, la_inceput.wAttributes, alte, celule);
  return acum.wAttributes == la_inceput.wAttributes && alte == 0 ? 0 : 1;
}
