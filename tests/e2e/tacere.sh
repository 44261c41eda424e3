#!/usr/bin/env bash
# The other computer vanishes without a word (its packets dropped, as when
# its link goes or its lid closes): the host, waiting for that player's
# move, and the guest, waiting for its own player, each say within 15 s
# that the other computer does not answer; the host's game ends (status 1).
# The two computers are network namespaces joined by a virtual cable, the
# guest's packets dropped with iptables. Skipped (77) where namespaces or
# iptables are not to be had (not root).
# Usage: tacere.sh XSIO
set -u
xsio=$1
for tool in ip iptables; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
. "$(dirname "$0")/doua_calculatoare.sh"
ip -n "$gazda" addr add 192.168.79.5/24 dev "$gazda_if"
ip -n "$oaspete" addr add 192.168.79.6/24 dev "$oaspete_if"

printf 'x\n5\n' >"$work/gazda.in"
ip netns exec "$gazda" "$xsio" --gazda=7412 <"$work/gazda.in" >"$work/gazda.out" 2>"$work/gazda.err" &
gazda_pid=$!
pids+=($gazda_pid)
holds "$work/gazda.err" "astept jucatorul 2" 10 || { echo "the host never listened"; exit 1; }
# The guest's own player types nothing: its input stays open.
mkfifo "$work/oaspete.in"
ip netns exec "$oaspete" "$xsio" --conectare=192.168.79.5:7412 <"$work/oaspete.in" \
  >"$work/oaspete.out" 2>"$work/oaspete.err" &
pids+=($!)
exec 3>"$work/oaspete.in"
holds "$work/gazda.out" "JUCATOR 2 INTRODU POZITIA=" 10 || { echo "the game never reached player 2"; exit 1; }
holds "$work/oaspete.out" "JUCATOR 2 INTRODU POZITIA=" 10 || { echo "the guest never reached its prompt"; exit 1; }

# The guest vanishes: nothing of it comes through any more, nothing to it.
ip netns exec "$oaspete" iptables -A INPUT -j DROP || exit 1
ip netns exec "$oaspete" iptables -A OUTPUT -j DROP || exit 1
motiv="xsio: celalalt calculator nu mai raspunde; jocul se incheie la randul lui"
status=0
holds "$work/gazda.err" "$motiv" 15 || { echo "the host did not say it within 15 s:"; cat "$work/gazda.err"; status=1; }
holds "$work/oaspete.err" "$motiv" 15 || { echo "the guest did not say it within 15 s:"; cat "$work/oaspete.err"; status=1; }
deadline=$((SECONDS + 10))
while kill -0 "$gazda_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
if kill -0 "$gazda_pid" 2>/dev/null; then
  echo "the host did not end"
  status=1
else
  wait "$gazda_pid"
  rc=$?
  [ "$rc" = 1 ] || { echo "the host ended with status $rc, not 1"; status=1; }
fi
exec 3>&-
[ $status -eq 0 ] && echo "ok: silence is told at both computers within 15 s"
exit $status
