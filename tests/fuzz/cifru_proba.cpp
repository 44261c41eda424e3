// A stand-in for the sealed form's cryptography, for the fuzz target
// only: nothing is secret and every proof is zeros, so the fuzzer can
// make the records and proofs a peer would, and reach what follows the
// handshake. A record is its text and ETICHETA_LUNG zero bytes; a record
// whose tag is not zeros does not open. Never part of the program.
#include <cstring>

#include "retea/cifru.h"

bool cifru_element(const char *, std::size_t, const unsigned char *, unsigned char *y,
                   unsigned char *element) {
  std::memcpy(element, y, ELEMENT_LUNG);
  return true;
}

bool cifru_chei(const char *, std::size_t, const unsigned char *, const unsigned char *,
                const unsigned char *ya, const unsigned char *yb, bool gazda, Chei &k) {
  std::memset(&k, 0, sizeof k);
  const unsigned char *celalalt = gazda ? yb : ya;
  for (std::size_t i = 0; i < ELEMENT_LUNG; i++) {
    if (celalalt[i] != 0) {
      return true;
    }
  }
  return false; // the neutral element, refused as the real exchange does
}

void cifru_dovada(const unsigned char *, const unsigned char *, std::size_t,
                  unsigned char *dovada) {
  std::memset(dovada, 0, DOVADA_LUNG);
}

bool cifru_dovada_buna(const unsigned char *, const unsigned char *, std::size_t,
                       const unsigned char *dovada) {
  unsigned char d = 0;
  for (std::size_t i = 0; i < DOVADA_LUNG; i++) {
    d |= dovada[i];
  }
  return d == 0;
}

void cifru_derivare(const unsigned char *, unsigned long long, unsigned char *cheie) {
  std::memset(cheie, 0, CHEIE_LUNG);
}

void cifru_secret_revenire(const unsigned char *, const unsigned char *, std::size_t,
                           unsigned char *secret) {
  std::memset(secret, 0, CHEIE_LUNG);
}

void cifru_pecetluire(const unsigned char *, unsigned long long, const unsigned char *,
                      std::size_t, const unsigned char *m, std::size_t n, unsigned char *out) {
  std::memmove(out, m, n);
  std::memset(out + n, 0, ETICHETA_LUNG);
}

bool cifru_deschidere(const unsigned char *, unsigned long long, const unsigned char *,
                      std::size_t, const unsigned char *c, std::size_t n, unsigned char *out) {
  if (n < ETICHETA_LUNG) {
    return false;
  }
  for (std::size_t i = n - ETICHETA_LUNG; i < n; i++) {
    if (c[i] != 0) {
      return false;
    }
  }
  std::memmove(out, c, n - ETICHETA_LUNG);
  return true;
}

void cifru_uitare(void *p, std::size_t n) {
  std::memset(p, 0, n);
}
