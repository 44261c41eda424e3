// While the other computer's player is to type, this screen says so: a
// notice after the prompt, where it fits on the row, and the cursor
// hidden, since no prompt here can be answered. It goes before anything
// else shows.
#pragma once

// Shows the notice `lung` (plain ASCII), or `scurt` where that does not
// fit, and hides the cursor; nothing when a notice already shows, or the
// window is not open.
void anunt_aratat(const char *lung, const char *scurt);

// Takes the notice away and shows the cursor again, before what shows
// next; nothing when none shows.
void anunt_sters();

// The window was painted anew: the notice went with it.
void anunt_uitat();

// Player `jucator`, at the other computer, is to type: the notice says so,
// and in a break how long the seat is still kept, as it runs.
void anunt_retea(int jucator);

// In a break, what this player typed last waits for the connection: the
// notice says so, and how long the seat is still kept.
void anunt_trimitere();
