// The record of the window: its text since it was last cleared, the
// attributes and the player's echoed entries included, so the window can
// be shown again after the program was stopped or the terminal resized.
#pragma once

#include <cstddef>

// In the record an attribute is kept as the byte JURNAL_ATRIBUT followed by
// its value; every other byte is text.
constexpr char JURNAL_ATRIBUT = '\x01';

// In the record the byte JURNAL_TABLA marks where a board begins.
constexpr char JURNAL_TABLA = '\x02';

// Keeps n bytes of text shown in attribute a (-1: none set yet). When the
// record is full, its older half is dropped, up to a line end.
void jurnal_pastrare(int a, const char *s, std::size_t n);

// The record goes back to its first n bytes, where the text after them,
// in one attribute, is to be written anew.
void jurnal_inapoi(std::size_t n);

// The window was cleared: the record starts again.
void jurnal_nou();

// The record's bytes and their count.
const char *jurnal_text();
std::size_t jurnal_lungime();

// The row the game is writing, a prompt say: its text since the last line
// end, with its attributes, as the record keeps it; empty when the last
// thing written ended a line, or when the row is longer than it holds.
struct RandDeschis {
  char text[512];
  std::size_t n;
  int atribut; // in force where it begins; -1 for none
};
void rand_deschis(RandDeschis &r);
