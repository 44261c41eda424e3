#!/usr/bin/env bash
# A wide character typed at a row's last free cell in zutty, which keeps
# it there, in the last cell, where other terminals carry it whole onto the
# next row: the Backspace that follows erases that character alone, and
# the prompt and the rest of the entry stay as they were. zutty takes no
# such character from the X keyboard without an input method, so the keys
# are put in the terminal's input as if typed (TIOCSTI); what the window
# shows is read from pictures of it. Skipped (77) without zutty, or where
# nothing can be put in a terminal's input from outside it.
# Usage: zutty.sh XSIO LINISTE
set -u
xsio=$1
liniste=$2
. "$(dirname "$0")/fereastra.sh" compare perl zutty

# The game waits, all it was sent taken and all it wrote shown, twice in a row.
linistit() {
  "$liniste" "$joc" "$tty" && sleep 0.05 && "$liniste" "$joc" "$tty"
}
# A picture of the window at $1 once it stands still: the game still, the
# game's window drawn (more colours than a terminal not yet drawn has), and
# two pictures in a row the same (the terminal draws in its own time).
poza_stabila() {
  linistit && poza "$1" && [ "$(convert "$1" -format %k info:)" -gt 3 ] &&
    sleep 0.3 && poza "$work/din_nou.png" &&
    [ "$(compare -metric AE "$1" "$work/din_nou.png" null: 2>&1)" = 0 ]
}
# Puts the bytes of $1 in the terminal's input, as its keyboard would.
tastat() {
  perl -e 'open(my $t, "+<", $ARGV[0]) or exit 1;
           for my $c (split //, $ARGV[1]) { ioctl($t, 0x5412, $c) or exit 1 }' "$tty" "$1"
}

titlu="xsio-zutty-$RANDOM"
# Starts zutty with the game; sets $term and, once both show, $fereastra,
# $joc (the game, once it runs: zutty's child, after its exec) and $tty.
pornire() {
  zutty -font DejaVuSansMono -dwfont DejaVuSansMono -geometry 80x24 -title "$titlu" \
    -e env LC_ALL=C.UTF-8 "$xsio" >"$work/zutty.err" 2>&1 &
  term=$!
  fereastra=
  joc=
  tty=
  local limita=$((SECONDS + 20)) p
  while [ $SECONDS -lt $limita ] && kill -0 "$term" 2>/dev/null; do
    [ -z "$fereastra" ] && fereastra=$(xdotool search --name "^$titlu\$" 2>/dev/null | head -n 1)
    p=$(pgrep -P "$term" 2>/dev/null | head -n 1)
    if [ -n "$p" ] && [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$(readlink -f "$xsio")" ]; then
      joc=$p
      tty=$(readlink "/proc/$joc/fd/0")
    fi
    [ -n "$fereastra" ] && [ -n "$joc" ] && return 0
    sleep 0.1
  done
  return 1
}
pornire_repetata pornire "$work/zutty.err" "zutty never started here"
case $tty in
/dev/pts/*) ;;
*) echo "FAIL: the game's input is $tty, not zutty's terminal"; exit 1 ;;
esac
pana_cand 15 linistit || { echo "FAIL: the game never waited for its first entry"; exit 1; }
tastat $'x\n' || { echo "skipped: nothing can be put in a terminal's input here (TIOCSTI)"; exit 77; }

# Player 1 takes X; at the move prompt on the last row (26 columns) an
# entry of 53 letters leaves one cell, the last: a wide character goes there.
status=0
pana_cand 15 linistit || { echo "FAIL: the game never waited for the move"; exit 1; }
tastat "$(printf 'a%.0s' $(seq 53))"
pana_cand 15 poza_stabila "$work/inainte.png" || { echo "FAIL: the window never stood still before the wide character"; exit 1; }
tastat '中'
pana_cand 15 linistit || { echo "FAIL: the game never took the wide character"; exit 1; }
tastat $'\x7f'
pana_cand 15 poza_stabila "$work/dupa.png" || { echo "FAIL: the window never stood still after the Backspace"; exit 1; }
diferente=$(compare -metric AE "$work/inainte.png" "$work/dupa.png" null: 2>&1)
if [ "$diferente" != 0 ]; then
  echo "FAIL: after the Backspace the window is not as before the wide character ($diferente pixels differ)"
  status=1
fi
tastat $'\x03'
[ $status -eq 0 ] && echo "ok: the wide character kept in the last cell, erased alone"
exit $status
