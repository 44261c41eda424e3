// What the player types, on its way to the game, on a terminal.
#pragma once

#include <streambuf>

// The reader of the game's input stream on a terminal: input is read only
// after waiting for it, where stops are taken; when standard input is the
// terminal, a line is edited by the console and shown when it is read.
std::streambuf *cititor();

// Whether the entry read next is a move of the player at this keyboard: a
// left click on a cell of the board, with nothing typed, then enters the
// cell's number.
void cu_clic_la_mutare(bool clic);
