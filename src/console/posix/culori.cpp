// The terminal's own colours: its default background, which shows where
// no cell is (the edges of a window whose size is not a whole number of
// cells) and, in terminals that do not erase in the current colours, in
// every erased cell; its cursor's colour; and its default text colour,
// which some terminals draw the cursor in. Asked for as the window opens,
// set to the window's grey and to a cursor that shows on it (green) while
// the window is open, and given back exactly as found. A terminal that
// does not answer is left as it is.
//
// Whether the terminal erases in the colours current at that moment
// (background-colour erase) is its description's to say, read by the
// terminal library.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <curses.h>
#include <sys/stat.h>
#include <term.h>
#include <unistd.h>

#include "../../retea/ceas.h"
#include "terminal.h"

namespace {

// How long the answers are awaited: a link as slow as a distant computer's
// still brings them in time, and what is typed meanwhile is taken out only
// where it begins as an answer does.
constexpr long long ASTEPTARE_MS = 10000;

/*
 * A colour as the terminal wrote it (rgb: and one to four hex digits a
 * channel, or #), in the form every terminal that sets colours reads,
 * Qt's among them: # and four hex digits a channel, the same colour. A
 * form of another kind is kept as it is.
 */
void forma_diez(const char *t, char *out, std::size_t n) {
  unsigned canale[3] = {0, 0, 0};
  const char *p = t + 4;
  bool bun = std::strncmp(t, "rgb:", 4) == 0;
  for (int i = 0; bun && i < 3; i++) {
    char *sfarsit = nullptr;
    const unsigned long v = std::strtoul(p, &sfarsit, 16);
    const long cifre = sfarsit - p;
    bun = cifre >= 1 && cifre <= 4 && *sfarsit == (i < 2 ? '/' : '\0');
    if (bun) {
      const unsigned long max = (1UL << (4 * cifre)) - 1;
      canale[i] = static_cast<unsigned>((v * 0xffff + max / 2) / max);
      p = sfarsit + 1;
    }
  }
  if (bun) {
    std::snprintf(out, n, "#%04x%04x%04x", canale[0], canale[1], canale[2]);
  } else {
    std::snprintf(out, n, "%s", t);
  }
}

/*
 * Gives colour `numar` of the terminal's the value `pus`, once its own
 * value `gasit` is known; what gives it back, as found, goes first to the
 * terminal's way out.
 */
void schimbare(int numar, const char *gasit, const char *pus, bool &gata) {
  if (gata || gasit[0] == '\0') {
    return;
  }
  char inapoi[RAPORT_CULOARE_MAX + 8];
  char pune[RAPORT_CULOARE_MAX + 8];
  char forma[RAPORT_CULOARE_MAX + 1];
  forma_diez(gasit, forma, sizeof forma);
  std::snprintf(inapoi, sizeof inapoi, "\x1b]%d;%s\x07", numar, forma);
  predare_culori(inapoi, std::strlen(inapoi));
  forma_diez(pus, forma, sizeof forma);
  std::snprintf(pune, sizeof pune, "\x1b]%d;%s\x07", numar, forma);
  adaugare_iesire(pune, std::strlen(pune));
  gata = true;
}

/*
 * Sets what is known and not set yet: the default background to the
 * window's grey, once both are known, and from then on the window's cells
 * are painted in the default background, so they and the window's edges
 * are one colour whatever grey the terminal draws for its colour 7 (the
 * grey it tells may not be the one it draws, as in Konsole); the cursor
 * the window's dark green,
 * which shows both on the grey and beside the prompts' black, once its
 * own colour is known; and the default text colour that green too, since
 * some terminals (Alacritty) draw the cursor in it and take no colour for
 * the cursor itself.
 */
void punere() {
  CuloriTerminal &c = terminal.culori_gasite;
  static const char verde[] = "rgb:0000/8080/0000";
  if (c.gri[0] != '\0' && !c.fond_pus) {
    schimbare(11, c.fond, c.gri, c.fond_pus);
    c.fond_gri = c.repictare = c.fond_pus;
  }
  schimbare(12, c.cursor, verde, c.cursor_pus);
  schimbare(10, c.text, verde, c.text_pus);
}

/* Whether text is a colour as terminals write it: rgb: and hex digits, or # and hex digits. */
bool culoare_buna(const char *t) {
  const char *p = std::strncmp(t, "rgb:", 4) == 0 ? t + 4 : t[0] == '#' ? t + 1 : nullptr;
  if (p == nullptr || *p == '\0') {
    return false;
  }
  for (; *p != '\0'; p++) {
    if (std::strchr("0123456789abcdefABCDEF/", *p) == nullptr) {
      return false;
    }
  }
  return true;
}

// The folders the terminal library looks in after $TERMINFO, ~/.terminfo
// and $TERMINFO_DIRS.
const char sistem[][24] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                           "/usr/lib/terminfo"};

/* Whether `term` is a plain name: letters, digits, . _ + -, no path in it. */
bool nume_simplu(const char *term) {
  if (term == nullptr || term[0] == '\0' || term[0] == '.' || std::strlen(term) > 64) {
    return false;
  }
  for (const char *p = term; *p != '\0'; p++) {
    if (std::strchr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._+-", *p) ==
        nullptr) {
      return false;
    }
  }
  return true;
}

