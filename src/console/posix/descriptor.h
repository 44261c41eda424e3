// The terminal's descriptors: the standard ones held even when closed,
// the terminal opened again for the game's own use, and writing to it
// until done.
#pragma once

#include <cstddef>

// The terminal on fd opened again (mode O_RDONLY or O_WRONLY) on a file
// description of the game's own that never blocks; -1 when it cannot be.
int fara_blocare(int fd, int mod);

// Standard input, output and error that were closed are held by /dev/null
// opened the wrong way round, so reading or writing them still fails and
// nothing opened later takes their place.
void standard_pastrate();

// The terminal the game writes and reads, opened again when first needed
// on descriptions of the game's own that never block; standard output or
// input itself where it cannot be.
int terminal_scriere();
int terminal_citire();

// Writes the n bytes at s to fd, whatever it takes: a write cut by a
// signal is made again, and when fd takes nothing now, la_plin(fd) is asked
// (true once there may be room, false to stop writing). False when fd
// cannot be written; true when it was all written, or la_plin stopped it.
// Safe in a signal handler when la_plin is.
bool scriere_completa(int fd, const char *s, std::size_t n, bool (*la_plin)(int fd));
