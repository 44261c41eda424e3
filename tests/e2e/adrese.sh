#!/usr/bin/env bash
# The host says what the friend types. Started with --gazda in a network
# namespace of its own, joined to a second one by a virtual cable, it lists
# its addresses there as ready commands with the game's code, the usual
# LAN ranges first, and never loopback or link-local ones; the first
# command, typed in the second namespace, joins the game. Skipped (77) where namespaces cannot be made
# (not root, or no ip).
# Usage: adrese.sh XSIO
set -u
xsio=$1
. "$(dirname "$0")/doua_calculatoare.sh"
ip -n "$gazda" addr add 203.0.113.5/24 dev "$gazda_if"
ip -n "$gazda" addr add 10.77.0.5/24 dev "$gazda_if"
ip -n "$gazda" addr add 192.168.77.5/24 dev "$gazda_if"
ip -n "$gazda" addr add fd77::5/64 dev "$gazda_if" nodad
ip -n "$oaspete" addr add 192.168.77.6/24 dev "$oaspete_if"

ip netns exec "$gazda" "$xsio" --gazda </dev/null >"$work/gazda.out" 2>"$work/gazda.err" &
pids+=($!)
status=0
holds "$work/gazda.err" "[fd77::5]" 10 || true
cod=$(sed -n 's/^xsio: codul jocului: //p' "$work/gazda.err")
expected="xsio: astept jucatorul 2 pe toate adresele port 6446
xsio: codul jocului: $cod
xsio: de la celalalt calculator: xsio --conectare=192.168.77.5 --cod=$cod
xsio: de la celalalt calculator: xsio --conectare=10.77.0.5 --cod=$cod
xsio: de la celalalt calculator: xsio --conectare=203.0.113.5 --cod=$cod
xsio: de la celalalt calculator: xsio --conectare=[fd77::5] --cod=$cod"
got=$(head -n 6 "$work/gazda.err")
if [ "$got" != "$expected" ]; then
  echo "the host said:"
  cat "$work/gazda.err"
  echo "expected:"
  echo "$expected"
  status=1
fi
if grep -E '127\.|::1\]|fe80' "$work/gazda.err"; then
  echo "a loopback or link-local address listed (above)"
  status=1
fi
# The friend types the first command in the other namespace: it joins.
command=$(sed -n 's/^xsio: de la celalalt calculator: //p' "$work/gazda.err" | head -n 1)
ip netns exec "$oaspete" "$xsio" ${command#xsio } </dev/null >"$work/oaspete.out" 2>"$work/oaspete.err" &
pids+=($!)
if ! holds "$work/oaspete.err" "xsio: conectat la 192.168.77.5 port 6446" 10; then
  echo "the command shown did not join:"
  cat "$work/oaspete.err"
  status=1
fi
[ $status -eq 0 ] && echo "ok: the host lists what to type, and it joins"
exit $status
