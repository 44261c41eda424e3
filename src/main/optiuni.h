// The command line: options read before the console does anything.
#pragma once

// Reads the command line. Returns -1 when the game is to be played;
// otherwise the text asked for has been written and the result is the
// program's exit status: 0 after the help or the version, 2 after a wrong
// command line (one line on standard error).
int OPTIUNI(int argc, char **argv);
