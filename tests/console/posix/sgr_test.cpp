#include <gtest/gtest.h>

#include "console/posix/terminal.h"

namespace {

struct Caz {
  int de_la;
  // The low half is the text colour, the high half the background, with bits 0 and 2 swapped: 0x65
  // has 5, which stays 5 (35), over 6, which becomes 3 (43).
  unsigned char atribut;
  const char *secventa;
};

class Sgr : public ::testing::TestWithParam<Caz> {};

TEST_P(Sgr, BlueAndRedChangePlacesAndOnlyWhatChangesIsSent) {
  char buf[16];
  const std::size_t n = sgr(GetParam().de_la, GetParam().atribut, buf);
  EXPECT_EQ(std::string(buf, n), GetParam().secventa);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAttributeInUse, Sgr,
    ::testing::Values(
        // From an unknown state both halves are sent.
        Caz{-1, 0x04, "\x1b[31;40m"}, Caz{-1, 0x06, "\x1b[33;40m"}, Caz{-1, 0x07, "\x1b[37;40m"},
        Caz{-1, 0x0A, "\x1b[92;40m"}, Caz{-1, 0x0B, "\x1b[96;40m"}, Caz{-1, 0x0C, "\x1b[91;40m"},
        Caz{-1, 0x65, "\x1b[35;43m"}, Caz{-1, 0x73, "\x1b[36;47m"}, Caz{-1, 0x75, "\x1b[35;47m"},
        Caz{-1, 0x72, "\x1b[32;47m"}, Caz{-1, 0x01, "\x1b[34;40m"}, Caz{-1, 0x9F, "\x1b[97;104m"},
        // A change sends only the half that changes, or nothing.
        Caz{0x0C, 0x07, "\x1b[37m"}, Caz{0x75, 0x73, "\x1b[36m"}, Caz{0x05, 0x65, "\x1b[43m"},
        Caz{0x07, 0x65, "\x1b[35;43m"}, Caz{0x0C, 0x0C, ""}));

// Where the terminal's default background is the window's grey, that grey
// is sent as the default background; every other background as before.
class SgrGriImplicit : public ::testing::TestWithParam<Caz> {};

TEST_P(SgrGriImplicit, TheGreyIsTheDefaultBackground) {
  char buf[16];
  const std::size_t n = sgr(GetParam().de_la, GetParam().atribut, buf, true);
  EXPECT_EQ(std::string(buf, n), GetParam().secventa);
}

INSTANTIATE_TEST_SUITE_P(
    WindowGrey, SgrGriImplicit,
    ::testing::Values(Caz{-1, 0x72, "\x1b[32;49m"}, Caz{-1, 0x73, "\x1b[36;49m"},
                      Caz{0x0C, 0x72, "\x1b[32;49m"}, Caz{0x72, 0x0B, "\x1b[96;40m"},
                      Caz{0x72, 0x75, "\x1b[35m"}, Caz{-1, 0xF0, "\x1b[30;107m"},
                      Caz{-1, 0x65, "\x1b[35;43m"}));

} // namespace
