// The connection's sending side, on POSIX, where the console waits on it
// with the keyboard.
#pragma once

// The descriptor to wait on until more can be sent; -1 when there is none.
long long RETEA_DESCRIPTOR_TRIMITERE();
