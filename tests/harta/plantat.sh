#!/usr/bin/env bash
# The map's test on a page with one trip wrong: two of a key's functions
# swapped. The test must fail, and name that trip.
# Usage: plantat.sh HARTA_TESTS PAGE
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed '/<!-- trip: a key -->/,/^```$/ s/umplere > citire_bruta/citire_bruta > umplere/' "$2" >"$work/pagina.md"
if cmp -s "$2" "$work/pagina.md"; then
  echo "the page gives no trip of a key to change"
  exit 1
fi
XSIO_HARTA_PAGINA=$work/pagina.md "$1" >"$work/out" 2>&1
rc=$?
if [ $rc -ne 1 ] || ! grep -q "the trip of a key is not the one the page gives" "$work/out" ||
  [ "$(grep -c 'is not the one the page gives' "$work/out")" != 1 ]; then
  echo "expected the map's test to fail on the trip of a key alone, got status $rc:"
  cat "$work/out"
  exit 1
fi
echo "ok: the map's test fails on a page whose trip of a key is wrong"
