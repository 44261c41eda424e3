// The lines on the connection: the greetings, the receiving buffer, and,
// in the framed form, the connection's own lines taken out of what the
// other player typed.
#include <cstdlib>
#include <cstring>

#include "../limba/limba.h"
#include "masina.h"

namespace {

bool hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

/* A count: 1 to 19 digits, the whole text. */
bool numar_din(const char *s, std::size_t n, unsigned long long &v) {
  if (n == 0 || n > 19) {
    return false;
  }
  v = 0;
  for (std::size_t i = 0; i < n; i++) {
    if (s[i] < '0' || s[i] > '9') {
      return false;
    }
    v = v * 10 + static_cast<unsigned long long>(s[i] - '0');
  }
  return true;
}

/*
 * One line of the connection's own, n bytes without its line end: a count
 * ("C n"), the token ("J t"), the seat's time in seconds ("T s") or the
 * host's word that its game has its player 2 ("R"); in the sealed form,
 * the other side's end ("Q"), which nobody else can send. Others are left
 * for later forms.
 */
void linie_proprie(Primire &p, const char *s, std::size_t n) {
  unsigned long long v = 0;
  if (n > 2 && s[0] == 'C' && s[1] == ' ' && numar_din(s + 2, n - 2, v)) {
    p.confirmare = static_cast<long long>(v & 0x7fffffffffffffffULL);
  } else if (n > 2 && s[0] == 'T' && s[1] == ' ' && numar_din(s + 2, n - 2, v) && v >= 1 &&
             v <= LOC_MAX_S) {
    p.loc_s = static_cast<long long>(v);
  } else if (n == 1 && s[0] == 'R') {
    p.ocupat = true;
  } else if (n == 1 && s[0] == 'Q' && p.forma == 3) {
    p.plecat = true;
  } else if (n == 2 + JETON_LUNG && s[0] == 'J' && s[1] == ' ') {
    for (std::size_t i = 0; i < JETON_LUNG; i++) {
      if (!hex(s[2 + i])) {
        return;
      }
    }
    std::memcpy(p.jeton, s + 2, JETON_LUNG);
    p.jeton[JETON_LUNG] = '\0';
    p.are_jeton = true;
  }
}

/*
 * Goes through the whole lines come since the last look: the player's
 * stay (and are counted), the connection's own are taken out.
 */
void analiza(Primire &p) {
  for (;;) {
    const void *sf = std::memchr(p.primit + p.analizat, '\n', p.plin - p.analizat);
    if (sf == nullptr) {
      return;
    }
    const std::size_t lung =
        static_cast<std::size_t>(static_cast<const char *>(sf) - (p.primit + p.analizat));
    if (lung > 0 && p.primit[p.analizat] == 'L') {
      p.analizat += lung + 1;
      p.numar++;
      continue;
    }
    linie_proprie(p, p.primit + p.analizat, lung);
    std::memmove(p.primit + p.analizat, p.primit + p.analizat + lung + 1,
                 p.plin - p.analizat - lung - 1);
    p.plin -= lung + 1;
  }
}

} // namespace

int salut_primit(const char *s, std::size_t n) {
  const std::size_t cap = 5; // "XSIO "
  if (std::memcmp(s, SALUT, n < cap ? n : cap) != 0) {
    return 0;
  }
  if (n <= cap) {
    return -1;
  }
  const char f = s[cap];
  if (f != '1' && f != '2' && f != '3') {
    return 0;
  }
  if (n == cap + 1) {
    return -1;
  }
  if (s[cap + 1] == '\n') {
    return n == cap + 2 ? f - '0' : 0;
  }
  if (f != '2' || s[cap + 1] != ' ') {
    return 0;
  }
  // "XSIO 2 " then the token, a blank, the count and the line end.
  const std::size_t jeton_de_la = cap + 2;
  for (std::size_t i = jeton_de_la; i < n; i++) {
    const bool la_jeton = i < jeton_de_la + JETON_LUNG;
    const bool la_blanc = i == jeton_de_la + JETON_LUNG;
    const bool ok = la_jeton ? hex(s[i])
                    : la_blanc
                        ? s[i] == ' '
                        : (s[i] >= '0' && s[i] <= '9' && i < jeton_de_la + JETON_LUNG + 20) ||
                              (s[i] == '\n' && i == n - 1);
    if (!ok) {
      return 0;
    }
  }
  if (s[n - 1] == '\n') {
    char j[JETON_LUNG + 1];
    unsigned long long v = 0;
    return salut_revenire(s, n, j, v) ? 4 : 0;
  }
  return n < SALUT_MAX ? -1 : 0;
}

