#!/usr/bin/env bash
# The options' completion, as a person at bash meets it: loaded into an
# interactive bash in a terminal (tmux), `xsio --ni<Tab>` completes to
# `xsio --nivel=`, Tab twice then lists the three levels, and
# `xsio --calculator=<Tab><Tab>` lists 1 and 2; the English names as the
# Romanian ones, `--level=` with its English values. Skipped (77) without
# tmux.
# Usage: completion.sh
set -u
data=$(cd "$(dirname "$0")/../../data" && pwd)
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 77; }
work=$(mktemp -d)
socket="$work/tmux"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
tmux -S "$socket" -f /dev/null new-session -d -x 100 -y 20 \
  "env -i HOME=$work TERM=xterm PATH=/usr/bin:/bin bash --norc --noprofile -i"

# Waits (at most 10 s) until the screen holds the pattern; prints it if not.
screen_shows() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    if tmux -S "$socket" capture-pane -p | grep -q -- "$1"; then
      return 0
    fi
    sleep 0.05
  done
  echo "never shown: $1"
  tmux -S "$socket" capture-pane -p
  return 1
}

keys() {
  tmux -S "$socket" send-keys "$@"
}

status=0
keys "PS1='> '; source '$data/xsio.bash-completion'; clear; echo ready" Enter
screen_shows '^ready$' || exit 1
keys 'xsio --ni' Tab
screen_shows '^> xsio --nivel=$' || status=1
keys Tab Tab
screen_shows '^greu  *mediu  *usor *$' || status=1
keys C-u C-l
screen_shows '^> *$' || status=1
keys 'xsio --calculator=' Tab Tab
screen_shows '^1  *2 *$' || status=1
keys C-u 'xsio --nivel=g' Tab
screen_shows '^> xsio --nivel=greu *$' || status=1
# The English names too, with the level's English values.
keys C-u C-l 'xsio --le' Tab
screen_shows '^> xsio --level=$' || status=1
keys Tab Tab
screen_shows '^easy  *hard  *medium *$' || status=1
keys C-u C-l 'xsio --j' Tab
screen_shows '^> xsio --join=$' || status=1
exit $status
