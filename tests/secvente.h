// What the game sends a terminal at its edges, as the tests look for it.
#pragma once

#include <string>

// Click reports asked of the terminal when the window opens (press and
// release, in the extended form), and turned off again when it closes.
inline const std::string clicuri_pornite = "\x1b[?1000h\x1b[?1006h";
inline const std::string clicuri_oprite = "\x1b[?1000l\x1b[?1006l";

// Leaving the game's window: colours reset, the cursor shown, the user's
// own screen back (after the click reports are turned off, when they were
// on).
inline const std::string secventa_iesire = "\x1b[0m\x1b[?25h\x1b[?1049l";
