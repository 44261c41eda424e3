// The program's one clock: milliseconds that only go forward, for the
// connection's times and the console's waits alike.
#pragma once

#include <chrono>

namespace {

inline long long ceas_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace
