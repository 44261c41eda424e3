#!/usr/bin/env bash
# What a game through a pipe costs, counted rather than timed, against the
# budgets in bench/budgets: system calls per prompt (strace) and
# instructions per game (valgrind's cachegrind) over a fixed set of games.
# Prints each figure beside its budget; exits 1 when one is over it, 77
# when strace or valgrind is missing.
#   bench/counts.sh [BUILD_DIR]     (build/default by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
b=${1:-$here/../build/default}
xsio=$b/xsio
unelte=$b/bench/bench_unelte
for t in "$xsio" "$unelte"; do
  [ -x "$t" ] || { echo "missing $t: build the default preset first" >&2; exit 2; }
done
for t in strace valgrind; do
  command -v "$t" >/dev/null || { echo "skipped: $t is missing (apt-get install strace valgrind)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
games=10000

budget() { awk -v k="$1" '$1 == k { print $2 }' "$here/budgets"; }

"$unelte" games all "$games" >"$work/games.in" 2>/dev/null
"$xsio" <"$work/games.in" >"$work/games.out" || true
"$xsio" </dev/null >"$work/empty.out" || true
prompts() {
  "$unelte" count "ALEGE-TI CARACTERUL " "INTRODU POZITIA=" "[0]NU" <"$1" |
    awk '{ print $1 + $2 + $3 }'
}

# Every system call of a run, from exec to exit.
calls() {
  strace -f -c -o "$work/strace" "$xsio" <"$1" >/dev/null || true
  awk '$NF == "total" { print $4 }' "$work/strace"
}
per_prompt=$(awk -v a="$(calls "$work/games.in")" -v b="$(calls /dev/null)" \
  -v p="$(prompts "$work/games.out")" -v q="$(prompts "$work/empty.out")" \
  'BEGIN { printf "%.3f", (a - b) / (p - q) }')

valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file="$work/cg" \
  "$xsio" <"$work/games.in" >/dev/null 2>"$work/cg.err" || true
per_game=$(awk -v g="$games" '/^summary:/ { printf "%.0f", $2 / g }' "$work/cg")

status=0
check() {
  local name=$1 figure=$2 limit
  limit=$(budget "$name")
  if awk -v f="$figure" -v l="$limit" 'BEGIN { exit !(f <= l) }'; then
    printf '%-26s %10s   budget %s\n' "$name" "$figure" "$limit"
  else
    printf '%-26s %10s   OVER the budget %s\n' "$name" "$figure" "$limit"
    status=1
  fi
}
check system_calls_per_prompt "$per_prompt"
check instructions_per_game "$per_game"
exit $status
