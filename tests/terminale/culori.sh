#!/usr/bin/env bash
# The window's colours in a terminal, read from pictures of its window:
# kitty, which does not erase in the current colours (no bce), sakura
# (VTE, as in GNOME Terminal), xterm, Konsole, and Alacritty, which draws its
# cursor in the default text colour and takes no colour for the cursor
# itself: at a move prompt, the cursor's cell must not be the window's
# grey. Before the game, the terminal's own background shows at the right
# edge of its window (beyond the cells, or in the last column); while the
# game runs, after its first board has scrolled, that whole edge is one
# colour, the window's, not the terminal's own; after Ctrl-Z, after the
# game's own end and after Ctrl-C, it is the terminal's own again,
# exactly as found, and the window's again after fg. The window's blank
# cells are the edge's colour too, in the game and after fg. Skipped (77) without
# the terminal, or where it cannot start (no OpenGL for kitty or
# Alacritty).
# Usage: culori.sh kitty|sakura|alacritty|xterm|konsole XSIO
set -u
terminal=$1
xsio=$2
. "$(dirname "$0")/fereastra.sh" convert "$terminal"

# The games start when the test opens the gate, so the terminal's own
# colours are seen first; the window stays once they have ended. A shell
# with job control runs them: the first is stopped (Ctrl-Z), brought back
# (fg) at the gate's second opening, and played to its end; the second
# starts at the third opening and ends by Ctrl-C. The line written
# first shows that the terminal has drawn its window: before its first
# frame, a window drawn with OpenGL is black.
mkfifo "$work/poarta"
titlu="xsio-$terminal-$RANDOM"
cat >"$work/jocuri.sh" <<SCRIPT
set -m
echo asteapta
read x <"$work/poarta"
"$xsio"
read x <"$work/poarta"
fg
read x <"$work/poarta"
"$xsio"
SCRIPT
comanda=(bash "$work/jocuri.sh")
# Starts the terminal; sets $term and, once its window shows, $fereastra.
pornire() {
  case $terminal in
  alacritty)
    alacritty --hold --title "$titlu" -o ipc_socket=false -o window.dimensions.columns=80 \
      -o window.dimensions.lines=24 -e "${comanda[@]}" >"$work/terminal.err" 2>&1 &
    ;;
  kitty)
    kitty --hold --title "$titlu" -o initial_window_width=80c -o initial_window_height=24c \
      -o remember_window_size=no "${comanda[@]}" >"$work/terminal.err" 2>&1 &
    ;;
  konsole)
    # Its settings, data and runtime files in the test's folder; no menu,
    # tabs or scroll bar: the window's right edge is the terminal's.
    mkdir -p -m 700 "$work/xdg/run"
    XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/xdg/run" konsole --separate --hold --hide-menubar --hide-tabbar \
      -p tabtitle="$titlu" -p ScrollBarPosition=2 -p TerminalColumns=80 -p TerminalRows=24 \
      -e "${comanda[@]}" >"$work/terminal.err" 2>&1 &
    ;;
  xterm)
    xterm -hold -T "$titlu" -geometry 80x24 -fa 'DejaVu Sans Mono' -fs 10 -e "${comanda[@]}" \
      >"$work/terminal.err" 2>&1 &
    ;;
  *)
    # sakura takes its command as one line, split as a shell would.
    sakura --hold -t "$titlu" -c 80 -r 24 -e "bash $work/jocuri.sh" >"$work/terminal.err" 2>&1 &
    ;;
  esac
  term=$!
  fereastra=
  for _ in $(seq 200); do
    fereastra=$(xdotool search --name "^$titlu( — Konsole)?\$" 2>/dev/null | head -n 1)
    [ -n "$fereastra" ] && break
    kill -0 "$term" 2>/dev/null || break
    sleep 0.1
  done
}
# The colours of the window's right edge, top to bottom, and, once the
# window is no whole number of cells ($strambat), of its bottom edge too,
# the most common first: "count colour" lines.
strambat=
margine() {
  poza "$work/fereastra.png" || return 1
  local w h sus=0
  w=$(identify -format '%w' "$work/fereastra.png")
  h=$(identify -format '%h' "$work/fereastra.png")
  # Konsole keeps a toolbar at the top of its window: its lower half only.
  [ "$terminal" = konsole ] && sus=$((h / 2))
  {
    convert "$work/fereastra.png" -crop "1x$((h - sus))+$((w - 2))+$sus" +repage -format %c histogram:info:-
    [ -n "$strambat" ] &&
      convert "$work/fereastra.png" -crop "${w}x1+0+$((h - 2))" +repage -format %c histogram:info:-
  } | sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2/p' |
    awk '{ n[$2] += $1 } END { for (c in n) print n[c], c }' | sort -rn
}
# Whether the edge is all of one colour, and it is (or is not, with !) $2.
margine_este() {
  local m
  m=$(margine) || return 1
  [ "$(printf '%s\n' "$m" | wc -l)" = 1 ] || return 1
  if [ "$1" = "!" ]; then
    [ "${m#* }" != "$2" ]
  else
    [ "${m#* }" = "$1" ]
  fi
}
# Whether the window's blank cells are the edge's colour: a column of
# them, nine tenths across the window (no text of the game's reaches so
# far), down its lower half, is all one colour, the edge's. The frame and
# the cells are one grey.
celule_ca_marginea() {
  local m w h c
  m=$(margine) || return 1
  [ "$(printf '%s\n' "$m" | wc -l)" = 1 ] || return 1
  w=$(identify -format '%w' "$work/fereastra.png")
  h=$(identify -format '%h' "$work/fereastra.png")
  c=$(convert "$work/fereastra.png" -crop "1x$((h / 2 - 4))+$((w * 9 / 10))+$((h / 2))" +repage \
    -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\2/p')
  [ "$c" = "${m#* }" ]
}
status=0
# Whether the window has drawn the line written before the game: more than
# one colour in it.
desenata() {
  poza "$work/intreaga.png" &&
    [ "$(convert "$work/intreaga.png" -format %k info:)" -gt 1 ]
}
# The terminal started, its window drawn in its own colours (its first
# line shows, and one colour at the edge: nothing of the game's shows yet);
# sets $propriu. A GTK terminal now and then cannot open a display just
# made, and is started again, as one drawn with OpenGL that never draws.
propriu=
pornire_vazuta() {
  pornire
  local limita=$((SECONDS + 20)) m
  while [ -n "$fereastra" ] && [ $SECONDS -lt $limita ]; do
    desenata && m=$(margine) && [ "$(printf '%s\n' "$m" | wc -l)" = 1 ] && propriu=${m#* } && return 0
    sleep 0.2
  done
  return 1
}
pornire_repetata pornire_vazuta "$work/terminal.err" "$terminal never drew its window here"
echo "$terminal's own background: $propriu"

xdotool windowfocus --sync "$fereastra" 2>/dev/null
# Opened for reading too, so the write never waits for a game that never
# started to open it.
exec 5<>"$work/poarta"
echo >&5
# Player 1 takes X and plays 5, player 2 plays 1, player 1 plays 3: the
# boards scroll the first one away.
pana_cand 15 margine_este ! "$propriu" ||
  { echo "FAIL: while the game runs the edge is $(margine | tr '\n' ' '), the terminal's own"; status=1; }
for k in x 5 1 3; do
  xdotool type --delay 30 "$k"
  xdotool key Return
done
# The window is still: two pictures in a row the same.
liniste() {
  poza "$work/a.png" && sleep 0.3 && poza "$work/b.png" &&
    [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = 0 ]
}
pana_cand 15 liniste || echo "the window never stood still"
if ! margine_este ! "$propriu"; then
  echo "FAIL: after the board scrolled, the edge is $(margine | tr '\n' ' ') (the terminal's own is $propriu)"
  status=1
fi
pana_cand 10 celule_ca_marginea ||
  { echo "FAIL: the window's cells are not the edge's colour ($(margine | tr '\n' ' '))"; status=1; }
# The cursor waits at JUCATOR 2's move prompt, on the last row after its
# 26 characters; Alacritty's window is 80 by 24 cells, nothing around them.
# The colour most of the cursor's cell shows.
celula_cursor() {
  poza "$work/cursor.png" || return 1
  local lat inalt
  lat=$(($(identify -format '%w' "$work/cursor.png") / 80))
  inalt=$(($(identify -format '%h' "$work/cursor.png") / 24))
  celula=$(convert "$work/cursor.png" -crop "${lat}x${inalt}+$((26 * lat))+$((23 * inalt))" +repage \
    -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2/p' | sort -rn |
    head -n 1)
  celula=${celula#* }
}
if [ "$terminal" = alacritty ]; then
  gri=$(margine | head -n 1)
  gri=${gri#* }
  # Waited for: the terminal draws the cursor in its own time.
  if pana_cand 10 eval 'celula_cursor && [ "$celula" != "$gri" ]'; then
    echo "the cursor's cell: $celula on the window's $gri"
  else
    echo "FAIL: the cursor's cell is the window's grey ($gri): the cursor cannot be seen"
    status=1
  fi
fi
# A hand's drag: the window half a cell wider and taller, no whole number
# of cells. The band beyond the last row is the window's grey too, as the
# right edge is, in the game and after it.
poza "$work/inainte.png"
xdotool windowsize "$fereastra" $(($(identify -format '%w' "$work/inainte.png") + 5)) \
  $(($(identify -format '%h' "$work/inainte.png") + 9))
strambat=1
pana_cand 15 liniste || echo "the window never stood still"
pana_cand 10 margine_este ! "$propriu" ||
  { echo "FAIL: in a window of no whole number of cells the edges are $(margine | tr '\n' ' '), the terminal's own is $propriu"; status=1; }
# Ctrl-Z: the terminal's own colours while the game is stopped; fg: the
# window's again.
xdotool key ctrl+z
pana_cand 10 margine_este "$propriu" ||
  { echo "FAIL: after Ctrl-Z the edge is $(margine | tr '\n' ' '), not the $propriu found"; status=1; }
echo >&5
pana_cand 15 margine_este ! "$propriu" ||
  { echo "FAIL: after fg the edge is $(margine | tr '\n' ' '), the terminal's own"; status=1; }
pana_cand 10 celule_ca_marginea ||
  { echo "FAIL: after fg the window's cells are not the edge's colour ($(margine | tr '\n' ' '))"; status=1; }
# The game played to its end: player 2 plays 2, player 1 wins with 7, and
# 0 declines another game.
for k in 2 7 0; do
  xdotool type --delay 30 "$k"
  xdotool key Return
done
pana_cand 15 margine_este "$propriu" ||
  { echo "FAIL: after the game's end the edge is $(margine | tr '\n' ' '), not the $propriu found"; status=1; }
# The second game, ended by Ctrl-C.
echo >&5
pana_cand 15 margine_este ! "$propriu" ||
  { echo "FAIL: in the second game the edge is $(margine | tr '\n' ' '), the terminal's own"; status=1; }
xdotool key ctrl+c
pana_cand 10 margine_este "$propriu" ||
  { echo "FAIL: after Ctrl-C the edge is $(margine | tr '\n' ' '), not the $propriu found"; status=1; }
[ $status -eq 0 ] && echo "ok [$terminal]: the window's colour to its edges, the terminal's own as found after"
exit $status
