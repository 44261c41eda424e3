// CPace, the password-authenticated key exchange of the CFRG's draft
// (draft-irtf-cfrg-cpace), in its suite ristretto255 with SHA-512 and its
// initiator-responder form: both sides know a short code, each sends one
// element, and each gets the same session key only when both used the same
// code; a recorded exchange lets nobody test guesses of the code offline.
// Every group and hash operation is libsodium's; this file only puts the
// draft's strings together.
#pragma once

#include <cstddef>

// An encoded element of ristretto255, and a scalar.
constexpr std::size_t CPACE_ELEMENT = 32;
constexpr std::size_t CPACE_SCALAR = 32;
// The intermediate session key.
constexpr std::size_t CPACE_CHEIE = 64;

// What CPace is run on: the code (PRS), the channel's identifier (CI), the
// session's identifier (sid), each at most CPACE_INTRARE_MAX bytes.
constexpr std::size_t CPACE_INTRARE_MAX = 128;
struct CpaceIntrari {
  const unsigned char *cod;
  std::size_t cod_n;
  const unsigned char *canal;
  std::size_t canal_n;
  const unsigned char *sesiune;
  std::size_t sesiune_n;
};

// The generator of the session, encoded. False when an input is too long.
bool cpace_generator(const CpaceIntrari &in, unsigned char g[CPACE_ELEMENT]);

// Makes the random bytes in y a secret scalar, as the draft samples one.
void cpace_scalar(unsigned char y[CPACE_SCALAR]);

// This side's element Y = y·g. False when g is no element of the group.
bool cpace_element(const unsigned char y[CPACE_SCALAR], const unsigned char g[CPACE_ELEMENT],
                   unsigned char element[CPACE_ELEMENT]);

// The two elements of a run, in the order sent: the initiator's Ya with its
// associated data ADa, then the responder's Yb with ADb.
struct CpaceSchimb {
  const unsigned char *ya;
  const unsigned char *ada;
  std::size_t ada_n;
  const unsigned char *yb;
  const unsigned char *adb;
  std::size_t adb_n;
};

// The intermediate session key of this side, its scalar y and the other
// side's element `celalalt`: false when that element is no element of the
// group or gives the neutral one (the run is to be abandoned), or when an
// input is too long.
bool cpace_cheie(const CpaceIntrari &in, const unsigned char y[CPACE_SCALAR],
                 const unsigned char celalalt[CPACE_ELEMENT], const CpaceSchimb &s,
                 unsigned char cheie[CPACE_CHEIE]);
