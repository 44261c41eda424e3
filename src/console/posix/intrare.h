// What the player types, on its way to the game, on a terminal.
#pragma once

#include <streambuf>

// The reader of the game's input stream on a terminal: input is read only
// after waiting for it, where stops are taken; when standard input is the
// terminal, a line is edited by the console and shown when it is read.
std::streambuf *cititor();
