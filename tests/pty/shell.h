// The tests' job-control shell for a program on a pseudo-terminal.
#pragma once

#include <string>
#include <vector>

// Runs in the child that owns the terminal: starts the program (xsio, or
// program_inlocuit) with `env` and `args`, as `pornire` asks (ecran.h),
// its standard input `intrare` when not -1, in a process group of its own,
// and reports on `ev` what becomes of it: "pid N", then "oprit", "iesit N"
// or "semnal N". A line "fg" or "bg" on the terminal continues it.
[[noreturn]] void shell(int ev, const std::vector<std::string> &env,
                        const std::vector<std::string> &args, int pornire, int intrare);
