// The lines the connection has for the player (a break, a return, a
// stranger turned away), kept in order until the console shows them.
#pragma once

// Keeps text to be told; the oldest few are kept when many come at once.
void vestire(const char *text);
