#!/usr/bin/env bash
# The game in the terminals people use, driven by hand's tools: xterm on a
# virtual X display (keys, clicks and double clicks sent by xdotool, the
# screen read by xterm's own print), or tmux inside that xterm (the screen
# read by capture-pane). One table of cases, each comparing what the
# screen shows with what the game holds, and the cell a click plays with
# the one under the pointer. Skipped (77) without the tools.
# Usage: terminale.sh xterm|tmux XSIO LINISTE
set -u
driver=$1
xsio=$2
liniste=$3
for tool in Xvfb xterm xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
if [ "$driver" = tmux ] && ! command -v tmux >/dev/null; then
  echo "skipped: no tmux"
  exit 77
fi

work=$(mktemp -d)
xvfb=
term=
cleanup() {
  oprire
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/afisaj.sh"

# Waits (at most 10 s) until the command given holds.
pana_cand() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ---- The terminals ---------------------------------------------------------------

fereastra=
joc=
tty=
coloane=
randuri=
margine=0  # xterm's own border around the cells, in pixels
pastrare=  # -hold: the window stays once the game has ended
# Starts the game in a COLS x ROWS window, with NAME=VALUE settings after
# it; sets the window, the game's process and its terminal.
pornire() {
  coloane=$1
  randuri=$2
  shift 2
  local titlu="xsio-$driver-$RANDOM"
  local program=("$xsio")
  if [ "$driver" = tmux ]; then
    printf 'set -g status off\nset -g mouse on\nset -g default-terminal tmux-256color\n' >"$work/tmux.conf"
    program=(tmux -S "$work/tmux.sock" -f "$work/tmux.conf" new-session env "$@" "$xsio")
  fi
  rm -f "$work"/ecran*
  env LC_ALL=C.UTF-8 "$@" xterm -b "$margine" $pastrare -geometry "${coloane}x$randuri" -fa 'DejaVu Sans Mono' -fs 10 \
    -title "$titlu" -xrm 'XTerm*printFileImmediate: '"$work/ecran" -xrm 'XTerm*printAttributes: 0' \
    -xrm 'XTerm.vt100.translations: #override <Key>F12: print-immediate() \n<Key>F11: string("😀") \n<Key>F10: string(0xdf) string(0xa7)' \
    -e "${program[@]}" 2>/dev/null &
  term=$!
  fereastra=
  for _ in $(seq 100); do
    fereastra=$(xdotool search --name "^$titlu\$" 2>/dev/null | head -n 1)
    [ -n "$fereastra" ] && break
    sleep 0.1
  done
  [ -n "$fereastra" ] || { echo "the window never showed"; return 1; }
  # The game of this window, not another test's: xterm's child, or the
  # process of this tmux's pane.
  joc=
  for _ in $(seq 100); do
    if [ "$driver" = tmux ]; then
      joc=$(tmux -S "$work/tmux.sock" display -p '#{pane_pid}' 2>/dev/null || true)
    else
      joc=$(pgrep -P "$term" 2>/dev/null | head -n 1 || true)
    fi
    [ -n "$joc" ] && [ "$(readlink "/proc/$joc/exe" 2>/dev/null)" = "$(readlink -f "$xsio")" ] && break
    joc=
    sleep 0.1
  done
  [ -n "$joc" ] || { echo "the game never started"; return 1; }
  tty=$(readlink "/proc/$joc/fd/0")
  xdotool windowfocus --sync "$fereastra" 2>/dev/null
  pana_cand linistit
}

oprire() {
  [ "$driver" = tmux ] && tmux -S "$work/tmux.sock" kill-server 2>/dev/null
  if [ -n "$term" ]; then
    kill "$term" 2>/dev/null
    wait "$term" 2>/dev/null
  fi
  term=
}

# The game waits, all it was sent taken and all it wrote shown, twice in a row.
linistit() {
  "$liniste" "$joc" "$tty" && sleep 0.05 && "$liniste" "$joc" "$tty"
}

# The screen's rows, one a line, trailing blanks dropped.
ecran() {
  if [ "$driver" = tmux ]; then
    tmux -S "$work/tmux.sock" capture-pane -p | sed 's/ *$//'
    return
  fi
  rm -f "$work"/ecran*
  xdotool key --window "$fereastra" F12
  pana_cand compgen -G "$work/ecran*" >/dev/null || return 1
  local f
  f=$(compgen -G "$work/ecran*" | head -n 1)
  pana_cand test -s "$f"
  # The print writes UTF-8, a wide character's second cell as U+FFFF.
  sed -e 's/\xef\xbf\xbf//g' -e 's/ *$//' "$f"
}

taste() {
  xdotool type --delay 15 "$1"
}

tasta() {
  xdotool key --delay 15 "$@"
}

# A click (or, with a count, several 100 ms apart, as a double click) of
# the left button on the cell at row r, column c of the screen (from 0).
clic() {
  local r=$1 c=$2 n=${3:-1}
  local g w h
  g=$(xdotool getwindowgeometry "$fereastra" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$g"
  xdotool mousemove --window "$fereastra" $(((2 * c + 1) * w / (2 * coloane))) \
    $(((2 * r + 1) * h / (2 * randuri))) click --repeat "$n" --delay 100 1
}

# ---- What the screen shows ---------------------------------------------------------

prompt1="JUCATOR 1 INTRODU POZITIA="
prompt2="JUCATOR 2 INTRODU POZITIA="

# The rows from the last one that begins with a move prompt to the last
# row that shows anything.
linia() {
  ecran | awk '/^JUCATOR [12] INTRODU/ { s = ""; n = 0 } { s = s $0 "\n"; if ($0 != "") n = length(s) }
    END { printf "%s", substr(s, 1, n) }'
}

# The game is still, and linia is $1 (rows joined by line ends, the last
# one ended too).
linia_este() {
  linistit && [ "$(linia)" = "$(printf '%s' "$1")" ]
}

# The screen's row and column (from 0) of cell k's digit on the last board shown.
loc_casuta() {
  local k=$1 linie r
  case $k in
  1 | 2 | 3) linie=" 1 | 2 | 3" ;;
  4 | 5 | 6) linie=" 4 | 5 | 6" ;;
  *) linie=" 7 | 8 | 9" ;;
  esac
  r=$(ecran | grep -n -x -F -- "${linie:0:$coloane}" | tail -n 1 | cut -d: -f1)
  [ -n "$r" ] || return 1
  echo "$((r - 1)) $((1 + 4 * ((k - 1) % 3)))"
}

