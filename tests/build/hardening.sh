#!/usr/bin/env bash
# The built program is hardened: a position-independent executable, full
# RELRO (a GNU_RELRO segment and immediate binding) and the stack protector.
# Usage: hardening.sh PROGRAM
set -u
bin=$1
status=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "missing: $1"; status=1; fi
}
check "position-independent executable" "readelf -hW '$bin' | grep -Eq 'Type: +DYN'"
check "GNU_RELRO segment" "readelf -lW '$bin' | grep -q GNU_RELRO"
check "immediate binding (BIND_NOW)" "readelf -dW '$bin' | grep -Eq '\(BIND_NOW\)|\(FLAGS_1\).*NOW'"
check "stack protector (__stack_chk_fail imported)" "readelf -sW --dyn-syms '$bin' | grep -q ' __stack_chk_fail'"
exit $status
