// Terminal colours for console attributes.
#pragma once

#include <cstddef>

// Writes the SGR escape sequence that selects attribute a (low nibble
// foreground, high nibble background, bits blue 1, green 2, red 4,
// intensity 8) into out, which holds at least 16 bytes, and returns its
// length.
std::size_t sgr(unsigned char a, char *out);
