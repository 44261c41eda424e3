// The smallest C++ program that writes a prompt and reads an answer: the
// start-up time to compare xsio's with.
#include <iostream>

int main() {
  std::cout << "JUCATOR 1 ALEGE-TI CARACTERUL ";
  char ch = 0;
  std::cin >> ch;
  return 0;
}
