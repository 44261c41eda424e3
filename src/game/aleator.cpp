// The computer's random source: a small generator of its own, so the same
// seed gives the same choices on every platform.
#include <chrono>
#include <random>

#include "game.h"

namespace {

/*
 * Before main: a seed that differs from run to run, from the system's
 * random device and the clock; SAMANTA replaces it.
 */
unsigned long long samanta_noua() {
  std::random_device dispozitiv;
  const auto ceas =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<unsigned long long>(dispozitiv()) << 32) ^ dispozitiv() ^ ceas;
}

unsigned long long secventa = samanta_noua();

} // namespace

void SAMANTA(unsigned long long s) {
  secventa = s;
}

/*
 * ALEATOR: the next number of a splitmix64 sequence, brought down to
 * 0..n-1 by multiplying, which keeps the numbers evenly spread.
 */
int ALEATOR(int n) {
  secventa += 0x9E3779B97F4A7C15ULL;
  unsigned long long z = secventa;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<int>(((z >> 32) * static_cast<unsigned long long>(n)) >> 32);
}