# The nine cells of the last board shown, in order.
tabla_ultima() {
  ecran | grep -E '^ . \| . \| .$' | tail -n 3 | cut -c2,6,10 | tr -d '\n'
}

esecuri=0
caz=
gresit() {
  echo "FAIL [$driver] $caz: $*"
  ecran | sed 's/^/  | /'
  esecuri=$((esecuri + 1))
}

# Player 1 takes X; the first move prompt waits.
prima_mutare() {
  taste x
  tasta Return
  pana_cand linia_este "$prompt1"$'\n' || gresit "no move prompt"
}

# Waits until the line shows $1; a fault when it never does.
linia_arata() {
  pana_cand linia_este "$1" || gresit "the screen shows another line than the one held: awaited
$1"
}

# A click on cell k, the line erased first: it plays k, or nothing (the
# prompt still waits), never another cell. With `doar`, it must play k.
clic_joaca() {
  local k=$1 doar=${2:-} rc
  tasta ctrl+u
  pana_cand linia_este "$prompt1"$'\n' || { gresit "the line was not erased"; return; }
  rc=$(loc_casuta "$k") || { gresit "no board to click"; return; }
  clic $rc
  if pana_cand linia_este "$prompt2"$'\n'; then
    ecran | grep -q -x -F "$prompt1$k" && return
    gresit "the click on cell $k played another cell"
    return
  fi
  if [ -n "$doar" ] || ! linia_este "$prompt1"$'\n'; then
    gresit "the click on cell $k played nothing, or something else"
  fi
}

# ---- The cases -----------------------------------------------------------------------

a() {
  printf "%${1}s" "" | tr ' ' "${2:-a}"
}

# Keys xterm sends as set here, not through the keyboard's map (which
# xdotool would have to change for each character, and xterm may read the
# key before the change): F11 an emoji, F10 the Latin-1 bytes of ß and §.

# One gesture, one move: the second press lands on the board drawn after
# the move, where it would play another cell (4 on 35 rows). The game
# tells the presses apart by when it reads them: on a machine so loaded
# that it reads the second one late, the case is tried again (at most
# three times); a game without the rule fails every time.
dublu_clic_o_data() {
  pornire 80 35 || return 1
  prima_mutare
  local rc
  rc=$(loc_casuta 7) || return 1
  clic $rc 2
  pana_cand linia_este "$prompt2"$'\n' || return 1
  ecran | grep -q -x -F "${prompt1}7" || return 1
  ! ecran | grep -q "OCUPATA"
}

caz_dublu_clic() {
  local i
  for i in 1 2 3; do
    dublu_clic_o_data && return
    oprire
  done
  gresit "the second press of a double click was taken, three times"
}

# A character in the last column, then Backspace.
caz_ultima_coloana() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 54)"
  tasta BackSpace
  linia_arata "$prompt1$(a 53)"$'\n'
  taste b
  linia_arata "$prompt1$(a 53)b"$'\n'
  clic_joaca 5 doar
}

