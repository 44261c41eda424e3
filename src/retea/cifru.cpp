// The cryptography of the sealed form on libsodium: CPace on the code for
// the keys, BLAKE2b to derive keys from them, HMAC-SHA-512-256 for the
// proofs, ChaCha20-Poly1305 (IETF) for the records.
#include "cifru.h"

#include <cstring>

#include <sodium.h>

#include "cpace.h"
#include "retea.h"

namespace {

// The channel the exchange is bound to: this game's sealed form.
constexpr unsigned char CANAL[] = {'x', 's', 'i', 'o', ' ', '3'};
constexpr char CONTEXT[crypto_kdf_CONTEXTBYTES + 1] = "xsio3key";

CpaceIntrari intrari(const char *cod, std::size_t cod_n, const unsigned char *sid) {
  return {reinterpret_cast<const unsigned char *>(cod), cod_n, CANAL, sizeof CANAL, sid, SID_LUNG};
}

} // namespace

bool cifru_element(const char *cod, std::size_t cod_n, const unsigned char *sid,
                   unsigned char *y, unsigned char *element) {
  unsigned char g[CPACE_ELEMENT];
  cpace_scalar(y);
  const bool bun = cpace_generator(intrari(cod, cod_n, sid), g) && cpace_element(y, g, element);
  sodium_memzero(g, sizeof g);
  return bun;
}

bool cifru_chei(const char *cod, std::size_t cod_n, const unsigned char *sid,
                const unsigned char *y, const unsigned char *ya, const unsigned char *yb,
                bool gazda, Chei &k) {
  const CpaceIntrari in = intrari(cod, cod_n, sid);
  const CpaceSchimb schimb = {ya, nullptr, 0, yb, nullptr, 0};
  unsigned char isk[CPACE_CHEIE];
  unsigned char radacina[CHEIE_LUNG];
  if (!cpace_cheie(in, y, gazda ? yb : ya, schimb, isk)) {
    return false;
  }
  crypto_generichash(radacina, sizeof radacina, isk, sizeof isk, nullptr, 0);
  cifru_derivare(radacina, 1, k.dovada_gazda);
  cifru_derivare(radacina, 2, k.dovada_oaspete);
  cifru_derivare(radacina, 3, k.revenire);
  cifru_derivare(radacina, 4, k.legatura);
  sodium_memzero(isk, sizeof isk);
  sodium_memzero(radacina, sizeof radacina);
  return true;
}

void cifru_dovada(const unsigned char *cheie, const unsigned char *m, std::size_t n,
                  unsigned char *dovada) {
  crypto_auth_hmacsha512256(dovada, m, n, cheie);
}

bool cifru_dovada_buna(const unsigned char *cheie, const unsigned char *m, std::size_t n,
                       const unsigned char *dovada) {
  return crypto_auth_hmacsha512256_verify(dovada, m, n, cheie) == 0;
}

void cifru_derivare(const unsigned char *secret, unsigned long long numar, unsigned char *cheie) {
  crypto_kdf_derive_from_key(cheie, CHEIE_LUNG, numar, CONTEXT, secret);
}

void cifru_secret_revenire(const unsigned char *revenire, const unsigned char *m, std::size_t n,
                           unsigned char *secret) {
  crypto_generichash(secret, CHEIE_LUNG, m, n, revenire, CHEIE_LUNG);
}

namespace {

/* The nonce of record `numar`: four zero bytes, then the number, high byte first. */
void nonce(unsigned long long numar, unsigned char *n) {
  std::memset(n, 0, crypto_aead_chacha20poly1305_ietf_NPUBBYTES);
  for (int i = 0; i < 8; i++) {
    n[crypto_aead_chacha20poly1305_ietf_NPUBBYTES - 1 - i] =
        static_cast<unsigned char>(numar >> (8 * i));
  }
}

} // namespace

void cifru_pecetluire(const unsigned char *cheie, unsigned long long numar,
                      const unsigned char *ad, std::size_t ad_n, const unsigned char *m,
                      std::size_t n, unsigned char *out) {
  unsigned char nc[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
  nonce(numar, nc);
  crypto_aead_chacha20poly1305_ietf_encrypt(out, nullptr, m, n, ad, ad_n, nullptr, nc, cheie);
}

bool cifru_deschidere(const unsigned char *cheie, unsigned long long numar,
                      const unsigned char *ad, std::size_t ad_n, const unsigned char *c,
                      std::size_t n, unsigned char *out) {
  unsigned char nc[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
  nonce(numar, nc);
  return n >= ETICHETA_LUNG && crypto_aead_chacha20poly1305_ietf_decrypt(
                                   out, nullptr, nullptr, c, n, ad, ad_n, nc, cheie) == 0;
}

void cifru_uitare(void *p, std::size_t n) {
  sodium_memzero(p, n);
}

bool retea_aleator(unsigned char *b, std::size_t n) {
  if (sodium_init() < 0) {
    return false;
  }
  randombytes_buf(b, n);
  return true;
}
