#!/usr/bin/env bash
# A game at two computers on a network that fails, the two computers being
# network namespaces joined by a virtual cable and the guest's packets
# dropped with iptables, as when a laptop leaves the Wi-Fi's reach:
#   scurta    a 6-second drop while the guest sends its move: the game
#             goes on, nobody is told of a break, and both sides play the
#             same game to its end (statuses 0 and 0);
#   lunga     a 20-second drop during which the guest's address changes
#             and its player types a move: each side says the other does
#             not answer, the guest comes back from its new address, the
#             move is played once, and both sides play the same game to its
#             end (statuses 0 and 0);
#   disparut  the guest vanishes for good while the host waits for its
#             move: both say so within 15 s, the host keeps the seat for
#             the 20 s it was started with (--loc=20), the guest, told at
#             the start, tries as long, then the host ends saying why
#             (status 1);
#   wine      `lunga` with the Windows build under wine as the guest;
#   mutat     the guest joined the host by name (its hosts file, of this
#             test's own, says where); during a 20-second drop the host's
#             address changes and the name with it: the guest looks the
#             name up again, comes back to the new address, and both sides
#             play the same game to its end (statuses 0 and 0);
#   simplu    a plain text client (greeting "XSIO 1", as nc would) that
#             vanishes while the host waits for its move: it cannot come
#             back, so the host says within 15 s that the other computer
#             does not answer and ends (status 1), as the system's probes
#             tell it.
# Each side's output is compared with the game played without a drop.
# Skipped (77) where namespaces or iptables are not to be had (not root),
# or, for `wine`, without the Windows build or wine.
# Usage: cadere.sh XSIO SESSIONS_DIR SCENARIO [XSIO_EXE]
set -u
xsio=$1
sesiuni=$2
scenariu=$3
exe=${4:-}
for tool in ip iptables; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
if [ "$scenariu" = wine ] && { [ ! -f "$exe" ] || ! command -v wine >/dev/null; }; then
  echo "skipped: no Windows build at $exe, or no wine"
  exit 77
fi
. "$(dirname "$0")/doua_calculatoare.sh"
ip -n "$gazda" addr add 192.168.81.5/24 dev "$gazda_if"
ip -n "$oaspete" addr add 192.168.81.6/24 dev "$oaspete_if"

oaspete_cmd=("$xsio")
if [ "$scenariu" = wine ]; then
  # wine's server makes the sockets: it runs in the guest's namespace, on
  # a prefix of this test's own.
  export WINEPREFIX="$work/wineprefix" TMPDIR="$work/tmp" WINEDEBUG=-all
  # wine's interface language is English: the game's Romanian is asked for.
  export LANGUAGE=ro
  mkdir -p "$WINEPREFIX" "$TMPDIR"
  ip netns exec "$oaspete" wineserver -p
  ip netns exec "$oaspete" wine cmd /c exit >/dev/null 2>&1 </dev/null
  oaspete_cmd=(wine "$exe")
  trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; cleanup' EXIT
fi

cadere() {
  ip netns exec "$oaspete" iptables -A INPUT -j DROP || exit 1
  ip netns exec "$oaspete" iptables -A OUTPUT -j DROP || exit 1
}
revenire() {
  ip netns exec "$oaspete" iptables -F || exit 1
}

# Each player types through a pipe of the test's, when the test says.
mkfifo "$work/gazda.in" "$work/oaspete.in"
gazda_cmd=("$xsio" --gazda=7414)
if [ "$scenariu" = disparut ]; then
  gazda_cmd+=(--loc=20) # the seat's time as the host chose it, not its 2 minutes
fi
if [ "$scenariu" = simplu ]; then
  gazda_cmd+=(--fara-cod) # a plain client plays only a game without a code
fi
ip netns exec "$gazda" "${gazda_cmd[@]}" <"$work/gazda.in" >"$work/gazda.out" \
  2>"$work/gazda.err" &
