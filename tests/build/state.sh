#!/usr/bin/env bash
# The program's mutable state stays in a few objects: at most MOST of them
# in the whole build, at most SHARED used from a file other than their own.
# An object is whatever the files define in writable or zeroed storage, or
# as a unique or weak object (nm types B b D d V u): globals, file
# statics, function statics, inline variables; the compiler's guards and
# tables of types and virtual functions are left out. Each is listed.
# Usage: state.sh MOST SHARED PART...   (NM names another nm; a missing
# part skips the check, status 77)
set -u
most=$1
shared_most=$2
shift 2
. "$(dirname "$0")/obiecte.sh"
parti_construite "$@"

# Each object as "file symbol", once.
objects=$(obiecte BbDdVu "$@" | awk '{ print $1, $3 }' | sort -u -k2,2)

# The symbols some file uses without defining them.
used=$(for part in "$@"; do
  "$nm" -A --undefined-only "$part" 2>/dev/null | awk '{ print $NF }'
done | sort -u)

total=0
shared=0
while read -r file sym; do
  [ -n "$sym" ] || continue
  total=$((total + 1))
  mark=""
  if grep -qxF -- "$sym" <<<"$used"; then
    shared=$((shared + 1))
    mark=" (used from another file)"
  fi
  echo "$file: $(c++filt -- "$sym")$mark"
done <<<"$objects"

echo "$total objects, $shared used from another file (at most $most and $shared_most)"
[ "$total" -le "$most" ] && [ "$shared" -le "$shared_most" ]
