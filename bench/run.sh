#!/usr/bin/env bash
# The benchmark: every possible game of noughts and crosses through one
# process, against a bare baseline. Prints one table.
#   bench/run.sh            all 255,168 games
#   bench/run.sh --games N  the first N games (a quick check)
# Needs the default build (cmake --preset default && cmake --build --preset
# default), strace, hyperfine and GNU time (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
n=""
if [ "${1:-}" = "--games" ]; then n=$2; fi

b=build/default
xsio=$b/xsio
base=$b/bench/bench_baseline
minimal=$b/bench/bench_minimal
unelte=$b/bench/bench_unelte
calculator=$b/bench/bench_calculator
retea=$b/bench/bench_retea
for t in "$xsio" "$base" "$minimal" "$unelte" "$calculator" "$retea"; do
  [ -x "$t" ] || { echo "missing $t: build the default preset first" >&2; exit 2; }
done
for t in strace hyperfine /usr/bin/time; do
  command -v "$t" >/dev/null || { echo "missing $t (apt-get install strace hyperfine time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

row() { printf '| %-48s | %18s | %18s | %-22s |\n' "$@"; }

# Microseconds for one run of $1 with input $2 and output through a pipe.
micros() {
  local start end
  start=$(date +%s%N)
  "$1" <"$2" | cat >/dev/null || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# The best of three runs of each of $1 and $2 on input $3, taken in turn
# side by side, so a machine that slows down slows both: "x y".
side_by_side() {
  local bx="" by="" t
  for _ in 1 2 3; do
    t=$(micros "$1" "$3")
    if [ -z "$bx" ] || [ "$t" -lt "$bx" ]; then bx=$t; fi
    t=$(micros "$2" "$3")
    if [ -z "$by" ] || [ "$t" -lt "$by" ]; then by=$t; fi
  done
  echo "$bx $by"
}

per_second() { awk -v g="$1" -v us="$2" 'BEGIN { printf "%.0f", g / (us / 1e6) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

outcomes=("CASTIGATORUL ESTE JUCATORUL 1" "CASTIGATORUL ESTE JUCATORUL 2" "ESTE EGALITATE")
prompts=("ALEGE-TI CARACTERUL " "INTRODU POZITIA=" "[0]NU")
status=0

row measure xsio baseline "target or expected"
row "$(printf '%.0s-' {1..48})" "$(printf '%.0s-' {1..18})" "$(printf '%.0s-' {1..18})" "$(printf '%.0s-' {1..22})"
for kind in all rejects; do
  expected=$("$unelte" games $kind $n 2>&1 >"$work/$kind.in")
  games=$(awk '{ print $1 + $2 + $3 }' <<<"$expected")
  got=$("$xsio" <"$work/$kind.in" | "$unelte" count "${outcomes[@]}")
  got_base=$("$base" <"$work/$kind.in" | "$unelte" count "${outcomes[@]}")
  if [ "$got" != "$expected" ] || [ "$got_base" != "$expected" ]; then
    echo "outcomes differ for $kind: expected $expected, xsio $got, baseline $got_base" >&2
    status=1
  fi
  row "outcomes ($kind: p1 p2 draws)" "$got" "$got_base" "$expected"
  read -r tx tb < <(side_by_side "$xsio" "$base" "$work/$kind.in")
  row "games per second, pipe ($kind, $games games)" "$(per_second "$games" "$tx")" \
    "$(per_second "$games" "$tb")" ""
  row "  wall time xsio / baseline" "$(ratio "$tx" "$tb")" "" "<= 0.85, all games"
done

# Write system calls per prompt.
"$xsio" <"$work/all.in" >"$work/all.out" || true
np=$("$unelte" count "${prompts[@]}" <"$work/all.out" | awk '{ print $1 + $2 + $3 }')
writes() {
  strace -f -c -e trace=write -o "$work/strace" "$1" <"$work/all.in" >/dev/null || true
  awk '$NF == "write" { print $4 }' "$work/strace"
}
wx=$(writes "$xsio")
wb=$(writes "$base")
row "write calls per prompt ($np prompts)" "$(ratio "$wx" "$np")" "$(ratio "$wb" "$np")" "<= 1"

# Peak memory.
peak() { /usr/bin/time -f %M "$1" <"$2" 2>&1 >/dev/null | tail -n 1; }
"$unelte" games all 1 >"$work/one.in" 2>/dev/null
row "peak memory, one game (KiB)" "$(peak "$xsio" "$work/one.in")" "$(peak "$base" "$work/one.in")" ""
row "peak memory, all games (KiB)" "$(peak "$xsio" "$work/all.in")" "$(peak "$base" "$work/all.in")" "one game + a few pages"

# Start-up to the first prompt (standard input at its end right away).
hyperfine -N --warmup 20 --runs 300 -i --export-json "$work/start.json" "$xsio" "$minimal" >/dev/null 2>&1
means=$(grep -o '"mean": *[0-9.e-]*' "$work/start.json" | awk '{ print $2 }')
sx=$(sed -n 1p <<<"$means")
sm=$(sed -n 2p <<<"$means")
row "start-up to first prompt (ms)" "$(awk -v s="$sx" 'BEGIN { printf "%.3f", s * 1000 }')" \
  "$(awk -v s="$sm" 'BEGIN { printf "%.3f", s * 1000 }') (minimal)" "<= 1.3 x minimal"
row "  start-up xsio / minimal C++ program" "$(ratio "$sx" "$sm")" "" ""

# Bytes a game costs on a terminal, and how many are escape sequences.
"$unelte" games all 1000 >"$work/tty.in" 2>/dev/null
"$unelte" pty "$work/tty.out" "$work/tty.in" "$xsio" || true
"$xsio" <"$work/tty.in" >"$work/plain.out" || true
read -r total esc seqs < <("$unelte" bytes "$work/tty.out")
plain=$(wc -c <"$work/plain.out")
row "bytes per game on a terminal (1000 games)" "$(ratio "$total" 1000)" "" ""
row "  of which escape sequences" "$(ratio "$esc" 1000)" "" ""
row "  colour changes per game" "$(ratio "$seqs" 1000)" "" ""
row "  bytes per game through a pipe" "$(ratio "$plain" 1000)" "" ""
# The computer's choice of a move at the hardest level.
read -r per_s boards _ < <("$calculator" 20)
row "moves chosen per second, level greu" "$per_s" "" "$boards boards, 20 rounds"
# A game at two computers: from a line sent by the guest to its display by
# the host, over loopback.
read -r median worst moves < <("$retea" "$xsio" 1000 cod)
read -r simplu _ _ < <("$retea" "$xsio" 1000 simplu)
row "line to display over loopback, median (us)" "$median" "" "< 2 x without a code"
row "  worst of $moves moves (us)" "$worst" "" ""
row "  median without a code, a plain client (us)" "$simplu" "" "< 1000"

# The counts CI holds against the budgets kept in bench/budgets.
echo
echo "Counted against bench/budgets (bench/counts.sh; CI fails past a budget):"
bench/counts.sh "$b" || status=1
exit $status
