# Two computers for a test, sourced by its script: network namespaces
# $gazda and $oaspete joined by a virtual cable, its ends $gazda_if and
# $oaspete_if up (no addresses yet), a folder $work, and the programs the
# test starts (listed in `pids`) ended, the namespaces and the folder
# removed, however the test ends. With `strain_intre=1` set first, a third,
# $strain, stands between them: a cable from $gazda_if to its
# $strain_g_if, another from $oaspete_if to its $strain_o_if, and no other
# way between the two. Exits 77 (skipped) where they cannot be made: no
# ip, or not root.
command -v ip >/dev/null || { echo "skipped: no ip (iproute2)"; exit 77; }
gazda=xsio_g_$$
oaspete=xsio_o_$$
strain=xsio_s_$$
gazda_if=ga$$
oaspete_if=oa$$
strain_g_if=sg$$
strain_o_if=so$$
if ! ip netns add "$gazda" 2>/dev/null; then
  echo "skipped: no network namespace can be made here (needs root)"
  exit 77
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  ip netns del "$gazda" 2>/dev/null
  ip netns del "$oaspete" 2>/dev/null
  ip netns del "$strain" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Ended from outside (a test's timeout): the same cleaning up.
trap 'exit 143' TERM INT
ip netns add "$oaspete" || exit 1
if [ -n "${strain_intre:-}" ]; then
  ip netns add "$strain" || exit 1
  ip link add "$gazda_if" netns "$gazda" type veth peer name "$strain_g_if" netns "$strain" || exit 1
  ip link add "$oaspete_if" netns "$oaspete" type veth peer name "$strain_o_if" netns "$strain" ||
    exit 1
  ip -n "$strain" link set lo up
  ip -n "$strain" link set "$strain_g_if" up
  ip -n "$strain" link set "$strain_o_if" up
else
  ip link add "$gazda_if" netns "$gazda" type veth peer name "$oaspete_if" netns "$oaspete" || exit 1
fi
ip -n "$gazda" link set lo up
ip -n "$gazda" link set "$gazda_if" up
ip -n "$oaspete" link set lo up
ip -n "$oaspete" link set "$oaspete_if" up

# Waits (at most $3 s) until file $1 holds the text $2.
holds() {
  local deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
