// The control sequences the console writes with numbers in them: the
// colours (SGR) and the cursor's moves, their numbers written here alone.
#include "sgr.h"

namespace {

// The console numbers colours blue 1, green 2, red 4; the terminal numbers
// them red 1, green 2, blue 4: the outer bits change places.
int ansi(int culoare) {
  return ((culoare & 1) << 2) | (culoare & 2) | ((culoare & 4) >> 2);
}

} // namespace

/*
 * sgr: ESC [ fg ; bg m, with the foreground 30-37 (90-97 when intense) and
 * the background 40-47 (100-107 when intense), or 49 for light grey when
 * that is the default; a half that stays as it was is left out. Nothing is
 * written when nothing changes.
 */
std::size_t sgr(int de_la, unsigned char a, char *out, bool gri_implicit) {
  const bool fg_nou = de_la < 0 || (de_la & 0x0F) != (a & 0x0F);
  const bool bg_nou = de_la < 0 || (de_la & 0xF0) != (a & 0xF0);
  if (!fg_nou && !bg_nou) {
    return 0;
  }
  std::size_t len = 0;
  out[len++] = '\x1b';
  out[len++] = '[';
  if (fg_nou) {
    len += cifre(((a & 0x08) != 0 ? 90 : 30) + ansi(a & 0x07), out + len);
  }
  if (fg_nou && bg_nou) {
    out[len++] = ';';
  }
  if (bg_nou) {
    len += cifre(gri_implicit && (a & 0xF0) == 0x70
                     ? 49
                     : ((a & 0x80) != 0 ? 100 : 40) + ansi((a >> 4) & 0x07),
                 out + len);
  }
  out[len++] = 'm';
  return len;
}

std::size_t cifre(long long n, char *out) {
  char inversat[24];
  std::size_t c = 0;
  do {
    inversat[c++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  std::size_t k = 0;
  while (c > 0) {
    out[k++] = inversat[--c];
  }
  return k;
}

std::size_t miscare(char *out, long long n, char litera) {
  std::size_t k = 0;
  out[k++] = '\x1b';
  out[k++] = '[';
  k += cifre(n, out + k);
  out[k++] = litera;
  return k;
}
