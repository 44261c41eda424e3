// The characters of a typed line, in the user's character type: UTF-8
// read byte by byte, or where the type is not UTF-8 one byte each; each
// one shown so that none can act on the terminal. Control characters show as
// ^X, bytes that form no UTF-8 character as ?, and a UTF-8 character as
// itself, in as many cells as the C library says; one that takes no cell
// of its own shows as ?.
#include <cstring>
#include <cwchar>

#include <langinfo.h>
#include <locale.h>

#include "terminal.h"

namespace {

/*
 * The user's character type (LC_CTYPE, as the environment sets it), as
 * line editors take it, read when first needed: the C one where the
 * environment names none that exists.
 */
const TipCaractere &tip_caractere() {
  TipCaractere &t = terminal.caractere;
  if (!t.citit) {
    locale_t l = newlocale(LC_CTYPE_MASK, "", nullptr);
    if (l == nullptr) {
      l = newlocale(LC_CTYPE_MASK, "C", nullptr);
    }
    const char *cod = l != nullptr ? nl_langinfo_l(CODESET, l) : "";
    t = TipCaractere{true, l, std::strcmp(cod, "UTF-8") == 0};
  }
  return t;
}

/*
 * One byte, one character, where the character type is not UTF-8: its
 * code in that type, or -1 for a byte that is no character there.
 */
long octet_caracter(unsigned char b) {
  const locale_t l = tip_caractere().tip;
  if (b < 0x80 || l == nullptr) {
    return b < 0x80 ? b : -1;
  }
  const locale_t inainte = uselocale(l);
  const wint_t w = btowc(b);
  uselocale(inainte);
  return w == WEOF ? -1 : static_cast<long>(w);
}

/*
 * How the character at p (len bytes, code point cod) shows: its bytes go
 * to out (at most 4), and the cells it takes are returned.
 */
int forma_aratata(const char *p, std::size_t len, long cod, char *out, std::size_t &n) {
  if (cod == '\t') {
    out[0] = ' ';
    n = 1;
    return 1;
  }
  if (cod >= 0 && (cod < 0x20 || cod == 0x7f)) {
    out[0] = '^';
    out[1] = static_cast<char>(cod ^ 0x40);
    n = 2;
    return 2;
  }
  const int w = cod < 0 ? -1 : latime(cod);
  if (w <= 0) {
    // A byte of no character, a character that takes no cell of its own
    // or steers the text around it, one not printable: one ? each.
    out[0] = '?';
    n = 1;
    return 1;
  }
  std::memcpy(out, p, len);
  n = len;
  return w;
}

} // namespace

/*
 * The cells a character takes on the screen, from the C library's tables
 * for the user's character type: 2 (wide), 1, 0 (it joins the one before:
 * combining marks, joiners), or -1 (no printable character).
 */
int latime(long cod) {
  const locale_t l = tip_caractere().tip;
  if (l == nullptr) {
    return cod >= 0x20 && cod < 0x7f ? 1 : -1;
  }
  const locale_t inainte = uselocale(l);
  const int w = wcwidth(static_cast<wchar_t>(cod));
  uselocale(inainte);
  return w;
}

/*
 * The character at p, of at most n bytes: its length, with its code point
 * in cod (-1 for a byte that starts no character, which counts alone).
 * 0 when p holds the start of a character whose other bytes are not in.
 */
std::size_t caracter(const unsigned char *p, std::size_t n, long &cod) {
  const unsigned char b = p[0];
  cod = -1;
  if (b < 0x80) {
    cod = b;
    return 1;
  }
  if (!tip_caractere().utf8) {
    cod = octet_caracter(b);
    return 1;
  }
  std::size_t len = 0;
  long c = 0;
  long minim = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F, minim = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F, minim = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07, minim = 0x10000;
  } else {
    return 1;
  }
  for (std::size_t i = 1; i < len; i++) {
    if (i >= n) {
      return 0;
    }
    if ((p[i] & 0xC0) != 0x80) {
      return 1;
    }
    c = c << 6 | (p[i] & 0x3F);
  }
  if (c < minim || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    return 1;
  }
  cod = c;
  return len;
}

/*
 * The characters of s in their shown forms, gathered in pieces: a byte
 * that starts a character cut off at the end counts alone.
 */
std::size_t forma_urmatoare(const char *s, std::size_t n, char *out, std::size_t &m, int &celule) {
  long cod = 0;
  std::size_t len = caracter(reinterpret_cast<const unsigned char *>(s), n, cod);
  if (len == 0) {
    len = 1;
  }
  celule = forma_aratata(s, len, cod, out, m);
  return len;
}

void text_sigur(const char *s, std::size_t n, void (*scrie)(const char *s, std::size_t n)) {
  char buf[256];
  std::size_t plin = 0;
  std::size_t i = 0;
  while (i < n) {
    if (plin + 4 > sizeof buf) {
      scrie(buf, plin);
      plin = 0;
    }
    std::size_t m = 0;
    int celule = 0;
    i += forma_urmatoare(s + i, n - i, buf + plin, m, celule);
    plin += m;
  }
  if (plin > 0) {
    scrie(buf, plin);
  }
}

void blancuri(long n, void (*scrie)(const char *s, std::size_t n)) {
  char blanc[64];
  std::memset(blanc, ' ', sizeof blanc);
  for (; n > 0; n -= static_cast<long>(sizeof blanc)) {
    scrie(blanc, n < static_cast<long>(sizeof blanc) ? static_cast<std::size_t>(n) : sizeof blanc);
  }
}
