// Markers: {0C} for an attribute, {color 72} for the window colours,
// {cls} for a clear.
#include <cstdio>
#include <iostream>

#include "console/console.h"
#include "fake_console.h"

// Most operations print their text or a marker to std::cout, where capture collects it; the others
// do nothing or report success at once, so no test waits for a key or a peer.
ManerConsola color = nullptr;

void ATRIBUT(ManerConsola /*h*/, unsigned char a) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "{%02X}", a);
  std::cout << buf;
}

void CULORI_FEREASTRA() {
  std::cout << "{color 72}";
}

void STERGERE() {
  std::cout << "{cls}";
}

void RESTAURARE() {}

void SFARSIT(int status) {
  throw Sfarsit{status};
}

void ARATARE_MUTARE_CALCULATOR(const char *text) {
  std::cout << text << '\n';
}

void ARATARE_INTRARE(const char *text, std::size_t n) {
  std::cout << std::string(text, n) << '\n';
}

// Nothing here empties it, and capture does not either: a test that compares it has to clear it
// first, or it also sees earlier entries.
std::string ecouri;

void ARATARE_INTRARE_DIN_RAND(const char *text, std::size_t n) {
  ecouri += "{" + std::string(text, n) + "}";
}

void PORNIRE_CONSOLA() {}
void TABLA_NOUA() {}
void INFORMARE(const char * /*text*/) {}

void CLIC_LA_MUTARE(bool /*cu_clic*/) {}

void MESAJ(const char *text) {
  std::cout << "{mesaj " << text << "}";
}

std::streambuf *CITITOR_TASTATURA(bool /*cu_retea*/) {
  return nullptr;
}

bool ASTEPTARE_RETEA(int /*jucator*/) {
  return true;
}

bool ASTEPTARE_TRIMITERE() {
  return true;
}
