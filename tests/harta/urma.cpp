// The trace of a build whose every function tells when it is entered and
// left (-finstrument-functions): the functions being run are kept as a
// stack, and each time one of the functions named in $XSIO_URMA_TINTE (their
// offsets in the program, in hex, apart by commas) is entered, the stack as
// it stands then (offsets, outermost first) is added to the file
// $XSIO_URMA, once for each different stack. Nothing here is itself traced.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#define FARA_URMA __attribute__((no_instrument_function))

namespace {

struct Urma {
  bool pornita;
  int fd; // -1: nothing is traced
  unsigned long baza;
  unsigned long tinte[16];
  int numar_tinte;
  unsigned long stiva[512];
  int adancime;
  unsigned long vazute[4096]; // the stacks already written, by a hash of theirs
  int numar_vazute;
};

Urma urma;

FARA_URMA void pornire(void *fn) {
  urma.pornita = true;
  urma.fd = -1;
  const char *cale = std::getenv("XSIO_URMA");
  const char *tinte = std::getenv("XSIO_URMA_TINTE");
  Dl_info info{};
  if (cale == nullptr || tinte == nullptr || dladdr(fn, &info) == 0) {
    return;
  }
  urma.baza = reinterpret_cast<unsigned long>(info.dli_fbase);
  for (const char *p = tinte; *p != '\0' && urma.numar_tinte < 16;) {
    char *sfarsit = nullptr;
    urma.tinte[urma.numar_tinte++] = std::strtoul(p, &sfarsit, 16);
    p = *sfarsit == ',' ? sfarsit + 1 : sfarsit;
    if (sfarsit == p && *p != '\0') {
      break;
    }
  }
  urma.fd = open(cale, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

/* The stack as it stands, once: "T target: offset offset ...". */
FARA_URMA void scriere(unsigned long tinta) {
  unsigned long h = 1469598103934665603UL;
  for (int i = 0; i < urma.adancime; i++) {
    h = (h ^ urma.stiva[i]) * 1099511628211UL;
  }
  for (int i = 0; i < urma.numar_vazute; i++) {
    if (urma.vazute[i] == h) {
      return;
    }
  }
  if (urma.numar_vazute < 4096) {
    urma.vazute[urma.numar_vazute++] = h;
  }
  char linie[512 * 20];
  int n = std::snprintf(linie, sizeof linie, "T %lx:", tinta);
  for (int i = 0; i < urma.adancime && n < static_cast<int>(sizeof linie) - 20; i++) {
    n +=
        std::snprintf(linie + n, sizeof linie - static_cast<std::size_t>(n), " %lx", urma.stiva[i]);
  }
  linie[n++] = '\n';
  if (write(urma.fd, linie, static_cast<std::size_t>(n)) < 0) {
    urma.fd = -1;
  }
}

} // namespace

extern "C" {

FARA_URMA void __cyg_profile_func_enter(void *fn, void * /*caller*/) {
  if (!urma.pornita) {
    pornire(fn);
  }
  if (urma.fd < 0) {
    return;
  }
  const unsigned long f = reinterpret_cast<unsigned long>(fn) - urma.baza;
  if (urma.adancime < 512) {
    urma.stiva[urma.adancime] = f;
  }
  urma.adancime++;
  for (int i = 0; i < urma.numar_tinte; i++) {
    if (urma.tinte[i] == f && urma.adancime <= 512) {
      scriere(f);
    }
  }
}

FARA_URMA void __cyg_profile_func_exit(void * /*fn*/, void * /*caller*/) {
  if (urma.fd >= 0 && urma.adancime > 0) {
    urma.adancime--;
  }
}
}
