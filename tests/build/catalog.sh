#!/usr/bin/env bash
# The English catalogue against the program's own texts: every text the
# sources mark for translation (xgettext, as a translator's tools read
# them) has an English entry in po/en.po, translated and not marked fuzzy,
# with the same formats (msgfmt --check), the catalogue holds no entry
# for a text the program no longer says, and no phrase of the sources is
# left unmarked. Skipped (77) without gettext's
# tools.
# Usage: catalog.sh SOURCE_DIR
set -u
src=$1
for t in xgettext msgfmt msgcmp msgcomm; do
  command -v "$t" >/dev/null || { echo "skipped: no $t (apt-get install gettext)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src" || exit 1
find src -name '*.cpp' -o -name '*.h' | sort >"$work/files"
xgettext --language=C++ --keyword=_ --keyword=N_ --from-code=ASCII --omit-header \
  --files-from="$work/files" -o "$work/texts.pot" || exit 1
status=0
# Every text has an entry, and every entry a text (obsolete ones count).
if ! msgcmp --use-untranslated po/en.po "$work/texts.pot" 2>"$work/cmp"; then
  echo "texts the program says that the catalogue lacks:"
  cat "$work/cmp"
  status=1
fi
if ! msgcmp --use-untranslated "$work/texts.pot" po/en.po 2>"$work/extra" >/dev/null; then
  echo "entries of the catalogue for texts the program no longer says:"
  cat "$work/extra"
  status=1
fi
# A phrase in the sources not marked at all is a text no catalogue can
# reach: every literal of two words or more is marked, but the compiler's
# own checks' words (static_assert), which the program never says.
xgettext --language=C++ --extract-all --from-code=ASCII --omit-header --no-location \
  --files-from="$work/files" -o "$work/all.pot" 2>/dev/null || exit 1
msgcomm --unique "$work/all.pot" "$work/texts.pot" 2>/dev/null | grep '^msgid' |
  grep -E '[a-z]{2,},? [a-z]{2,}' | grep -vE '^msgid "(room for the |the terminal is made of zeros)' \
    >"$work/unmarked"
if [ -s "$work/unmarked" ]; then
  echo "phrases in the sources not marked for translation:"
  cat "$work/unmarked"
  status=1
fi
msgfmt --check --statistics -o /dev/null po/en.po 2>"$work/stats" || { cat "$work/stats"; status=1; }
if grep -qE 'untranslated|fuzzy' "$work/stats"; then
  echo "entries not translated: $(cat "$work/stats")"
  status=1
fi
[ $status -eq 0 ] && echo "ok: $(cat "$work/stats")"
exit $status