gazda_pid=$!
pids+=($gazda_pid)
exec 3>"$work/gazda.in"
holds "$work/gazda.err" "astept jucatorul 2" 10 || { echo "the host never listened"; exit 1; }
cod=
if [ "$scenariu" != simplu ]; then
  holds "$work/gazda.err" "xsio: codul jocului: " 10 || { echo "no code shown"; exit 1; }
  cod=$(sed -n 's/^xsio: codul jocului: //p' "$work/gazda.err")
fi
if [ "$scenariu" = simplu ]; then
  # A plain client from bash: greets, then says nothing more.
  ip netns exec "$oaspete" bash -c 'exec 5<>/dev/tcp/192.168.81.5/7414 &&
    printf "XSIO 1\n" >&5 && cat <&5 >/dev/null' <"$work/oaspete.in" \
    >"$work/oaspete.out" 2>"$work/oaspete.err" &
elif [ "$scenariu" = mutat ]; then
  # The guest's own view of /etc/hosts: a file of this test's, changed in
  # place (the same file) when the host moves.
  printf '192.168.81.5 gazda-xsio\n' >"$work/hosts"
  ip netns exec "$oaspete" unshare -m sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' \
    "$work/hosts" "${oaspete_cmd[@]}" --conectare=gazda-xsio:7414 --cod="$cod" \
    <"$work/oaspete.in" >"$work/oaspete.out" 2>"$work/oaspete.err" &
else
  ip netns exec "$oaspete" "${oaspete_cmd[@]}" --conectare=192.168.81.5:7414 --cod="$cod" \
    <"$work/oaspete.in" >"$work/oaspete.out" 2>"$work/oaspete.err" &
