// The language on Windows, where the system has no message catalogues: the
// same catalogue as on POSIX, compiled from po/en.po by msgfmt at build
// time and built into the program (catalog.cpp, made by the build), read
// here. English is chosen by LANGUAGE, as on POSIX (the first language of
// its list that the program speaks), else by the user's interface
// language. Reading a compiled catalogue is a few lines: its header gives
// the count and two tables of lengths and offsets, originals and
// translations in the same order.
#include "../limba.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <windows.h>

extern const unsigned char catalog_en[];
extern const std::size_t catalog_en_n;

namespace {

bool englez = false;

std::uint32_t cuvant(std::size_t la) {
  std::uint32_t v = 0;
  if (la + 4 <= catalog_en_n) {
    std::memcpy(&v, catalog_en + la, 4); // the catalogue is little-endian, as Windows is
  }
  return v;
}

/* The first language of LANGUAGE's list the program speaks: 1 English, 0 Romanian, -1 none. */
int din_language() {
  const char *l = std::getenv("LANGUAGE");
  while (l != nullptr && *l != '\0') {
    if (std::strncmp(l, "en", 2) == 0 && (l[2] == '\0' || std::strchr(":_.@", l[2]) != nullptr)) {
      return 1;
    }
    if (std::strncmp(l, "ro", 2) == 0 && (l[2] == '\0' || std::strchr(":_.@", l[2]) != nullptr)) {
      return 0;
    }
    l = std::strchr(l, ':');
    l = l != nullptr ? l + 1 : nullptr;
  }
  return -1;
}

} // namespace

void LIMBA() {
  const int ales = din_language();
  englez = ales >= 0 ? ales == 1 : PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH;
}

const char *traducere(const char *text) {
  if (!englez || cuvant(0) != 0x950412deU) {
    return text;
  }
  const std::uint32_t n = cuvant(8);
  const std::uint32_t originale = cuvant(12);
  const std::uint32_t traduceri = cuvant(16);
  const std::size_t lung = std::strlen(text);
  for (std::uint32_t i = 0; i < n; i++) {
    const std::uint32_t l = cuvant(originale + 8U * i);
    const std::uint32_t la = cuvant(originale + 8U * i + 4);
    if (l == lung && la + static_cast<std::size_t>(l) < catalog_en_n &&
        std::memcmp(catalog_en + la, text, l) == 0) {
      const std::uint32_t t = cuvant(traduceri + 8U * i);
      const std::uint32_t tla = cuvant(traduceri + 8U * i + 4);
      if (t > 0 && tla + static_cast<std::size_t>(t) < catalog_en_n) {
        return reinterpret_cast<const char *>(catalog_en + tla);
      }
    }
  }
  return text;
}
