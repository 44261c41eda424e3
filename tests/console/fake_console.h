// A console for tests: every operation is written into standard output as
// a visible marker, so one captured string shows the text and the colour of
// each piece. SFARSIT throws Sfarsit instead of ending the process.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// The entries shown again because they came from a line already shown,
// each between braces, in order.
extern std::string ecouri;

struct Sfarsit {
  int status;
};

// Runs f with standard input reading `input` and returns what it wrote.
// When f ends the program, status receives its exit status (else -1).
template <class F> std::string capture(const std::string &input, F f, int *status = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  std::streambuf *old_in = std::cin.rdbuf(in.rdbuf());
  std::streambuf *old_out = std::cout.rdbuf(out.rdbuf());
  if (status != nullptr) {
    *status = -1;
  }
  try {
    f();
  } catch (const Sfarsit &s) {
    if (status != nullptr) {
      *status = s.status;
    }
  }
  std::cin.rdbuf(old_in);
  std::cout.rdbuf(old_out);
  std::cout.clear();
  return out.str();
}
