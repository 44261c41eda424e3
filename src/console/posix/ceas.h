// The time the console's waits and gestures are measured in.
#pragma once

#include <ctime>

namespace {

/* Milliseconds on a clock that only goes forward. */
inline long long acum_ms() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace
