#!/usr/bin/env bash
# The structure check itself, on two small libraries made here: calls down
# from the upper to the lower pass, and so do two files of one library
# that call each other; a call up from the lower to the upper fails, as do
# two libraries that reach each other (through calls, or through a
# variable one defines and the other writes), state kept in a header (a
# static of an inline function, an inline variable), and a file name used
# twice.
# Usage: structure_planted.sh CXX
set -u
check="$(cd "$(dirname "$0")" && pwd)/structure.sh"
cxx=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
status=0

# Builds library NAME from the C++ source given on standard input.
lib() {
  mkdir -p "$work/$1"
  cat >"$work/$1/$1.cpp"
  (cd "$work/$1" && "$cxx" -std=c++17 -c "$1.cpp" -o "$1.cpp.o" && ar rcs "../lib$1.a" "$1.cpp.o")
}

# Runs the check on the upper then the lower library; its output and
# status must match what is expected.
expect() {
  local want=$1 text=$2 out rc
  out=$("$check" "$work" "$work/libsus.a" "$work/libjos.a" 2>&1)
  rc=$?
  if [ "$rc" != "$want" ] || ! grep -q -- "$text" <<<"$out"; then
    echo "expected status $want and '$text', got $rc:"
    echo "$out"
    status=1
  fi
}

lib sus <<<'void jos(); void sus() { jos(); }'
lib jos <<<'void jos() {}'
expect 0 "all one way"

lib sus <<<'void sus() {}'
lib jos <<<'void sus(); void jos() { sus(); }'
expect 1 "a call upward, to a part above its own: jos.cpp.o -> sus.cpp.o"

lib sus <<<'void jos(); void sus() { jos(); }'
lib jos <<<'void sus(); void jos() { sus(); }'
expect 1 "a call upward, to a part above its own: jos.cpp.o -> sus.cpp.o"

# A circle made through a shared variable: the upper file calls down, and
# the lower one writes a variable the upper one defines.
lib sus <<<'int stare; void jos(); void sus() { jos(); }'
lib jos <<<'extern int stare; void jos() { stare = 1; }'
expect 1 "a call upward, to a part above its own: jos.cpp.o -> sus.cpp.o"

# Two files of one library that call each other: one library, one way
# enough.
mkdir -p "$work/sus2"
(cd "$work/sus2" && printf 'void b(); void jos(); void a() { b(); jos(); }\n' >a.cpp &&
  printf 'void a(); void b() { a(); }\n' >b.cpp &&
  "$cxx" -std=c++17 -c a.cpp -o a.cpp.o && "$cxx" -std=c++17 -c b.cpp -o b.cpp.o &&
  rm -f ../libsus.a && ar rcs ../libsus.a a.cpp.o b.cpp.o)
lib jos <<<'void jos() {}'
expect 0 "all one way"

# State kept in a header: a static of an inline function, and an inline
# variable, one copy shared by every file that includes them.
lib sus <<<'inline int &numar() { static int n; return n; } void jos(); void sus() { jos(); numar()++; }'
lib jos <<<'inline int &numar() { static int n; return n; } void jos() { numar()++; }'
expect 1 "state kept in a header: numar()::n"
lib sus <<<'inline int stare; void jos(); void sus() { jos(); stare++; }'
lib jos <<<'inline int stare; void jos() { stare++; }'
expect 1 "state kept in a header: stare"

# One file name in two folders of one build.
lib sus <<<'void jos(); void sus() { jos(); }'
lib jos <<<'void jos() {}'
cp "$work/jos/jos.cpp.o" "$work/sus/jos.cpp.o"
(cd "$work/sus" && ar rcs "../libsus.a" jos.cpp.o)
expect 1 "a file name twice in one build: jos.cpp.o"

[ $status -eq 0 ] && echo "ok: the check passes files of one library that call each other, and fails on a call upward, on libraries that reach each other through calls or a shared variable, on state kept in a header, and on a file name used twice"
exit $status
