// How a line from the other computer shows, alike on either console:
// printable ASCII as itself, a control character as ^X, every other byte
// as ?. Nothing the other side sends acts on the terminal, and a line
// looks the same on both platforms, whatever either side's character type.
#pragma once

#include <cstddef>

// The n bytes at s in that look, written through `scrie` in pieces.
void linie_distanta(const char *s, std::size_t n, void (*scrie)(const char *s, std::size_t n));
