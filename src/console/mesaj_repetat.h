// The last message about the connection, kept by either console to be
// said again on standard error once the player's own screen is back, so
// the player still reads why the game ended.
#pragma once

// Keeps text as the last message.
void pastrare_mesaj(const char *text);

// Forgets the kept message: it told of something passing (a break, a
// return), not of why the game ends.
void uitare_mesaj();

// Whether a message is kept.
bool mesaj_pastrat();

// Says the kept message again, once: it is forgotten after.
void repetare_mesaj();
