#!/usr/bin/env bash
# The program's files call one way: no file reaches another that reaches it
# back, through calls or shared variables, within a library or across
# libraries; and no source file is longer than 300 lines.
# Usage: structure.sh SOURCE_DIR LIBRARY.a...   (NM names another nm, as
# for the Windows build; a missing library skips the check, status 77)
# Every strong symbol an object file defines makes it the symbol's home;
# every symbol it leaves undefined and another file defines is a step from
# it to that file. tsort finds any circle among the steps.
set -u
src=$1
shift
status=0
nm=${NM:-nm}
for lib in "$@"; do
  if [ ! -f "$lib" ]; then
    echo "skipped: no $lib"
    exit 77
  fi
done

declare -A home
for lib in "$@"; do
  while read -r file sym; do
    home[$sym]=$file
  done < <("$nm" -A --defined-only "$lib" 2>/dev/null |
           awk '$2 ~ /^[TDBR]$/ { sub(/:[^:]*$/, "", $1); n = split($1, p, ":"); print p[n], $3 }')
done

steps=$(for lib in "$@"; do
  "$nm" -A --undefined-only "$lib" 2>/dev/null | awk '{ split($1, p, ":"); print p[2], $NF }'
done | while read -r file sym; do
  to=${home[$sym]:-}
  if [ -n "$to" ] && [ "$to" != "$file" ]; then echo "$file $to"; fi
done | sort -u)

if [ -z "$steps" ]; then
  echo "no calls found between the files: the libraries were not read"
  exit 1
fi
circle=$(printf '%s\n' "$steps" | tsort 2>&1 >/dev/null)
if [ -n "$circle" ]; then
  echo "files that reach each other:"
  echo "$circle"
  status=1
fi

while read -r n f; do
  if [ "$f" != total ] && [ "$n" -gt 300 ]; then
    echo "longer than 300 lines: $f ($n)"
    status=1
  fi
done < <(find "$src/src" -name '*.cpp' -o -name '*.h' | xargs wc -l)

[ $status -eq 0 ] && echo "ok: $(printf '%s\n' "$steps" | wc -l) steps between files, all one way"
exit $status
