// What the game sends a terminal at its edges, as the tests look for it.
#pragma once

#include <string>

// Leaving the game's window: colours reset, the cursor shown, the user's
// own screen back.
inline const std::string secventa_iesire = "\x1b[0m\x1b[?25h\x1b[?1049l";
