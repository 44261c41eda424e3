// The lines the connection has for the player (a break, a return, a
// stranger turned away), kept in order until the console shows them.
#pragma once

// Keeps text to be told; when many come at once, the newest few. A count
// (`numarata`: of connections turned away) replaces the last one shown
// where nothing came between.
void vestire(const char *text, bool numarata = false);
