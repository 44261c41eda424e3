// The shared state of the terminal console, in one place.
#include "stari.h"

bool culori = true;
volatile std::sig_atomic_t activ = 0;
volatile std::sig_atomic_t continuat = 0;
volatile std::sig_atomic_t redimensionat = 0;
bool predat = false;
bool cu_clicuri = false;
volatile std::sig_atomic_t clicuri_pornite = 0;
int iesire_terminal = -1;
