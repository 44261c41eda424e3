#!/usr/bin/env bash
# A stranger on the network of a game at two computers: three network
# namespaces, the host's, the guest's and, between them, the stranger's,
# where every packet passes through a forwarding proxy of the test's own
# (pe_cale) that the guest joins through. The game is played with the
# host's code, and what the stranger tries fails:
#   intai       it connects first, guessing a code: turned away at both
#               sides (its status 5), and the friend then joins;
#   copie       it reads everything: nothing typed, and not the code,
#               is in what crossed the network;
#   schimba     it changes a byte of the guest's first sealed record: a
#               break, the guest comes back, the move is played as typed;
#   inchide     it ends the host's side as the guest leaving would: a
#               break, never "the other player left";
#   preia       it resets both sides and greets the host with the guest's
#               own greeting and proof, then again with its return: turned
#               away each time, and the guest comes back;
#   gazda_falsa it resets both sides and answers the guest's return as the
#               host: the guest plays nothing with it and comes back to the
#               real host.
# Each time both sides then play the game to its end exactly as without a
# stranger (the sessions' bytes). Skipped (77) where namespaces cannot be
# made (not root, or no ip).
# Usage: strain.sh XSIO PE_CALE SESSIONS_DIR SCENARIO
set -u
xsio=$1
pe_cale=$2
sesiuni=$3
scenariu=$4
strain_intre=1
. "$(dirname "$0")/doua_calculatoare.sh"
g=$gazda
m=$strain
o=$oaspete
ip -n "$g" addr add 192.168.82.5/24 dev "$gazda_if"
ip -n "$m" addr add 192.168.82.1/24 dev "$strain_g_if"
ip -n "$m" addr add 192.168.83.1/24 dev "$strain_o_if"
ip -n "$o" addr add 192.168.83.6/24 dev "$oaspete_if"

fail() {
  echo "FAIL ($scenariu): $*"
  for f in "$work"/*.err "$work"/pe_cale.log; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done
  exit 1
}

mkfifo "$work/gazda.in" "$work/oaspete.in"
ip netns exec "$g" "$xsio" --gazda=7415 <"$work/gazda.in" >"$work/gazda.out" 2>"$work/gazda.err" &
pids+=($!)
gazda_pid=$!
exec 3>"$work/gazda.in"
holds "$work/gazda.err" "xsio: codul jocului: " 10 || fail "the host showed no code"
cod=$(sed -n 's/^xsio: codul jocului: //p' "$work/gazda.err")

if [ "$scenariu" = intai ]; then
  # The stranger, on the host's own network, is first, with a guess.
  ip netns exec "$m" "$xsio" --conectare=192.168.82.5:7415 --cod=1-alun-alun </dev/null \
    >"$work/strain.out" 2>"$work/strain.err"
  rc=$?
  [ $rc = 5 ] || fail "the stranger's guess ended with status $rc, not 5"
  grep -qx "xsio: 192.168.82.5 port 7415: codul este gresit" "$work/strain.err" ||
    fail "the stranger was not told its code is wrong"
  holds "$work/gazda.err" ": cod gresit; astept" 10 || fail "the host did not say the code was wrong"
  grep -q "xsio: conexiune respinsa de la .*192.168.82.1 port [0-9]*: cod gresit; astept" \
    "$work/gazda.err" || fail "the host did not say whom it turned away"
  [ -s "$work/strain.out" ] && fail "a window opened for the stranger"
fi

declare -A fapta=([intai]="trece" [copie]="trece" [schimba]="schimba 80" [inchide]="inchide 80"
  [preia]="preia 80" [gazda_falsa]="gazda_falsa 80")
[ -n "${fapta[$scenariu]:-}" ] || { echo "no such scenario: $scenariu"; exit 2; }
ip netns exec "$m" "$pe_cale" 192.168.83.1 7415 192.168.82.5 7415 "$work/captura" ${fapta[$scenariu]} \
  >"$work/pe_cale.log" 2>&1 &
pids+=($!)
holds "$work/pe_cale.log" "listening" 10 || fail "the proxy did not listen"
ip netns exec "$o" "$xsio" --conectare=192.168.83.1:7415 --cod="$cod" <"$work/oaspete.in" \
  >"$work/oaspete.out" 2>"$work/oaspete.err" &
pids+=($!)
oaspete_pid=$!
exec 4>"$work/oaspete.in"
holds "$work/gazda.err" "s-a conectat" 15 || fail "the guest never joined"

# Player 1 takes X and plays 5; after the stranger's deed, whatever it
# was, the guest is back and the game goes on: 1, 3, 2, 7, and no more.
printf 'x\n5\n' >&3
holds "$work/oaspete.out" "JUCATOR 2 INTRODU POZITIA=" 30 || fail "the guest never reached its prompt"
case $scenariu in
schimba | inchide | preia | gazda_falsa)
  for parte in gazda oaspete; do
    holds "$work/$parte.err" "xsio: celalalt calculator s-a intors; jocul continua" 40 ||
      fail "the $parte did not say the other is back"
  done
  ;;
esac
if [ "$scenariu" = preia ]; then
  # Turned away twice: the greeting sent again, then the return.
  holds "$work/pe_cale.log" "replayed the return" 20 || fail "the return was not replayed"
  holds "$work/gazda.err" "xsio: conexiuni respinse: 2; ultima de la " 10 ||
    fail "the replays were not both turned away"
  grep -q "conexiuni respinse: 2;.*locul jucatorului 2 este ocupat" "$work/gazda.err" ||
    fail "the replayed return was not told as a guest turned away"
fi
case $scenariu in
preia | gazda_falsa)
  # One break, and one return: the guest never played with the stranger,
  # and the stranger never had the seat.
  for parte in gazda oaspete; do
    n=$(grep -c "(Ctrl-C: iesire)" "$work/$parte.err")
    [ "$n" = 1 ] || fail "the $parte saw $n breaks, not one"
  done
  ;;
esac
printf '1\n' >&4
holds "$work/gazda.out" "JUCATOR 1 INTRODU POZITIA=" 30 || true
printf '3\n' >&3
printf '2\n' >&4
printf '7\n0\n' >&3
exec 3>&- 4>&-
for pid in $gazda_pid $oaspete_pid; do
  deadline=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "a side did not end"
  wait "$pid"
  rc=$?
  [ $rc = 0 ] || fail "a side ended with status $rc"
done
cmp -s "$work/gazda.out" "$sesiuni/castiga_jucatorul_1.gazda.out" || fail "the host's game is not the one typed"
cmp -s "$work/oaspete.out" "$sesiuni/castiga_jucatorul_1.oaspete.out" || fail "the guest's game is not the one typed"
grep -q "a iesit din joc" "$work/gazda.err" "$work/oaspete.err" && fail "a player was told the other left"
if [ "$scenariu" = copie ]; then
  # The network saw the greetings and records, none of the game in the clear.
  grep -qa "XSIO 3" "$work/captura" || fail "the capture holds no game"
  # (A line of its own as the lines go in the clear: never one by chance
  # in random bytes.)
  for ascuns in "$cod" "${cod#*-}"; do
    grep -qaF -- "$ascuns" "$work/captura" && fail "the capture holds \"$ascuns\""
  done
  for linie in Lx L5 L1 L3 L2 L7 L0 "C 1" "T 120"; do
    grep -qax -- "$linie" "$work/captura" && fail "the capture holds the line \"$linie\""
  done
fi
[ -n "${XSIO_STRAIN_ARATA:-}" ] && cat "$work"/*.err
echo "ok ($scenariu): the stranger changed nothing of the game"
exit 0
