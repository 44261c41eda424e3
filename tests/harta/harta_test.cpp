// The map of the code (doc/architecture.md) against the code itself. A
// build whose functions tell when they are entered (urma.cpp) plays on a
// pseudo-terminal as a person does: a key typed at a move prompt, a click
// on a cell, a line from the other computer, the game's text to the
// screen. Where each trip ends, the functions running then are the trip,
// file by file; each must be the one the page gives.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "pty/ecran.h"
#include "pty/repere.h"

namespace {

// One stretch of a trip: the functions running when `capat` is entered,
// from the first of `prin` on (all of which it passes through).
struct Bucata {
  std::vector<std::string> prin;
  std::string capat;
};

struct Drum {
  std::string nume;
  std::vector<Bucata> bucati;
};

// The trips, as the page names them.
const std::vector<Drum> drumuri = {
    {"a key", {{{"PLASARE"}, "decodare_octet"}, {{"PLASARE"}, "linie_octet"}}},
    {"a click", {{{"PLASARE"}, "cerere_pozitie"}, {{"PLASARE"}, "clic_primit"}}},
    {"a line from the other computer",
     {{{"PLASARE", "Distanta::underflow"}, "retea_citire_de_la"},
      {{"PLASARE", "Distanta::underflow"}, "linie_distanta"}}},
    {"a text to the screen", {{{"BUN_VENIT"}, "caracter_iesire"}, {{"ALEGERE"}, "scriere_acum"}}},
};

/* What a command writes on its standard output. */
std::string iesire_comanda(const std::string &comanda) {
  std::string out;
  FILE *p = popen(comanda.c_str(), "r");
  if (p == nullptr) {
    return out;
  }
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) {
    out.append(buf, n);
  }
  pclose(p);
  return out;
}

/* A function's name as the page writes it: no namespace of no name, no parameters. */
std::string nume_curat(std::string n) {
  const std::string anonim = "(anonymous namespace)::";
  for (std::size_t i; (i = n.find(anonim)) != std::string::npos;) {
    n.erase(i, anonim.size());
  }
  const std::size_t p = n.find('(');
  return p == std::string::npos ? n : n.substr(0, p);
}

/* The offset of each function of the program, by its name as the page writes it. */
std::map<std::string, unsigned long> functii(const std::string &program) {
  std::map<std::string, unsigned long> f;
  std::istringstream in(iesire_comanda("nm -C --defined-only '" + program + "'"));
  std::string linie;
  while (std::getline(in, linie)) {
    if (linie.size() > 19 && (linie[17] == 'T' || linie[17] == 't')) {
      f.emplace(nume_curat(linie.substr(19)), std::stoul(linie.substr(0, 16), nullptr, 16));
    }
  }
  return f;
}

struct Cadru {
  std::string fisier; // from the source folder
  std::string functie;
};

/* Where each offset is: the file and the function, from the program's debugging data. */
std::map<unsigned long, Cadru> cadre(const std::string &program,
                                     const std::set<unsigned long> &adrese) {
  std::string comanda = "addr2line -f -C -e '" + program + "'";
  for (unsigned long a : adrese) {
    char h[32];
    std::snprintf(h, sizeof h, " 0x%lx", a);
    comanda += h;
  }
  std::istringstream in(iesire_comanda(comanda));
  std::map<unsigned long, Cadru> c;
  const std::string surse = XSIO_SURSE;
  for (unsigned long a : adrese) {
    std::string functie;
    std::string loc;
    std::getline(in, functie);
    std::getline(in, loc);
    loc = loc.substr(0, loc.rfind(':'));
    if (loc.compare(0, surse.size(), surse) == 0) {
      loc = loc.substr(surse.size());
    }
    // A header named from a folder beside it: "a/b/../c.h" is "a/c.h".
    for (std::size_t i; (i = loc.find("/../")) != std::string::npos;) {
      const std::size_t j = loc.rfind('/', i - 1);
      loc.erase(j == std::string::npos ? 0 : j + 1, i + 4 - (j == std::string::npos ? 0 : j + 1));
    }
    c[a] = Cadru{loc, nume_curat(functie)};
  }
  return c;
}

struct Urma {
  unsigned long tinta;
  std::vector<unsigned long> stiva;
};

std::vector<Urma> urme(const std::string &fisier) {
  std::vector<Urma> u;
  std::ifstream in(fisier);
  std::string linie;
  while (std::getline(in, linie)) {
    std::istringstream l(linie);
    std::string t;
    std::string tinta;
    l >> t >> tinta;
    Urma x{std::stoul(tinta, nullptr, 16), {}};
    std::string a;
    while (l >> a) {
      x.stiva.push_back(std::stoul(a, nullptr, 16));
    }
    u.push_back(x);
  }
  return u;
}

/*
 * The trip as the page gives it: for each stretch, the first stack seen
 * at its end that passes through all it names, from the first of those
 * on; one line a file, its functions in the order they were entered.
 */
