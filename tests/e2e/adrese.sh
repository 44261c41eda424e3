#!/usr/bin/env bash
# The host says what the friend types. Started with --gazda in a network
# namespace of its own, joined to a second one by a virtual cable, it lists
# its addresses there as ready commands, the usual LAN ranges first, and
# never loopback or link-local ones; the first command, typed in the second
# namespace, joins the game. Skipped (77) where namespaces cannot be made
# (not root, or no ip).
# Usage: adrese.sh XSIO
set -u
xsio=$1
command -v ip >/dev/null || { echo "skipped: no ip (iproute2)"; exit 77; }
ns=xsio_gazda_$$
peer=xsio_oaspete_$$
if ! ip netns add "$ns" 2>/dev/null; then
  echo "skipped: no network namespace can be made here (needs root)"
  exit 77
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  ip netns del "$ns" 2>/dev/null
  ip netns del "$peer" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ip netns add "$peer" || exit 1
ip link add "va$$" netns "$ns" type veth peer name "vb$$" netns "$peer" || exit 1
ip -n "$ns" link set lo up
ip -n "$ns" link set "va$$" up
ip -n "$ns" addr add 203.0.113.5/24 dev "va$$"
ip -n "$ns" addr add 10.77.0.5/24 dev "va$$"
ip -n "$ns" addr add 192.168.77.5/24 dev "va$$"
ip -n "$ns" addr add fd77::5/64 dev "va$$" nodad
ip -n "$peer" link set lo up
ip -n "$peer" link set "vb$$" up
ip -n "$peer" addr add 192.168.77.6/24 dev "vb$$"

# Waits (at most 10 s) until file $1 holds $2 lines.
lines_in() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

ip netns exec "$ns" "$xsio" --gazda </dev/null >"$work/gazda.out" 2>"$work/gazda.err" &
pids+=($!)
status=0
expected="xsio: astept jucatorul 2 pe toate adresele port 6446
xsio: de la celalalt calculator: xsio --conectare=192.168.77.5
xsio: de la celalalt calculator: xsio --conectare=10.77.0.5
xsio: de la celalalt calculator: xsio --conectare=203.0.113.5
xsio: de la celalalt calculator: xsio --conectare=[fd77::5]"
lines_in "$work/gazda.err" 5 || true
got=$(head -n 5 "$work/gazda.err")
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
ip netns exec "$peer" "$xsio" ${command#xsio } </dev/null >"$work/oaspete.out" 2>"$work/oaspete.err" &
pids+=($!)
lines_in "$work/oaspete.err" 2 || true
if ! grep -q '^xsio: conectat la 192.168.77.5 port 6446$' "$work/oaspete.err"; then
  echo "the command shown did not join:"
  cat "$work/oaspete.err"
  status=1
fi
[ $status -eq 0 ] && echo "ok: the host lists what to type, and it joins"
exit $status
