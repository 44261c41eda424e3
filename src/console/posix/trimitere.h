// Sending bytes to the terminal: they wait in the terminal's buffer and go
// out when it fills or is flushed, never blocking the program where a
// stop, a continue or a resize could not come in.
#pragma once

#include <cstddef>

// Puts n bytes after those pending, writing out what fills the buffer.
void trimitere(const char *s, std::size_t n);

// Writes out the pending bytes; on failure they are dropped, and so is all
// that follows. From a stop until the window is painted again, what is
// pending is dropped too. False once the terminal can no longer be written.
bool trimitere_scriere();