/* Whether the folder `dosar` (n bytes) holds for `term` something that is no regular file. */
bool altceva_in(const char *dosar, std::size_t n, const char *term) {
  char cale[1200];
  struct stat st {};
  return n > 0 && n <= 1024 &&
         std::snprintf(cale, sizeof cale, "%.*s/%c/%s", static_cast<int>(n), dosar, term[0], term) >
             0 &&
         stat(cale, &st) == 0 && !S_ISREG(st.st_mode);
}

bool altceva_in(const char *dosar, const char *term) {
  return dosar != nullptr && altceva_in(dosar, std::strlen(dosar), term);
}

/*
 * Whether any folder the terminal library may look in holds, where the
 * description of `term` would be, something that is no regular file: a
 * pipe there would leave the library waiting, and the program with it.
 */
bool altceva_decat_descriere(const char *term) {
  bool gasit = altceva_in(std::getenv("TERMINFO"), term);
  const char *acasa = std::getenv("HOME");
  if (acasa != nullptr && std::strlen(acasa) < 1000) {
    char dosar[1024];
    std::snprintf(dosar, sizeof dosar, "%s/.terminfo", acasa);
    gasit = gasit || altceva_in(dosar, term);
  }
  for (const char *p = std::getenv("TERMINFO_DIRS"); !gasit && p != nullptr && *p != '\0';) {
    const char *sfarsit = std::strchr(p, ':');
    const std::size_t n =
        sfarsit != nullptr ? static_cast<std::size_t>(sfarsit - p) : std::strlen(p);
    gasit = altceva_in(p, n, term);
    p = sfarsit != nullptr ? sfarsit + 1 : nullptr;
  }
  for (const char *d : sistem) {
    gasit = gasit || altceva_in(d, term);
  }
  return gasit;
}

} // namespace

void culori_intrebare() {
  CuloriTerminal &c = terminal.culori_gasite;
  const char *term = std::getenv("TERM");
  // The Linux console reads ESC ] its own way, and would show the rest;
  // a terminal the game does not read from would give its answers to
  // whatever reads it next.
  if (!terminal.culori || !moduri_pastrate() ||
      (term != nullptr && std::strncmp(term, "linux", 5) == 0)) {
    return;
  }
  c.gri[0] = c.fond[0] = c.cursor[0] = c.text[0] = '\0';
  c.fond_pus = c.cursor_pus = c.text_pus = false;
  c.fond_gri = c.repictare = false;
  c.intrebat_la = ceas_ms();
  culori_asteptate(true);
  static const char intrebari[] = "\x1b]4;7;?\x07\x1b]11;?\x07\x1b]12;?\x07\x1b]10;?\x07";
  adaugare_iesire(intrebari, sizeof intrebari - 1);
}

void culori_raspuns(const char *text) {
  CuloriTerminal &c = terminal.culori_gasite;
  char *unde = nullptr;
  const char *valoare = nullptr;
  if (std::strncmp(text, "4;7;", 4) == 0) {
    unde = c.gri;
    valoare = text + 4;
  } else if (std::strncmp(text, "11;", 3) == 0) {
    unde = c.fond;
    valoare = text + 3;
  } else if (std::strncmp(text, "12;", 3) == 0) {
    unde = c.cursor;
    valoare = text + 3;
  } else if (std::strncmp(text, "10;", 3) == 0) {
    unde = c.text;
    valoare = text + 3;
  }
  if (unde == nullptr || c.intrebat_la < 0 || !culoare_buna(valoare)) {
    return;
  }
  std::snprintf(unde, RAPORT_CULOARE_MAX + 1, "%s", valoare);
  if (c.gri[0] != '\0' && c.fond[0] != '\0' && c.cursor[0] != '\0' && c.text[0] != '\0') {
    c.intrebat_la = -1;
    culori_asteptate(false);
  }
  punere();
}

bool culori_repictare() {
  CuloriTerminal &c = terminal.culori_gasite;
  const bool da = c.repictare;
  c.repictare = false;
  return da;
}

void culori_date_inapoi() {
  CuloriTerminal &c = terminal.culori_gasite;
  c.fond_gri = false;
  c.repictare = false;
}

void culori_termen(long long acum) {
  CuloriTerminal &c = terminal.culori_gasite;
  if (c.intrebat_la >= 0 && acum - c.intrebat_la >= ASTEPTARE_MS) {
    c.intrebat_la = -1;
    culori_asteptate(false);
  }
}

/*
 * The library reads the description; it is let go at once, as nothing
 * more of it is needed.
 */
bool terminfo_bce(const char *term) {
  if (!nume_simplu(term) || altceva_decat_descriere(term)) {
    return true;
  }
  int eroare = 0;
  if (setupterm(term, STDOUT_FILENO, &eroare) != OK) {
    return true;
  }
  const int bce = tigetflag("bce");
  del_curterm(cur_term);
  return bce != 0;
}
