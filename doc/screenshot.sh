#!/usr/bin/env bash
# Makes the README's picture again: a game in progress in a real 80x24
# xterm on a virtual X display, taken with ImageMagick's import.
#
# Usage: doc/screenshot.sh [XSIO [OUTPUT.png]]
#   XSIO    the built game (default: build/default/xsio)
#   OUTPUT  where the picture goes (default: doc/xsio.png)
# Needs: Xvfb, xterm, xdotool, ImageMagick (import) and the DejaVu fonts
# (Debian: xvfb xterm xdotool imagemagick fonts-dejavu-core).
set -euo pipefail
cd "$(dirname "$0")/.."
xsio=$(realpath "${1:-build/default/xsio}")
out=${2:-doc/xsio.png}
for tool in Xvfb xterm xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 77; }
done
[ -x "$xsio" ] || { echo "screenshot.sh: no game at $xsio" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it out. One
# that gives up, or names a display that does not answer (another server
# starting at the same moment took the number), is started again.
# -noreset: a server that resets when its last client leaves refuses,
# on a loaded machine, the client that connects during the reset (the
# terminal, just after the check below has left).
for _ in 1 2 3; do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do
    [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null && break
    sleep 0.1
  done
  [ -s "$work/display" ] && DISPLAY=":$(cat "$work/display")" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  : >"$work/display"
done
[ -s "$work/display" ] || { echo "screenshot.sh: Xvfb never started" >&2; cat "$work/xvfb.err" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# The game in an 80x24 xterm; the window is found by its title.
xterm -geometry 80x24 -fa 'DejaVu Sans Mono' -fs 12 -title xsio-screenshot \
  -xrm 'XTerm*cursorBlink: false' -e "$xsio" &
pids+=($!)
win=
for _ in $(seq 100); do
  win=$(xdotool search --name '^xsio-screenshot$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  echo "screenshot.sh: the xterm never showed on $DISPLAY" >&2
  kill -0 "$xvfb" 2>/dev/null || echo "screenshot.sh: its Xvfb has ended" >&2
  cat "$work/xvfb.err" >&2
  exit 1
fi

# A game under way: player 1 takes X, both players have moved, and player
# 1 has typed a move that is not yet entered.
keys() {
  xdotool type --delay 40 "$1"
  sleep 0.5
}
sleep 1
xdotool windowfocus --sync "$win"
for k in x 5 1 3; do
  keys "$k"
  xdotool key Return
  sleep 0.3
done
keys 7
import -window "$win" "$out"
# The game ends without a trace: Ctrl-C gives the terminal back.
xdotool key ctrl+c
echo "screenshot.sh: wrote $out"
