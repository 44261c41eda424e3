// The connection waited for on its own, on Windows, where the console
// waits for it apart from the keyboard.
#pragma once

// Waits at most ms milliseconds (-1: no limit) until something comes on
// a connection of the game's, or one takes more to send, or the
// connection's own time is due: true then, and RETEA_PRELUARE does what
// is due.
bool RETEA_ASTEPTARE(int ms);
