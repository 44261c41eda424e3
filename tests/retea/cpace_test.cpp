// CPace against the draft's own test vectors for ristretto255 with
// SHA-512 (its appendix B.3): the generator, both sides' elements, the
// shared point through both keys, the initiator-responder session key;
// and the elements every side must refuse.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "retea/cpace.h"

namespace {

std::vector<unsigned char> hex(const std::string &s) {
  std::vector<unsigned char> v;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    v.push_back(static_cast<unsigned char>(std::stoi(s.substr(i, 2), nullptr, 16)));
  }
  return v;
}

std::string text(const unsigned char *p, std::size_t n) {
  static const char cifre[] = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; i++) {
    s += cifre[p[i] >> 4];
    s += cifre[p[i] & 15];
  }
  return s;
}

const std::string PRS = "Password";
const std::vector<unsigned char> CI = hex("0b415f696e69746961746f720b425f726573706f6e646572");
const std::vector<unsigned char> SID = hex("7e4b4791d6a8ef019b936c79fb7f2c57");
const std::string G = "222b6b195fe84b1652badb6f6a3ae3d24341e7306967f0b8115b40d5698c7e56";
const std::vector<unsigned char> YA =
    hex("da3d23700a9e5699258aef94dc060dfda5ebb61f02a5ea77fad53f4ff0976d08");
const std::vector<unsigned char> YB =
    hex("d2316b454718c35362d83d69df6320f38578ed5984651435e2949762d900b80d");
const std::string YA_PUNCT = "d6bac480f2c386c394efc7c47adb9925dcd2630b64f240c50f8d0eec482b9157";
const std::string YB_PUNCT = "3ea7e0b19560d7c0b0f5734f63b955286dfa8232b5ebe63324e2d9e7433f7258";
const std::string ISK_IR = "b69effbf61b51d56401c0f65601abe428de8206feaaf0e32198896dcae7b35cd"
                           "2b38950a39dfd5d4a79164614c2984f7daa460b588c1e80c3fa2068af7900447";

CpaceIntrari intrari() {
  return CpaceIntrari{reinterpret_cast<const unsigned char *>(PRS.data()),
                      PRS.size(),
                      CI.data(),
                      CI.size(),
                      SID.data(),
                      SID.size()};
}

TEST(Cpace, TheDraftsVectorsForRistretto255) {
  unsigned char g[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_generator(intrari(), g));
  EXPECT_EQ(text(g, sizeof g), G);
  unsigned char ya[CPACE_ELEMENT];
  unsigned char yb[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_element(YA.data(), g, ya));
  ASSERT_TRUE(cpace_element(YB.data(), g, yb));
  EXPECT_EQ(text(ya, sizeof ya), YA_PUNCT);
  EXPECT_EQ(text(yb, sizeof yb), YB_PUNCT);
  const unsigned char ada[] = {'A', 'D', 'a'};
  const unsigned char adb[] = {'A', 'D', 'b'};
  const CpaceSchimb s{ya, ada, sizeof ada, yb, adb, sizeof adb};
  unsigned char la_a[CPACE_CHEIE];
  unsigned char la_b[CPACE_CHEIE];
  ASSERT_TRUE(cpace_cheie(intrari(), YA.data(), yb, s, la_a));
  ASSERT_TRUE(cpace_cheie(intrari(), YB.data(), ya, s, la_b));
  EXPECT_EQ(text(la_a, sizeof la_a), ISK_IR);
  EXPECT_EQ(text(la_b, sizeof la_b), ISK_IR);
}

// Another code, another session or other associated data: another key.
TEST(Cpace, AnyInputOtherGivesAnotherKey) {
  unsigned char g[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_generator(intrari(), g));
  CpaceIntrari alt = intrari();
  const std::string parola = "Passwore";
  alt.cod = reinterpret_cast<const unsigned char *>(parola.data());
  unsigned char g2[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_generator(alt, g2));
  EXPECT_NE(text(g, sizeof g), text(g2, sizeof g2));
  // A side with the wrong code reaches another key from the same run.
  unsigned char ya[CPACE_ELEMENT];
  unsigned char yb[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_element(YA.data(), g, ya));
  ASSERT_TRUE(cpace_element(YB.data(), g2, yb));
  const unsigned char ad[] = {'x'};
  const CpaceSchimb s{ya, ad, 1, yb, ad, 1};
  unsigned char la_a[CPACE_CHEIE];
  unsigned char la_b[CPACE_CHEIE];
  ASSERT_TRUE(cpace_cheie(intrari(), YA.data(), yb, s, la_a));
  ASSERT_TRUE(cpace_cheie(alt, YB.data(), ya, s, la_b));
  EXPECT_NE(text(la_a, sizeof la_a), text(la_b, sizeof la_b));
}

// The draft's invalid inputs: an encoding that is no element, and the
// neutral element; the session is abandoned on either.
TEST(Cpace, NoElementAndTheNeutralOneAreRefused) {
  const std::vector<unsigned char> s =
      hex("7cd0e075fa7955ba52c02759a6c90dbbfc10e6d40aea8d283e407d88cf538a05");
  const std::vector<unsigned char> x =
      hex("2c3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c");
  unsigned char y[CPACE_ELEMENT];
  ASSERT_TRUE(cpace_element(s.data(), x.data(), y));
  EXPECT_EQ(text(y, sizeof y), "7c13645fe790a468f62c39beb7388e541d8405d1ade69d1778c5fe3e7f6b600e");
  const unsigned char ad[] = {'x'};
  unsigned char cheie[CPACE_CHEIE];
  for (const std::string &rau :
       {std::string("2b3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c"),
        std::string(64, '0')}) {
    const std::vector<unsigned char> r = hex(rau);
    EXPECT_FALSE(cpace_element(s.data(), r.data(), y)) << rau;
    const CpaceSchimb sch{x.data(), ad, 1, r.data(), ad, 1};
    EXPECT_FALSE(cpace_cheie(intrari(), s.data(), r.data(), sch, cheie)) << rau;
  }
}

// Random bytes made a scalar are one of the group's: below 2^252, the
// rest of them kept.
TEST(Cpace, RandomBytesMadeAScalarAreBelowTheGroupsOrder) {
  unsigned char y[CPACE_SCALAR];
  std::memset(y, 0xff, sizeof y);
  cpace_scalar(y);
  EXPECT_EQ(y[CPACE_SCALAR - 1], 0x0f);
  EXPECT_EQ(y[0], 0xff);
}

} // namespace
