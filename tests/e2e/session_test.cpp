// Whole sessions through the built program: standard input from a file,
// standard output compared byte for byte, and the exit status.
//
// XSIO_BIN names the program; XSIO_RUNNER, when set, is a program that runs
// it (an emulator), and XSIO_FOLD_CRLF=1 folds CR LF line ends to LF first.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char **environ;

namespace {

std::string citire(const std::string &cale) {
  std::ifstream f(cale, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Rezultat {
  std::string iesire;
  int status;
};

// Runs the program with standard input from `intrare`; standard error is
// dropped (an emulator may keep it open long after the program ends).
Rezultat rulare(const std::string &intrare, const std::string &nume) {
  const char *bin = std::getenv("XSIO_BIN");
  const char *runner = std::getenv("XSIO_RUNNER");
  std::string iesire = ::testing::TempDir() + "xsio_" + nume + "_" + std::to_string(getpid());
  std::vector<std::string> argv;
  if (runner != nullptr && *runner != '\0') {
    argv.emplace_back(runner);
  }
  argv.emplace_back(bin != nullptr ? bin : XSIO_DEFAULT_BIN);
  std::vector<char *> args;
  for (auto &a : argv) {
    args.push_back(a.data());
  }
  args.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, intrare.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, iesire.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (err != 0) {
    ADD_FAILURE() << "cannot start " << args[0];
    return {"", -1};
  }
  int st = 0;
  waitpid(pid, &st, 0);
  std::string out = citire(iesire);
  unlink(iesire.c_str());
  const char *fold = std::getenv("XSIO_FOLD_CRLF");
  if (fold != nullptr && std::string(fold) == "1") {
    std::string f;
    for (std::size_t i = 0; i < out.size(); i++) {
      if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')) {
        f += out[i];
      }
    }
    out = f;
  }
  return {out, WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st)};
}

struct Sesiune {
  const char *nume;
  int status;
};

class Sesiuni : public ::testing::TestWithParam<Sesiune> {};

TEST_P(Sesiuni, WritesExactlyTheExpectedBytesAndStatus) {
  const std::string baza = std::string(XSIO_SESSIONS) + "/" + GetParam().nume;
  const Rezultat r = rulare(baza + ".in", GetParam().nume);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.iesire, citire(baza + ".out"));
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, Sesiuni,
    ::testing::Values(Sesiune{"castiga_jucatorul_1", 0}, Sesiune{"castiga_jucatorul_2", 0},
                      Sesiune{"egalitate", 0}, Sesiune{"a_noua_mutare", 0},
                      Sesiune{"reluare", 0}, Sesiune{"refuzuri", 0},
                      Sesiune{"totul_pe_un_rand", 0}, Sesiune{"sfarsit_la_simbol", 1},
                      Sesiune{"sfarsit_la_mutare", 1}, Sesiune{"sfarsit_la_reluare", 0}),
    [](const ::testing::TestParamInfo<Sesiune> &i) { return std::string(i.param.nume); });

} // namespace
