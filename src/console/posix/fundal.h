// The job's place at the terminal: in front, or in the background.
#pragma once

// Waits, stopped as a program that needs the terminal, until the program
// is in the terminal's foreground; before the window is first opened.
// False for a job in the background that nothing can bring to the front.
bool asteptare_prim_plan();

// True when the program runs in the terminal's background (after bg). It
// then stops as a program does that needs the terminal, so the shell's fg
// continues it.
bool in_fundal();
