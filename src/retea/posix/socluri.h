// What the sockets' two files share.
#pragma once

// Small writes on socket s go at once.
void fara_intarziere(int s);
