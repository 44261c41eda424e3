// Input nobody planned for, and output that goes away: the program ends by
// itself with the status the rules give, in memory that does not grow with
// the input.
#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "numar.h"
#include "rulare.h"

namespace {

using namespace std::string_literals;

// One game that player 1 wins, then "no".
const std::string joc_scurt = "x 5 1 3 2 7 0\n";

long varf_de_baza() {
  static const long varf = varf_memorie_kb(fisier_temporar("baza", joc_scurt));
  return varf;
}

struct Caz {
  const char *nume;
  std::string (*intrare)(); // made only when its test runs
  int status;
  std::size_t refuzuri_simbol;  // "POTI FOLOSI DOAR X SI O"
  std::size_t refuzuri_pozitie; // "ACEASTA CASUTA NU EXISTA!"
};

class Ostil : public ::testing::TestWithParam<Caz> {};

void PrintTo(const Caz &k, std::ostream *os) {
  *os << k.nume;
}

TEST_P(Ostil, EndsAsTheRulesSayInFlatMemory) {
  const Caz &k = GetParam();
  const std::string intrare = fisier_temporar(k.nume, k.intrare());
  const Rezultat r = rulare(intrare);
  EXPECT_EQ(r.status, k.status);
  EXPECT_EQ(numar(r.iesire, "POTI FOLOSI DOAR X SI O\n"), k.refuzuri_simbol);
  EXPECT_EQ(numar(r.iesire, "ACEASTA CASUTA NU EXISTA!\n"), k.refuzuri_pozitie);
  if (k.status == 0) {
    EXPECT_EQ(numar(r.iesire, "CASTIGATORUL ESTE JUCATORUL 1\n"), 1U);
  }
  // A run over megabytes of input needs no more memory than a short game:
  // an entry of 10 MB kept whole would show.
  const long varf = varf_memorie_kb(intrare);
  ASSERT_GT(varf_de_baza(), 0);
  ASSERT_GT(varf, 0);
  EXPECT_LT(varf, varf_de_baza() + 2048) << "peak memory grows with the input";
}

const std::size_t mega10 = 10'000'000;

INSTANTIATE_TEST_SUITE_P(
    Inputs, Ostil,
    ::testing::Values(Caz{"numar_urias",
                          [] { return "x " + std::string(mega10, '9') + " 5 1 3 2 7 0"; }, 0, 0, 1},
                      Caz{"cuvant_urias",
                          [] { return "x " + std::string(mega10, 'a') + " 5 1 3 2 7 0"; }, 0, 0, 1},
                      Caz{"cuvant_urias_la_reluare",
                          [] { return "x 5 1 3 2 7 " + std::string(mega10, 'a'); }, 0, 0, 0},
                      Caz{"simboluri_refuzate",
                          [] { return std::string(200'000, 'z') + joc_scurt; }, 0, 200'000, 0},
                      Caz{"doar_semne", [] { return "x + - +\n-\n5 1 3 2 7 0"s; }, 0, 0, 4},
                      Caz{"semn_la_sfarsit", [] { return "x 5 1 3 2 +"s; }, 1, 0, 1},
                      Caz{"cr_singur", [] { return "x\r5\r1\r3\r2\r7\r0\r"s; }, 0, 0, 0},
                      Caz{"octeti_ciudati", [] { return "\0\xff\x1b[2J\x7fx\0 5 1 3 2 7 0"s; }, 0,
                          7, 1},
                      Caz{"multe_pe_un_rand",
                          [] {
                            std::string s = "x";
                            for (int i = 0; i < 100'000; i++) {
                              s += " 0";
                            }
                            return s + " 5 1 3 2 7 0\n";
                          },
                          0, 0, 100'000}),
    [](const ::testing::TestParamInfo<Caz> &i) { return std::string(i.param.nume); });

// Random bytes: whatever comes, the program ends by itself, with 0 or 1.
TEST(Ostil, RandomBytesNeverCrashOrHang) {
  std::mt19937 gen(20261215);
  for (int i = 0; i < 20; i++) {
    std::string s(1 + gen() % 20'000, '\0');
    for (char &ch : s) {
      ch = static_cast<char>(gen() % 8 == 0 ? " \n0123456789xXoO+-"[gen() % 18] : gen() % 256);
    }
    const Rezultat r = rulare(fisier_temporar("aleator", s));
    EXPECT_TRUE(r.status == 0 || r.status == 1) << "run " << i << " ended with " << r.status;
  }
}

// The fuzzer's corpus, seeds and finds alike, replayed on every run: each
// input plays to an end by itself (with 0 or 1), never a crash.
TEST(Corpus, EveryFuzzInputPlaysToAnEnd) {
  std::size_t intrari = 0;
  for (const auto &f : std::filesystem::directory_iterator(XSIO_CORPUS)) {
    const Rezultat r = rulare(f.path().string());
    EXPECT_TRUE(r.status == 0 || r.status == 1)
        << f.path().filename() << " ended with " << r.status << "\n"
        << r.erori;
    intrari++;
  }
  EXPECT_GT(intrari, 0U) << "no corpus at " << XSIO_CORPUS;
}

TEST(IesireMoarta, ClosedOutputEndsTheProgramAtOnce) {
  const Rezultat r = rulare(fisier_temporar("inchisa", std::string(200'000, 'z')), Iesire::inchisa);
  EXPECT_EQ(r.status, 1);
}

TEST(IesireMoarta, APipeWithNoReaderEndsTheProgram) {
  const std::string intrare = fisier_temporar("teava", std::string(200'000, 'z'));
  // By default the program dies of the broken pipe.
  EXPECT_EQ(rulare(intrare, Iesire::teava).status, 128 + SIGPIPE);
  // When the broken pipe is ignored, the failed write ends it.
  struct sigaction vechi {};
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignora, &vechi);
  const int status = rulare(intrare, Iesire::teava).status;
  sigaction(SIGPIPE, &vechi, nullptr);
  EXPECT_EQ(status, 1);
}

} // namespace
