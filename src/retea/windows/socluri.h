// What the sockets' two files share.
#pragma once

#include <winsock2.h>

// Winsock is started once, before the first socket: false when it cannot be.
bool pornire_winsock();

// Small writes on socket s go at once.
void fara_intarziere(SOCKET s);