# The line taken with Enter after Backspaces over the row's end (55 a, two
# erased): refused, and a click on the next prompt's board plays the
# cell under it.
caz_enter_dupa_margine() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 55)"
  tasta BackSpace BackSpace
  linia_arata "$prompt1$(a 53)"$'\n'
  tasta Return
  linia_arata "$prompt1"$'\n'
  ecran | grep -A1 -x -F "$prompt1$(a 53)" | grep -q -x "ACEASTA CASUTA NU EXISTA!" ||
    gresit "the entry taken is not the one shown"
  local rc
  rc=$(loc_casuta 5) || { gresit "no board to click"; return; }
  clic $rc
  pana_cand linia_este "$prompt2"$'\n' || { gresit "the click played nothing"; return; }
  [ "$(tabla_ultima)" = 1234X6789 ] || gresit "the click played another cell than 5"
}

# A line wrapped past the row's end, then Backspaces back over it.
caz_rand_infasurat() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 60)"
  linia_arata "$prompt1$(a 54)"$'\n'"$(a 6)"$'\n'
  tasta BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  linia_arata "$prompt1$(a 52)"$'\n'
  taste b
  linia_arata "$prompt1$(a 52)b"$'\n'
  clic_joaca 5 doar
}

# A wide character that does not fit on the row goes whole onto the next.
caz_lat_infasurat() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 53)"
  tasta F11 # U+1F600, two cells wide
  linia_arata "$prompt1$(a 53)"$'\n'"😀"$'\n'
  tasta BackSpace BackSpace
  linia_arata "$prompt1$(a 52)"$'\n'
  clic_joaca 5 doar
}

# Ctrl-W over a word across a row's end, then the line's tail typed again.
caz_ctrl_w() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 30) $(a 40 b)"
  tasta ctrl+w
  linia_arata "$prompt1$(a 30)"$'\n'
  taste c
  linia_arata "$prompt1$(a 30) c"$'\n'
  clic_joaca 5 doar
}

# Ctrl-U over a line on three rows.
caz_ctrl_u() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 150)"
  linia_arata "$prompt1$(a 54)"$'\n'"$(a 80)"$'\n'"$(a 16)"$'\n'
  tasta ctrl+u
  linia_arata "$prompt1"$'\n'
  taste 7
  linia_arata "${prompt1}7"$'\n'
  clic_joaca 5 doar
}

