// The connection waited for on its own, on Windows, where the console
// waits for it apart from the keyboard.
#pragma once

// Waits at most ms milliseconds (-1: no limit) until something comes on
// the connection, or it closes; true then.
bool RETEA_ASTEPTARE(int ms);

// Waits at most ms milliseconds (-1: no limit) until the connection takes
// more to send, or fails, or (with `cu_citire`, when there is room for it)
// something comes on it; true for the last.
bool RETEA_ASTEPTARE_TRIMITERE(int ms, bool cu_citire);
