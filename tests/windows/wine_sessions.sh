#!/usr/bin/env bash
# Plays every end-to-end session, and the command-line cases, against the
# Windows build under wine, with the same expected bytes as on Linux (CR LF
# folded). Skipped (77) when the Windows build or wine is not there.
# Usage: wine_sessions.sh SESSION_TESTS XSIO_EXE
set -u
session_tests=$1
exe=$2
if [ ! -f "$exe" ] || ! command -v wine >/dev/null; then
  echo "skipped: no Windows build at $exe (cmake --preset windows && cmake --build --preset windows), or no wine"
  exit 77
fi
export WINEPREFIX
WINEPREFIX="$(dirname "$exe")/wineprefix"
export WINEDEBUG=-all
# One wine server for the whole run: a server of an earlier run that is
# still shutting down is waited for first, so it cannot drop the
# connections of this run's programs; the new one stays up until the end.
mkdir -p "$WINEPREFIX"
wineserver -w >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1' EXIT
# The first run creates the prefix; its messages go nowhere.
wine cmd /c exit >/dev/null 2>&1 </dev/null
XSIO_BIN=$exe XSIO_RUNNER=wine XSIO_FOLD_CRLF=1 "$session_tests" --gtest_filter='Pipes/*:Optiuni*'
