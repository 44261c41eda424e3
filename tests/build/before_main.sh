#!/usr/bin/env bash
# Before main, the console does no work of its own: what its files run as
# the program starts (each one's static initialiser) calls nothing but the
# C++ library's own set-up of the standard streams. The terminal is set up
# at the console's first call.
# Usage: before_main.sh LIBRARY...
set -u
status=0
found=0
for lib in "$@"; do
  calls=$(objdump -dr -C "$lib" | awk '
    /^[0-9a-f]+ <.*>:$/ { in_init = ($0 ~ /<_GLOBAL__sub_I_/) ; if (in_init) found++ ; next }
    in_init && /R_X86_64_PLT32/ { t = $0; sub(/.*R_X86_64_PLT32[ \t]+/, "", t); sub(/-0x[0-9a-f]+$/, "", t); print t }
    END { print "#found " found + 0 }')
  found=$((found + $(sed -n 's/^#found //p' <<<"$calls")))
  while read -r c; do
    case $c in
    "" | "#found "* | "std::ios_base::Init::Init()" | __cxa_atexit | __asan_* | __ubsan_* | __sanitizer_*) ;;
    *)
      echo "$lib: run before main: $c"
      status=1
      ;;
    esac
  done <<<"$calls"
done
if [ "$found" = 0 ]; then
  echo "no initialiser found: the libraries were not read"
  exit 1
fi
[ $status -eq 0 ] && echo "ok: before main, only the standard streams' own set-up ($found initialisers)"
exit $status