std::string drum_real(const Drum &d, const std::vector<Urma> &u,
                      const std::map<std::string, unsigned long> &f,
                      const std::map<unsigned long, Cadru> &c) {
  std::string text;
  for (const Bucata &b : d.bucati) {
    const auto capat = f.find(b.capat);
    const Urma *gasita = nullptr;
    std::size_t de_la = 0;
    for (const Urma &x : u) {
      if (capat == f.end() || x.tinta != capat->second) {
        continue;
      }
      std::size_t prima = x.stiva.size();
      std::size_t gasite = 0;
      for (const std::string &p : b.prin) {
        for (std::size_t i = 0; i < x.stiva.size(); i++) {
          if (c.at(x.stiva[i]).functie == p) {
            gasite++;
            prima = std::min(prima, i);
            break;
          }
        }
      }
      if (gasite == b.prin.size()) {
        gasita = &x;
        de_la = prima;
        break;
      }
    }
    if (gasita == nullptr) {
      text += "(no trip to " + b.capat + ")\n";
      continue;
    }
    std::string fisier;
    for (std::size_t i = de_la; i < gasita->stiva.size(); i++) {
      const Cadru &k = c.at(gasita->stiva[i]);
      if (k.fisier != fisier) {
        text += (fisier.empty() ? "" : "\n") + k.fisier + ": " + k.functie;
        fisier = k.fisier;
      } else {
        text += " > " + k.functie;
      }
    }
    text += "\n\n";
  }
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text + "\n";
}

/* The trip `nume` as the page gives it: the block after its mark. */
std::string drum_pagina(const std::string &pagina, const std::string &nume) {
  const std::string semn = "<!-- trip: " + nume + " -->\n```text\n";
  const std::size_t i = pagina.find(semn);
  if (i == std::string::npos) {
    return "(the page gives no trip \"" + nume + "\")\n";
  }
  const std::size_t inceput = i + semn.size();
  const std::size_t sfarsit = pagina.find("```\n", inceput);
  return pagina.substr(inceput, sfarsit == std::string::npos ? 0 : sfarsit - inceput);
}

// The first line of the board above the prompt at the cursor.
int sus_tabla(const Ecran &e) {
  for (int r = e.rand_cursor() - 1; r >= 0; r--) {
    if (e.rand(r) == tabla_sus) {
      return r - 8;
    }
  }
  return -100;
}

class Harta : public ::testing::Test {
protected:
  void SetUp() override {
    char sablon[] = "/tmp/xsio-harta-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    dosar = sablon;
    f = functii(XSIO_HARTA);
    std::string lista;
    for (const Drum &d : drumuri) {
      for (const Bucata &b : d.bucati) {
        ASSERT_EQ(f.count(b.capat), 1U) << b.capat << " is no function of the program";
        char h[32];
        std::snprintf(h, sizeof h, "%s%lx", lista.empty() ? "" : ",", f.at(b.capat));
        lista += h;
      }
    }
    mediu = {"XSIO_URMA=" + dosar + "/urma", "XSIO_URMA_TINTE=" + lista};
  }
  void TearDown() override {
    EXPECT_EQ(std::system(("rm -rf '" + dosar + "'").c_str()), 0);
  }
  std::string dosar;
  std::map<std::string, unsigned long> f;
  std::vector<std::string> mediu;
};

TEST_F(Harta, EachTripIsTheOneThePageGives) {
  {
    // A game here: a key at player 1's move, a click at player 2's.
    ProgramInlocuit p({XSIO_HARTA});
    Ecran e(30, 80, mediu);
    ASSERT_TRUE(e.asteapta_prompt(prompt_simbol)) << e.text();
    e.scrie("x\n");
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
    e.scrie("5\n");
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(2))) << e.text();
    e.scrie(e.clic(sus_tabla(e) + 1, 1));
    ASSERT_TRUE(e.asteapta_prompt(prompt_mutare(1))) << e.text();
  }
  {
    // A game at two computers: this build hosts, and reads player 2's move.
    const std::string port = std::to_string(port_liber());
    std::unique_ptr<Ecran> h;
    {
      ProgramInlocuit p({XSIO_HARTA});
      h = std::make_unique<Ecran>(30, 80, mediu,
                                  std::vector<std::string>{"--gazda=127.0.0.1:" + port});
    }
    const std::string cod = cod_aratat(*h);
    ASSERT_FALSE(cod.empty()) << h->text();
    Ecran o(30, 80, {}, {"--conectare=127.0.0.1:" + port, "--cod=" + cod});
    ASSERT_TRUE(h->asteapta_prompt(prompt_simbol)) << h->text();
    h->scrie("x\n");
    ASSERT_TRUE(h->asteapta_prompt(prompt_mutare(1))) << h->text();
    h->scrie("5\n");
    ASSERT_TRUE(o.asteapta_prompt(prompt_mutare(2))) << o.text();
    o.scrie("1\n");
    ASSERT_TRUE(h->asteapta_prompt(prompt_mutare(1))) << h->text();
  }
  const std::vector<Urma> u = urme(dosar + "/urma");
  std::set<unsigned long> adrese;
  for (const Urma &x : u) {
    adrese.insert(x.stiva.begin(), x.stiva.end());
  }
  const std::map<unsigned long, Cadru> c = cadre(XSIO_HARTA, adrese);
  const char *alta = std::getenv("XSIO_HARTA_PAGINA");
  std::ifstream in(alta != nullptr ? alta : XSIO_PAGINA);
  const std::string pagina((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(pagina.empty());
  std::string real;
  for (const Drum &d : drumuri) {
    const std::string r = drum_real(d, u, f, c);
    real += "<!-- trip: " + d.nume + " -->\n```text\n" + r + "```\n\n";
    EXPECT_EQ(drum_pagina(pagina, d.nume), r)
        << "the trip of " << d.nume << " is not the one the page gives";
  }
  if (HasFailure()) {
    std::printf("The trips as the code takes them:\n\n%s", real.c_str());
  }
}

} // namespace
