// The terminal's control sequences with numbers in them: colours for
// console attributes, and the cursor's moves.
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

// n (at least 0) in decimal digits into out (at least 20 bytes): their count.
std::size_t cifre(long long n, char *out);

// ESC [ n, then `litera` (A up, C right, ...): a move of the cursor by n,
// into out (at least 24 bytes); its length.
std::size_t miscare(char *out, long long n, char litera);
