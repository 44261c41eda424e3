// The tests' one way of waiting: a condition looked at again and again
// until it holds or a deadline passes, never a fixed time.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

// A few milliseconds between two looks at something that cannot be waited
// on: a file, a process's state.
inline void pauza_scurta() {
  struct timespec t {
    0, 5000000
  };
  nanosleep(&t, nullptr);
}

// Looks at `gata` until it holds, at most `limita`. Between looks `intre`
// runs: a step that takes in what comes (false once nothing more can),
// or, when none is given, a pause of a few milliseconds. True when `gata`
// held in time.
inline bool pana_la_termen(const std::function<bool()> &gata,
                           std::chrono::milliseconds limita = std::chrono::seconds(10),
                           const std::function<bool()> &intre = nullptr) {
  const auto termen = std::chrono::steady_clock::now() + limita;
  while (!gata()) {
    if (std::chrono::steady_clock::now() > termen) {
      return gata();
    }
    if (intre) {
      if (!intre()) {
        return gata();
      }
    } else {
      pauza_scurta();
    }
  }
  return true;
}
