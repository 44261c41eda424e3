// The cryptography of the sealed form, in the few operations the
// connection needs: the key exchange on the code, the keys it leaves, the
// proofs, and the sealed records. Every one is libsodium's (and CPace's,
// itself on libsodium); the fuzz target links a stand-in of its own that
// seals nothing, so it can reach what follows the handshake.
#pragma once

#include <cstddef>

// The sizes of what the handshake sends and keeps.
constexpr std::size_t SID_LUNG = 16;     // the session's identifier, chosen by the host
constexpr std::size_t ELEMENT_LUNG = 32; // an element of the key exchange
constexpr std::size_t SCALAR_LUNG = 32;  // a side's secret of one exchange
constexpr std::size_t CHEIE_LUNG = 32;   // a key
constexpr std::size_t DOVADA_LUNG = 32;  // a proof that a key is known
constexpr std::size_t ETICHETA_LUNG = 16; // what sealing adds to a record

// What the code's exchange leaves both sides with: a proof key for each
// side, the secret that proves a return (never sent), and the first
// connection's secret.
struct Chei {
  unsigned char dovada_gazda[CHEIE_LUNG];
  unsigned char dovada_oaspete[CHEIE_LUNG];
  unsigned char revenire[CHEIE_LUNG];
  unsigned char legatura[CHEIE_LUNG];
};

// The host's element of one exchange on the code (cod_n bytes) and the
// session sid, from the scalar y (random bytes, made a scalar here).
// False when it cannot be made.
bool cifru_element(const char *cod, std::size_t cod_n, const unsigned char *sid,
                   unsigned char *y, unsigned char *element);

// The keys of the exchange on the code and sid, from this side's scalar
// y and the host's element ya and the guest's yb (one of them this
// side's own): false when the other's element is no proper one.
bool cifru_chei(const char *cod, std::size_t cod_n, const unsigned char *sid,
                const unsigned char *y, const unsigned char *ya, const unsigned char *yb,
                bool gazda, Chei &k);

// The proof of n bytes m under key, and whether `dovada` is it (looked at
// whole, in the same time whatever it holds).
void cifru_dovada(const unsigned char *cheie, const unsigned char *m, std::size_t n,
                  unsigned char *dovada);
bool cifru_dovada_buna(const unsigned char *cheie, const unsigned char *m, std::size_t n,
                       const unsigned char *dovada);

// A key derived from a secret for one use (`numar`), apart from every
// other use of it.
void cifru_derivare(const unsigned char *secret, unsigned long long numar, unsigned char *cheie);

// A return's connection secret, from the return secret and what the
// return's two sides chose fresh (m, n bytes).
void cifru_secret_revenire(const unsigned char *revenire, const unsigned char *m, std::size_t n,
                           unsigned char *secret);

// Seals n bytes m as the record numbered `numar` under key, its header ad
// (ad_n bytes) bound to it: n + ETICHETA_LUNG bytes into out.
void cifru_pecetluire(const unsigned char *cheie, unsigned long long numar,
                      const unsigned char *ad, std::size_t ad_n, const unsigned char *m,
                      std::size_t n, unsigned char *out);

// Opens the n bytes c sealed as record `numar` with header ad: n -
// ETICHETA_LUNG bytes into out; false when they were not sealed so
// (changed, another record, another key).
bool cifru_deschidere(const unsigned char *cheie, unsigned long long numar,
                      const unsigned char *ad, std::size_t ad_n, const unsigned char *c,
                      std::size_t n, unsigned char *out);

// Forgets n bytes of a secret.
void cifru_uitare(void *p, std::size_t n);
