#!/usr/bin/env bash
# The program's libraries call one way: no file calls into, or writes a
# variable of, a library above its own, so no two libraries reach each
# other; no file name is used twice in one build; no state is kept in a
# header, where files would share it unseen. Within one library, files
# call each other as their ideas need: a file holds one idea whole, and
# is split when it holds two, never because it is long or because two
# files call each other.
# Usage: structure.sh SOURCE_DIR PART...   (NM names another nm, as for
# the Windows build; a missing part skips the check, status 77)
# The parts are the program's object files and libraries from the top
# down: main's object, then each library in the order it may call, the
# lowest last. A part may call only itself and those after it.
# Every strong symbol an object file defines makes it the symbol's home;
# every symbol it leaves undefined and another file defines is a step from
# it to that file; a step to a file of a part above its own is a fault.
set -u
src=$1
shift
status=0
. "$(dirname "$0")/obiecte.sh"
parti_construite "$@"

# Each symbol of an nm -A listing, after the file it is in: the member of
# an archive, or the object file itself. With `defined`, only the strong
# ones.
symbols() {
  awk -v defined="$1" '!defined || $2 ~ /^[TDBR]$/ {
    f = $1; sub(/:[^:]*$/, "", f); n = split(f, p, ":"); f = p[n]; sub(/.*\//, "", f)
    print f, $NF
  }'
}

declare -A home level
i=0
for part in "$@"; do
  i=$((i + 1))
  while read -r file sym; do
    home[$sym]=$file
    level[$file]=$i
  done < <("$nm" -A --defined-only "$part" 2>/dev/null | symbols 1)
done

steps=$(for part in "$@"; do
  "$nm" -A --undefined-only "$part" 2>/dev/null | symbols 0
done | while read -r file sym; do
  to=${home[$sym]:-}
  if [ -n "$to" ] && [ "$to" != "$file" ]; then echo "$file $to"; fi
done | sort -u)

if [ -z "$steps" ]; then
  echo "no calls found between the files: the parts were not read"
  exit 1
fi
while read -r from to; do
  if [ "${level[$from]:-0}" -gt "${level[$to]:-0}" ]; then
    echo "a call upward, to a part above its own: $from -> $to"
    status=1
  fi
done <<<"$steps"

# One name, one file: the same file name twice in one build (in two
# folders) says two things under one name.
twice=$(for part in "$@"; do
  case $part in
  *.a) ar t "$part" ;;
  *) basename "$part" ;;
  esac
done | sort | uniq -d)
while read -r f; do
  if [ -n "$f" ]; then
    echo "a file name twice in one build: $f"
    status=1
  fi
done <<<"$twice"

# State kept in a header (an inline variable, a static of an inline
# function): every file that includes it gets the one copy, and the files
# then share it without any call or variable of a file's own to show it.
# The system marks such an object unique or weak (u, V), or, in a Windows
# object, defines it in each file that uses it; the compiler's own objects
# are left out.
header=$(obiecte DBVu "$@" | awk '{
    if (!(($1, $3) in seen)) { seen[$1, $3] = 1; files[$3]++ }
    if ($2 ~ /[Vu]/) { weak[$3] = 1 }
  }
  END { for (s in files) if (files[s] > 1 || s in weak) print s }' | sort)
while read -r sym; do
  if [ -n "$sym" ]; then
    echo "state kept in a header: $(printf '%s\n' "$sym" | c++filt)"
    status=1
  fi
done <<<"$header"

[ $status -eq 0 ] && echo "ok: $(printf '%s\n' "$steps" | wc -l) steps between files, the libraries all one way"
exit $status
