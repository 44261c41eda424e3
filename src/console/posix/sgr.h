// Terminal colours for console attributes.
#pragma once

#include <cstddef>

// Writes into out (at least 16 bytes) the SGR escape sequence that takes
// the terminal from attribute `de_la` (-1: unknown) to attribute a, and
// returns its length: only the half that changes is sent. Attributes have
// the foreground in the low nibble and the background in the high nibble,
// with the bits blue 1, green 2, red 4 and intensity 8. With
// `gri_implicit`, the terminal's default background is light grey (colour
// 7), and that background is sent as the default one.
std::size_t sgr(int de_la, unsigned char a, char *out, bool gri_implicit = false);
