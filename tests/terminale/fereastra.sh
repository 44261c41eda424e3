# A terminal's window on a virtual display of the test's own, sourced by
# the test's script with the tools it needs besides Xvfb, xdotool and
# import as arguments: a missing one skips the test (77). Sets $work (the
# test's folder, where the terminals keep their caches too) and starts the
# display (afisaj.sh); at the end, ends the terminal ($term, once the
# script has set it) and the display, and removes the folder. Gives
# pana_cand, a wait with a deadline, and poza, a picture of the window
# $fereastra.
for tool in Xvfb xdotool import "$@"; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
xvfb=
term=
cleanup() {
  [ -n "$term" ] && kill "$term" 2>/dev/null && wait "$term" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/afisaj.sh"
# Terminals drawn with OpenGL get it in software.
export LIBGL_ALWAYS_SOFTWARE=1
export XDG_CACHE_HOME="$work/cache"

# Waits (at most $1 s) until the command given holds.
pana_cand() {
  local limita=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt $limita ]; do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# A picture of the terminal's window; one that does not come in 10 s is none.
poza() {
  timeout 10 import -window "$fereastra" "$1" 2>/dev/null
}

# Starts the terminal with the function $1 (it sets $term, and holds once
# the terminal is ready), up to three times: a terminal drawn with OpenGL
# on a software one now and then fails as it starts, or never draws. Each
# try that fails is ended. When none holds, the test is skipped, saying
# why ($3) and showing the start of the terminal's errors (the file $2).
pornire_repetata() {
  for _ in 1 2 3; do
    "$1" && return 0
    kill "$term" 2>/dev/null
    wait "$term" 2>/dev/null
    term=
  done
  echo "skipped: $3"
  sed 's/^/  | /' "$2" | head -n 5
  exit 77
}
