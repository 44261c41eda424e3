// The terminal's descriptors, opened again for the game's own use.
#pragma once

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
