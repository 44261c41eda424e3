// The code a host gives its guest: a number and two words, such as
// "7-ploaie-masa", easy to read aloud and to type. The number is one of
// 99 and each word one of 256, so a code is one of 6,488,064 (22.6 bits).
// The code reaches nobody over the network: both sides prove they know it
// without sending it.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "masina.h"

namespace {

// Romanian nouns, written without diacritics, each once, in order.
const char *const cuvinte[256] = {
    "albina", "alun", "ancora", "arici", "ata", "autobuz", "avion", "balena", "balon", "banana",
    "barca", "barza", "bec", "bicicleta", "biscuit", "bou", "brad", "branza", "bratara", "broasca",
    "bruma", "bufnita", "busola", "cafea", "caiet", "cal", "camasa", "camila", "cana", "cantec",
    "capra", "carbune", "carte", "cartof", "casa", "castel", "castor", "ceai", "ceapa", "ceas",
    "cer", "cerb", "cerc", "cercel", "cheie", "chitara", "ciocan", "ciorap", "ciorba", "cireasa",
    "cizma", "clopot", "cocos", "codru", "cometa", "comoara", "corb", "coroana", "cort", "cos",
    "covor", "creion", "cuc", "cui", "cuib", "cuptor", "curcubeu", "cutie", "cutit", "dans", "deal",
    "deget", "delfin", "drum", "elefant", "fag", "fantana", "far", "farfurie", "fasole",
    "fereastra", "floare", "fluier", "fluture", "foarfeca", "foc", "foca", "frunza", "fular",
    "fulger", "fum", "funie", "furculita", "furnica", "gaina", "gara", "gasca", "geanta",
    "genunchi", "ger", "girafa", "gradina", "grau", "grebla", "haina", "harta", "hartie", "iarba",
    "iarna", "iepure", "inel", "insula", "joc", "lac", "lacat", "lamaie", "lampa", "lant", "lapte",
    "lebada", "lemn", "leu", "lingura", "lopata", "lumina", "luna", "lup", "maimuta", "manusa",
    "mar", "mare", "masa", "masina", "mazare", "melc", "miere", "minge", "moara", "moneda",
    "morcov", "munte", "nas", "nasture", "nisip", "noapte", "nor", "nuca", "oaie", "oala", "ochi",
    "oglinda", "orez", "ou", "pahar", "paine", "palarie", "pantof", "panza", "papusa", "para",
    "parc", "pat", "patrat", "patura", "pepene", "perete", "perna", "peste", "pian", "piata",
    "piatra", "pinguin", "pisica", "pitic", "pix", "placinta", "plaja", "planeta", "ploaie", "plop",
    "pod", "porc", "port", "portocala", "porumb", "print", "pruna", "pui", "rac", "racheta", "rata",
    "rechin", "rege", "regina", "roaba", "roata", "rochie", "roua", "sac", "salcie", "sanie",
    "sare", "sarpe", "scara", "scaun", "scoala", "seara", "soare", "soarece", "spital", "stea",
    "steag", "stejar", "strada", "strugure", "stup", "supa", "surub", "tei", "tigaie", "tigru",
    "toamna", "toba", "topor", "tort", "tramvai", "tren", "triunghi", "trompeta", "tunet", "turn",
    "umar", "umbra", "umbrela", "unt", "ureche", "urs", "usa", "usturoi", "vaca", "val", "vale",
    "vant", "vapor", "vara", "varza", "vasla", "veverita", "vioara", "vulpe", "vultur", "zahar",
    "zana", "zar", "zebra", "zmeu",
};

/* The word at the start of s, of n letters: its index, or -1. */
int cuvant(const char *s, std::size_t n) {
  for (int i = 0; i < 256; i++) {
    if (std::strlen(cuvinte[i]) == n && std::strncmp(cuvinte[i], s, n) == 0) {
      return i;
    }
  }
  return -1;
}

bool despartitor(char c) {
  return c == '-' || c == ' ' || c == '.' || c == '_' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool cod_din(const unsigned char *b, std::size_t n, char *cod) {
  if (n < 3) {
    return false;
  }
  // The number without a bias: a byte below 198 (twice 99), the first of them.
  int numar = -1;
  for (std::size_t i = 2; i < n && numar < 0; i++) {
    numar = b[i] < 198 ? b[i] % 99 + 1 : -1;
  }
  if (numar < 0) {
    return false;
  }
  std::snprintf(cod, COD_MAX, "%d-%s-%s", numar, cuvinte[b[0]], cuvinte[b[1]]);
  return true;
}

bool cod_citit(const char *text, char *cod) {
  char litere[COD_MAX * 4];
  std::size_t n = 0;
  for (const char *p = text; *p != '\0' && n + 1 < sizeof litere; p++) {
    litere[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  litere[n] = '\0';
  if (text[n] != '\0') {
    return false;
  }
  // The parts: the number, then two words, apart by dashes, blanks or dots.
  const char *p = litere;
  while (despartitor(*p)) {
    p++;
  }
  int numar = 0;
  std::size_t cifre = 0;
  while (*p >= '0' && *p <= '9' && cifre < 3) {
    numar = numar * 10 + (*p++ - '0');
    cifre++;
  }
  if (cifre == 0 || numar < 1 || numar > 99 || !despartitor(*p)) {
    return false;
  }
  int ales[2];
  for (int &c : ales) {
    while (despartitor(*p)) {
      p++;
    }
    const char *inceput = p;
    while (*p >= 'a' && *p <= 'z') {
      p++;
    }
    c = cuvant(inceput, static_cast<std::size_t>(p - inceput));
    if (c < 0) {
      return false;
    }
  }
  while (despartitor(*p)) {
    p++;
  }
  if (*p != '\0') {
    return false;
  }
  std::snprintf(cod, COD_MAX, "%d-%s-%s", numar, cuvinte[ales[0]], cuvinte[ales[1]]);
  return true;
}

bool cod_nou(Retea &r) {
  for (int i = 0; i < 4; i++) {
    unsigned char b[8];
    if (!r.margine.aleator(b, sizeof b)) {
      return false;
    }
    if (cod_din(b, sizeof b, r.cod)) {
      r.coduri_gresite = 0;
      return true;
    }
  }
  return false;
}

int cod_gresit(Retea &r) {
  if (++r.coduri_gresite < CODURI_GRESITE_MAX) {
    return 0;
  }
  // Five guesses: the code they guessed at is worth nothing now.
  return cod_nou(r) ? 1 : -1;
}