bool salut_revenire(const char *s, std::size_t n, char *j, unsigned long long &v) {
  const std::size_t de_la = sizeof SALUT - 1;
  if (n < de_la + JETON_LUNG + 3 || std::memcmp(s, "XSIO 2 ", de_la) != 0 ||
      s[de_la + JETON_LUNG] != ' ' || s[n - 1] != '\n') {
    return false;
  }
  for (std::size_t i = 0; i < JETON_LUNG; i++) {
    if (!hex(s[de_la + i])) {
      return false;
    }
  }
  if (!numar_din(s + de_la + JETON_LUNG + 1, n - de_la - JETON_LUNG - 2, v)) {
    return false;
  }
  std::memcpy(j, s + de_la, JETON_LUNG);
  j[JETON_LUNG] = '\0';
  return true;
}

void primire_noua(Primire &p, int f) {
  p.plin = p.analizat = 0;
  p.inchis = false;
  p.forma = f;
  p.numar = 0;
  p.confirmare = -1;
  p.are_jeton = false;
  p.loc_s = -1;
  p.ocupat = false;
  p.plecat = false;
}

void primire_reluata(Primire &p) {
  if (p.forma >= 2) {
    p.plin = p.analizat;
  }
}

bool primire_plina(const Primire &p) {
  // A sealed record is opened only whole: room for the longest is kept.
  return sizeof p.primit - p.plin < (p.forma == 3 ? PECETE_TEXT_MAX : 1);
}

bool primire_epuizata(const Primire &p) {
  return p.inchis && (p.forma >= 2 ? p.analizat : p.plin) == 0;
}

long long confirmare_luata(Primire &p) {
  const long long c = p.confirmare;
  p.confirmare = -1;
  return c;
}

bool ocupat_luat(Primire &p) {
  const bool o = p.ocupat;
  p.ocupat = false;
  return o;
}

long long loc_luat_s(Primire &p) {
  const long long s = p.loc_s;
  p.loc_s = -1;
  return s;
}

bool jeton_luat(Primire &p, char *j) {
  if (!p.are_jeton) {
    return false;
  }
  std::memcpy(j, p.jeton, JETON_LUNG + 1);
  p.are_jeton = false;
  return true;
}

Citit primire_de_la(Retea &r, Legatura l) {
  Primire &p = r.primire;
  Citit c = CITIT_NIMIC;
  while (!p.inchis && !primire_plina(p)) {
    const long n = p.forma == 3 ? canal_citire(r, l, p.primit + p.plin, sizeof p.primit - p.plin)
                                : r.margine.citire_de_la(l, p.primit + p.plin, sizeof p.primit - p.plin);
    if (n == -1) {
      break;
    }
    if (n <= 0) {
      return n == 0 ? CITIT_INCHIS : n == -3 ? CITIT_TACERE : CITIT_PIERDUT;
    }
    p.plin += static_cast<std::size_t>(n);
    c = CITIT_DATE;
    if (p.forma >= 2) {
      analiza(p);
    }
  }
  return c;
}

const char *motiv_sfarsit(Preluare p) {
  switch (p) {
  case PRELUARE_INCHISA:
    return _("xsio: celalalt jucator a iesit din joc");
  case PRELUARE_TACERE:
    return _("xsio: celalalt calculator nu mai raspunde; jocul s-a incheiat");
  case PRELUARE_NEINTORS:
    return _("xsio: celalalt calculator nu s-a intors; jocul s-a incheiat");
  case PRELUARE_RESPINS:
    return _("xsio: celalalt calculator nu ne mai primeste; jocul s-a incheiat");
  case PRELUARE_OCUPAT:
    return _("xsio: jocul are deja jucatorul 2");
  case PRELUARE_REFUZAT:
    return _("xsio: celalalt calculator refuza conexiunea: jocul lui s-a incheiat");
  case PRELUARE_EXPIRAT:
    return _("xsio: legatura a lipsit mai mult decat se tine locul; jocul s-a incheiat");
  default:
    return _("xsio: legatura cu celalalt jucator s-a pierdut");
  }
}

long linie_primita(Primire &p, char *out) {
  // The framed form: only whole lines of the player's count; the mark goes.
  const std::size_t gata = p.forma >= 2 ? p.analizat : p.plin;
  const std::size_t semn = p.forma >= 2 ? 1 : 0;
  const void *sfarsit = std::memchr(p.primit, '\n', gata);
  std::size_t lung = 0;
  std::size_t luat = 0;
  if (sfarsit != nullptr) {
    lung = static_cast<std::size_t>(static_cast<const char *>(sfarsit) - p.primit);
    luat = lung + 1;
  } else if (p.plin - (p.forma >= 2 ? p.analizat : 0) > LINIE_RETEA_MAX + semn) {
    return -3;
  } else if (p.inchis && p.plin > 0 && p.forma == 1) {
    lung = luat = p.plin; // a last line cut short by the close
  } else {
    return p.inchis ? -2 : -1;
  }
  if (lung > LINIE_RETEA_MAX + semn) {
    return -3;
  }
  std::memcpy(out, p.primit + semn, lung - semn);
  std::memmove(p.primit, p.primit + luat, p.plin - luat);
  p.plin -= luat;
  p.analizat -= p.forma >= 2 ? luat : 0;
  return static_cast<long>(lung - semn);
}
