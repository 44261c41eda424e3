// The characters of a typed line, and how each shows, in the user's
// character type (LC_CTYPE): UTF-8, or else one byte each.
#pragma once

#include <cstddef>

// The character at p, of at most n bytes: its length, with its code point
// in cod (-1 for a byte that starts no character, which counts alone).
// 0 when p holds the start of a character whose other bytes are not in.
std::size_t caracter(const unsigned char *p, std::size_t n, long &cod);

// How the character at p (len bytes, code point cod) shows: its bytes go
// to out (at most 4), and the cells it takes are returned.
int forma_aratata(const char *p, std::size_t len, long cod, char *out, std::size_t &n);

// Whether byte b, written, begins a character that takes a cell: printable,
// and not one of the bytes that go on a UTF-8 character. Asked of every
// byte written: inline.
inline bool inceput_de_caracter(unsigned char b) {
  return b >= 0x20 && b != 0x7f && (b < 0x80 || b >= 0xc0);
}

// The cells a character takes on the screen, from the C library's tables
// for the user's character type: 2 (wide), 1, 0 (it joins the one
// before), or -1 (no printable character).
int latime(long cod);

// The next character of the n bytes at s (n > 0) as typed text shows it:
// its shown form goes to out (at most 4 bytes, their count in m), the cells
// it takes to `celule`; the bytes it takes of s are returned. A character
// cut off at the end counts as its first byte alone.
std::size_t forma_urmatoare(const char *s, std::size_t n, char *out, std::size_t &m, int &celule);

// The n bytes at s as typed text shows them, each character in its shown
// form (forma_aratata), written through `scrie` in pieces. A character cut off at
// the end shows as its bytes of no character.
void text_sigur(const char *s, std::size_t n, void (*scrie)(const char *s, std::size_t n));

// n blanks, written through `scrie` in pieces: cells painted in the
// colours current, where a terminal would erase them in its own.
void blancuri(long n, void (*scrie)(const char *s, std::size_t n));
