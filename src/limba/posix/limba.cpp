// The language on POSIX: the system's message catalogues (gettext), chosen
// by LANGUAGE, LC_ALL, LC_MESSAGES and LANG as for every translated
// program. The catalogue is looked for beside the program first (in the
// build tree, `locale`; once installed, `../share/locale` from its folder,
// wherever the prefix), then where the build was told it is installed.
#include "../limba.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char DOMENIU[] = "xsio";

// Whether a catalogue speaks for the user's language: where none does (the
// C locale, a Romanian one), every text is its own, without asking the
// library each time.
bool cu_traducere = false;

/* Whether dir holds this program's English catalogue. */
bool cu_catalog(const char *dir) {
  char cale[4200];
  struct stat st {};
  return static_cast<std::size_t>(std::snprintf(cale, sizeof cale, "%s/en/LC_MESSAGES/%s.mo", dir,
                                                DOMENIU)) < sizeof cale &&
         stat(cale, &st) == 0;
}

} // namespace

void LIMBA() {
  std::setlocale(LC_MESSAGES, "");
  char program[4096];
  const ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  char *sfarsit = n > 0 ? std::strrchr(static_cast<char *>(program), '/') : nullptr;
  const char *dir = XSIO_LOCALEDIR;
  char gasit[4096]; // copied by bindtextdomain
  if (sfarsit != nullptr) {
    *sfarsit = '\0';
    for (const char *sub : {"/locale", "/../share/locale"}) {
      if (std::snprintf(gasit, sizeof gasit, "%s%s", program, sub) <
              static_cast<int>(sizeof gasit) &&
          cu_catalog(gasit)) {
        dir = gasit;
        break;
      }
    }
  }
  bindtextdomain(DOMENIU, dir);
  // The catalogue's texts are plain ASCII, as the Romanian ones: shown as
  // they are in any locale.
  bind_textdomain_codeset(DOMENIU, "UTF-8");
  // The catalogue's header is its translation of the empty text.
  cu_traducere = *dgettext(DOMENIU, "") != '\0';
}

const char *traducere(const char *text) {
  return cu_traducere ? dgettext(DOMENIU, text) : text;
}
