// A helper the tests share.
#pragma once

#include <cstddef>
#include <string>

// How many times `bucata` occurs in s, overlapping occurrences included.
inline std::size_t numar(const std::string &s, const std::string &bucata) {
  std::size_t n = 0;
  for (auto i = s.find(bucata); i != std::string::npos; i = s.find(bucata, i + 1)) {
    n++;
  }
  return n;
}