fi
oaspete_pid=$!
pids+=($oaspete_pid)
exec 4>"$work/oaspete.in"
holds "$work/gazda.err" "s-a conectat" 60 || { echo "the guest never joined"; cat "$work"/*.err; exit 1; }

# Player 1 plays 5; the guest's screen asks player 2.
printf 'x\n5\n' >&3
prompt="JUCATOR 2 INTRODU POZITIA="
if [ "$scenariu" = simplu ]; then
  holds "$work/gazda.out" "$prompt" 30 || { echo "the host never asked player 2"; exit 1; }
  cadere
  motiv="xsio: celalalt calculator nu mai raspunde; jocul s-a incheiat"
  holds "$work/gazda.err" "$motiv" 15 || { echo "the host did not say it within 15 s:"; cat "$work/gazda.err"; exit 1; }
  deadline=$((SECONDS + 10))
  while kill -0 "$gazda_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  wait "$gazda_pid"
  rc=$?
  [ "$rc" = 1 ] || { echo "the host ended with status $rc, not 1"; exit 1; }
  echo "ok: a plain client that vanishes is told within 15 s, and the game ends"
  exit 0
fi
holds "$work/oaspete.out" "$prompt" 30 || { echo "the guest never reached its prompt"; exit 1; }

status=0
nu_raspunde="celalalt calculator nu raspunde"
case $scenariu in
scurta)
  cadere
  printf '1\n' >&4
  sleep 6 # the drop itself
  revenire
  ;;
lunga | wine | mutat)
  cadere
  pornit=$SECONDS
  printf '1\n' >&4
  if [ "$scenariu" = mutat ]; then
    # The host moves to another address on the same link, and its name with it.
    ip -n "$gazda" addr del 192.168.81.5/24 dev "$gazda_if" || exit 1
    ip -n "$gazda" addr add 192.168.81.8/24 dev "$gazda_if" || exit 1
    printf '192.168.81.8 gazda-xsio\n' >"$work/hosts"
  else
    # The guest's laptop roams: another address on the same link.
    ip -n "$oaspete" addr del 192.168.81.6/24 dev "$oaspete_if" || exit 1
    ip -n "$oaspete" addr add 192.168.81.7/24 dev "$oaspete_if" || exit 1
  fi
  # The guest may learn it first from its own system: its address went.
  for parte in gazda oaspete; do
    holds "$work/$parte.err" "(Ctrl-C: iesire)" 15 ||
      { echo "the $parte did not say within 15 s that the connection broke"; status=1; }
  done
  while ((SECONDS < pornit + 20)); do sleep 0.2; done # the drop lasts 20 seconds
  revenire
  holds "$work/gazda.err" "s-a intors" 30 || { echo "the guest never came back"; status=1; }
  ;;
disparut)
  cadere
  pornit=$SECONDS
  for parte in gazda oaspete; do
    holds "$work/$parte.err" "$nu_raspunde" 15 ||
      { echo "the $parte did not say within 15 s that the other does not answer"; status=1; }
  done
  grep -q "ii tin locul 20 s (Ctrl-C: iesire)" "$work/gazda.err" ||
    { echo "the host did not say how long it keeps the seat"; status=1; }
  grep -q "reincerc 20 s (Ctrl-C: iesire)" "$work/oaspete.err" ||
    { echo "the guest did not say it tries as long as the host keeps the seat"; status=1; }
  motiv="xsio: celalalt calculator nu s-a intors; jocul s-a incheiat"
  holds "$work/gazda.err" "$motiv" 40 || { echo "the host did not end saying why"; status=1; }
  ((SECONDS - pornit >= 20)) || { echo "the seat was not kept its 20 s"; status=1; }
  deadline=$((SECONDS + 10))
  while kill -0 "$gazda_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  wait "$gazda_pid"
  rc=$?
  [ "$rc" = 1 ] || { echo "the host ended with status $rc, not 1"; status=1; }
  [ $status -eq 0 ] || { echo "== host:"; cat "$work/gazda.err"; echo "== guest:"; cat "$work/oaspete.err"; }
  [ $status -eq 0 ] && echo "ok: a vanished guest is told, its seat kept its 20 s, then the game ends"
  exit $status
  ;;
esac

# The rest of the game: player 1 plays 3, player 2 plays 2, player 1 wins
# with 7 and does not play again.
holds "$work/gazda.out" "JUCATOR 1 INTRODU POZITIA=" 30 || true
printf '3\n' >&3
printf '2\n' >&4
printf '7\n0\n' >&3
exec 3>&- 4>&-
for parte in gazda oaspete; do
  pid_var=${parte}_pid
  deadline=$((SECONDS + 30))
  while kill -0 "${!pid_var}" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  if kill -0 "${!pid_var}" 2>/dev/null; then
    echo "the $parte did not end"
    status=1
    continue
  fi
  wait "${!pid_var}"
  rc=$?
  [ "$rc" = 0 ] || { echo "the $parte ended with status $rc, not 0"; status=1; }
  asteptat="$sesiuni/castiga_jucatorul_1.$parte.out"
  if [ "$scenariu" = wine ] && [ $parte = oaspete ]; then
    tr -d '\r' <"$work/$parte.out" >"$work/$parte.lf" && mv "$work/$parte.lf" "$work/$parte.out"
  fi
  cmp -s "$asteptat" "$work/$parte.out" || {
    echo "the $parte played another game:"
    diff "$asteptat" "$work/$parte.out" | head -20
    status=1
  }
done
if [ "$scenariu" = scurta ] && grep -q "$nu_raspunde\|s-a intrerupt" "$work"/*.err; then
  echo "a 6-second drop was told as a break"
  status=1
fi
# (That the other player left may be told as the game ends: the host
# closes right after its last line.)
if grep -q "s-a incheiat\|s-a pierdut" "$work"/*.err; then
  echo "the game was ended by the drop"
  status=1
fi
[ $status -eq 0 ] || { echo "== host:"; cat "$work/gazda.err"; echo "== guest:"; cat "$work/oaspete.err"; }
[ $status -eq 0 ] && echo "ok: the drop ($scenariu) is waited out; the same game on both sides"
exit $status
