// CPace on libsodium: the draft's strings (lengths before each part, the
// generator's padding, the transcript) put together here, every group and
// hash operation libsodium's own.
#include "cpace.h"

#include <cstring>

#include <sodium.h>

namespace {

constexpr char DSI[] = "CPaceRistretto255";
constexpr char DSI_ISK[] = "CPaceRistretto255_ISK";
// SHA-512 takes its input in blocks of this many bytes.
constexpr std::size_t BLOC_SHA512 = 128;

// A string being put together, in a buffer of its caller's; `plin` false
// once it no longer fits.
struct Sir {
  unsigned char *octeti;
  std::size_t loc;
  std::size_t n = 0;
  bool plin = true;

  void adaugare(const void *p, std::size_t k) {
    plin = plin && k <= loc - n;
    if (plin && k > 0) { // an empty part may come as a null pointer
      std::memcpy(octeti + n, p, k);
      n += k;
    }
  }
  // The draft's prepend_len: the length in LEB128, then the bytes.
  void cu_lungime(const void *p, std::size_t k) {
    std::size_t l = k;
    do {
      unsigned char b = static_cast<unsigned char>(l & 0x7f);
      l >>= 7;
      b = static_cast<unsigned char>(b | (l != 0 ? 0x80 : 0));
      adaugare(&b, 1);
    } while (l != 0);
    adaugare(p, k);
  }
};

/* How many bytes prepend_len adds before k bytes. */
std::size_t lungime_lungimii(std::size_t k) {
  std::size_t n = 1;
  while (k >= 0x80) {
    k >>= 7;
    n++;
  }
  return n;
}

bool intrari_bune(const CpaceIntrari &in) {
  return in.cod_n <= CPACE_INTRARE_MAX && in.canal_n <= CPACE_INTRARE_MAX &&
         in.sesiune_n <= CPACE_INTRARE_MAX;
}

} // namespace

/*
 * generator_string: lv_cat(DSI, PRS, zero_bytes(len_zpad), CI, sid), the
 * zeros filling SHA-512's first block after DSI and PRS; its SHA-512 hash
 * mapped to the group by ristretto255's element derivation.
 */
bool cpace_generator(const CpaceIntrari &in, unsigned char g[CPACE_ELEMENT]) {
  if (!intrari_bune(in) || sodium_init() < 0) {
    return false;
  }
  unsigned char buf[4 * CPACE_INTRARE_MAX + BLOC_SHA512 + 16];
  Sir s{buf, sizeof buf};
  const std::size_t dsi_n = sizeof DSI - 1;
  const std::size_t ocupat =
      lungime_lungimii(in.cod_n) + in.cod_n + lungime_lungimii(dsi_n) + dsi_n + 1;
  const std::size_t zerouri = ocupat < BLOC_SHA512 ? BLOC_SHA512 - ocupat : 0;
  unsigned char zero[BLOC_SHA512] = {};
  s.cu_lungime(DSI, dsi_n);
  s.cu_lungime(in.cod, in.cod_n);
  s.cu_lungime(zero, zerouri);
  s.cu_lungime(in.canal, in.canal_n);
  s.cu_lungime(in.sesiune, in.sesiune_n);
  unsigned char hash[crypto_hash_sha512_BYTES];
  const bool bun = s.plin && crypto_hash_sha512(hash, buf, s.n) == 0 &&
                   crypto_core_ristretto255_from_hash(g, hash) == 0;
  sodium_memzero(buf, sizeof buf);
  sodium_memzero(hash, sizeof hash);
  return bun;
}

/* The draft's sampling: random bytes, the bits past the group's 252 cleared. */
void cpace_scalar(unsigned char y[CPACE_SCALAR]) {
  y[CPACE_SCALAR - 1] &= 0x0f;
}

bool cpace_element(const unsigned char y[CPACE_SCALAR], const unsigned char g[CPACE_ELEMENT],
                   unsigned char element[CPACE_ELEMENT]) {
  return sodium_init() >= 0 && crypto_scalarmult_ristretto255(element, y, g) == 0;
}

/*
 * K = y·(the other's element), refused when that is no element or K the
 * neutral one; ISK = SHA-512(lv_cat(DSI_ISK, sid, K) || lv_cat(Ya, ADa) ||
 * lv_cat(Yb, ADb)).
 */
bool cpace_cheie(const CpaceIntrari &in, const unsigned char y[CPACE_SCALAR],
                 const unsigned char celalalt[CPACE_ELEMENT], const CpaceSchimb &s,
                 unsigned char cheie[CPACE_CHEIE]) {
  if (!intrari_bune(in) || s.ada_n > CPACE_INTRARE_MAX || s.adb_n > CPACE_INTRARE_MAX ||
      sodium_init() < 0) {
    return false;
  }
  unsigned char k[CPACE_ELEMENT];
  if (crypto_scalarmult_ristretto255(k, y, celalalt) != 0) {
    return false;
  }
  unsigned char buf[4 * CPACE_INTRARE_MAX + 4 * CPACE_ELEMENT + 64];
  Sir t{buf, sizeof buf};
  t.cu_lungime(DSI_ISK, sizeof DSI_ISK - 1);
  t.cu_lungime(in.sesiune, in.sesiune_n);
  t.cu_lungime(k, sizeof k);
  t.cu_lungime(s.ya, CPACE_ELEMENT);
  t.cu_lungime(s.ada, s.ada_n);
  t.cu_lungime(s.yb, CPACE_ELEMENT);
  t.cu_lungime(s.adb, s.adb_n);
  const bool bun = t.plin && crypto_hash_sha512(cheie, buf, t.n) == 0;
  sodium_memzero(k, sizeof k);
  sodium_memzero(buf, sizeof buf);
  return bun;
}