# A half-typed line over two rows, the window then made narrower: shown
# again, and erased as it shows.
caz_repictare() {
  pornire 80 24 || return
  prima_mutare
  taste "$(a 60)"
  linia_arata "$prompt1$(a 54)"$'\n'"$(a 6)"$'\n'
  local g w h
  g=$(xdotool getwindowgeometry "$fereastra" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$g"
  xdotool windowsize "$fereastra" $((w * 70 / 80)) "$h"
  coloane=70
  linia_arata "$prompt1$(a 44)"$'\n'"$(a 16)"$'\n'
  tasta BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  linia_arata "$prompt1$(a 43)"$'\n'
  clic_joaca 5 doar
}

# Narrower than a board line: the board wraps; a click on the 5 shown
# plays 5 or nothing.
caz_fereastra_ingusta() {
  pornire 10 40 || return
  taste x
  tasta Return
  pana_cand linistit
  local rc r
  r=$(ecran | grep -n -x -F " 4 | 5 | 6" | tail -n 1 | cut -d: -f1)
  [ -n "$r" ] || { gresit "no board"; return; }
  clic $((r - 1)) 5
  pana_cand linistit
  for k in 1 2 3 4 6 7 8 9; do
    ecran | tr -d '\n' | grep -q "POZITIA=$k" && gresit "cell $k played"
  done
}

# Made 20 columns wide after the first board, the window is painted again
# and its prompts on black wrap. In the picture of the window, the row a
# prompt wrapped onto at the bottom is the window's grey past its text,
# as the blank row under it is, not the prompt's black from side to side.
caz_ingusta_gri() {
  command -v import >/dev/null && command -v convert >/dev/null ||
    { echo "skipped [$driver] ingusta_gri: no ImageMagick to read the picture"; return 77; }
  pornire 80 24 || return
  prima_mutare
  local g w h r text gol
  g=$(xdotool getwindowgeometry "$fereastra" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$g"
  xdotool windowsize "$fereastra" $((w * 20 / 80)) "$h"
  coloane=20
  pana_cand linia_este "JUCATOR 1 INTRODU PO"$'\n'"ZITIA="$'\n' || { gresit "not painted again"; return; }
  r=$(ecran | grep -n -x -F "ARACTERUL x" | tail -n 1 | cut -d: -f1)
  [ -n "$r" ] || { gresit "no prompt wrapped"; return; }
  import -window "$fereastra" "$work/ingusta.png"
  g=$(xdotool getwindowgeometry "$fereastra" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$g"
  # The colour in the middle of the last cell of row $1 (from 1).
  culoare() {
    convert "$work/ingusta.png" -crop "1x1+$((39 * w / 40))+$(((2 * $1 - 1) * h / (2 * randuri)))" \
      -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
  }
  text=$(culoare "$r")
  gol=$(culoare $((r + 1)))
  [ -n "$gol" ] && [ "$text" = "$gol" ] ||
    gresit "the row the prompt wrapped onto ends in $text, not in the window's $gol"
}

# xterm's border round the cells (as a window whose size is not a whole
# number of cells has) shows its default background: the window's grey
# while the game runs, and xterm's own white, as found, after the end.
# (A stop gives the colours back the same way, but a game started by
# xterm alone has no job control to stay stopped in.)
caz_margine_gri() {
  if [ "$driver" = tmux ]; then
    echo "skipped [$driver] margine_gri: tmux keeps the default colours of the terminal it runs in"
    return 77
  fi
  command -v import >/dev/null && command -v convert >/dev/null ||
    { echo "skipped [$driver] margine_gri: no ImageMagick to read the picture"; return 77; }
  margine=10 pastrare=-hold pornire 80 24 || return
  local g w h gri
  g=$(xdotool getwindowgeometry "$fereastra" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r w h <<<"$g"
  # The colour at x, y of the window's picture.
  pixel() {
    import -window "$fereastra" "$work/margine.png" &&
      convert "$work/margine.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
  }
  margine_este() {
    [ "$(pixel 3 3)" = "$1" ]
  }
  # A blank cell of the last row, in the window's grey.
  gri=$(pixel $((w / 2)) $((h - 15)))
  pana_cand margine_este "$gri" || gresit "the border is $(pixel 3 3) while the game runs, not the window's $gri"
  tasta ctrl+c
  pana_cand margine_este "#FFFFFF" || gresit "after the end the border is $(pixel 3 3), not xterm's own #FFFFFF"
}

# Another program writes to the terminal: the board moves up without the
# game knowing. A click on the 5 shown plays 5 or nothing.
caz_alt_program() {
  pornire 80 24 || return
  prima_mutare
  printf '\r\n[1]+  Done   job one\r\nline two\r\nline three\r\n' >"$tty"
  pana_cand linistit
  local rc
  rc=$(loc_casuta 5) || { gresit "no board"; return; }
  clic $rc
  pana_cand linistit
  case $(tabla_ultima) in
  123456789 | 1234X6789) ;;
  *) gresit "the click on the 5 shown played another cell" ;;
  esac
}

# A Latin-1 terminal: one byte is one character, erased as it shows.
caz_latin1() {
  if [ "$driver" = tmux ]; then
    echo "skipped [$driver] latin1: a tmux pane is a UTF-8 terminal whatever the locale"
    return 77
  fi
  local loc="$work/locale"
  mkdir -p "$loc"
  if ! localedef -i en_US -f ISO-8859-1 "$loc/en_US.ISO-8859-1" 2>/dev/null && \
    [ ! -d "$loc/en_US.ISO-8859-1" ]; then
    echo "skipped [$driver] latin1: no Latin-1 locale can be made"
    return 77
  fi
  # In Romanian, as the texts looked for here: the locale is English only
  # for its Latin-1 characters.
  pornire 80 24 LOCPATH="$loc" LC_ALL=en_US.ISO-8859-1 LANGUAGE=ro || return
  prima_mutare
  taste a
  tasta F10 # the Latin-1 bytes of ß and §
  linia_arata "${prompt1}aß§"
  tasta BackSpace BackSpace
  linia_arata "${prompt1}a"
  # What the game holds is what shows: "a5", no cell.
  taste 5
  tasta Return
  linia_arata "$prompt1"
  ecran | grep -A1 -x -F "${prompt1}a5" | grep -q -x "ACEASTA CASUTA NU EXISTA!" ||
    gresit "the entry taken is not the one shown"
}

cazuri=(dublu_clic ultima_coloana enter_dupa_margine rand_infasurat lat_infasurat ctrl_w ctrl_u repictare fereastra_ingusta
  ingusta_gri margine_gri alt_program latin1)
for c in ${CAZURI:-${cazuri[@]}}; do
  caz=$c
  inainte=$esecuri
  "caz_$c"
  sarit=$?
  oprire
  [ "$esecuri" = "$inainte" ] && [ "$sarit" != 77 ] && echo "ok [$driver] $c"
done
[ "$esecuri" = 0 ]
