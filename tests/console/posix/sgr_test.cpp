#include <gtest/gtest.h>

#include "console/posix/sgr.h"

namespace {

struct Caz {
  unsigned char atribut;
  const char *secventa;
};

class Sgr : public ::testing::TestWithParam<Caz> {};

TEST_P(Sgr, BlueAndRedChangePlacesAndIntensityBrightens) {
  char buf[16];
  const std::size_t n = sgr(GetParam().atribut, buf);
  EXPECT_EQ(std::string(buf, n), GetParam().secventa);
}

INSTANTIATE_TEST_SUITE_P(EveryAttributeInUse, Sgr,
                         ::testing::Values(Caz{0x04, "\x1b[31;40m"}, Caz{0x06, "\x1b[33;40m"},
                                           Caz{0x07, "\x1b[37;40m"}, Caz{0x0A, "\x1b[92;40m"},
                                           Caz{0x0B, "\x1b[96;40m"}, Caz{0x0C, "\x1b[91;40m"},
                                           Caz{0x65, "\x1b[35;43m"}, Caz{0x73, "\x1b[36;47m"},
                                           Caz{0x75, "\x1b[35;47m"}, Caz{0x72, "\x1b[32;47m"},
                                           Caz{0x01, "\x1b[34;40m"}, Caz{0x9F, "\x1b[97;104m"}));

} // namespace
