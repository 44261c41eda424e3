#!/usr/bin/env bash
# Plays every end-to-end session, and the command-line cases, against the
# Windows build under wine, with the same expected bytes as on Linux (CR LF
# folded). Skipped (77) when the Windows build or wine is not there.
# Then games at two computers over loopback against the Linux build, with
# the Windows build as host and as guest: the same bytes as two Linux
# processes.
# Then sending to a peer that reads nothing, which never waits in send.
# Last, the build in wine's console on a pseudo-terminal: Ctrl-C gives
# the colours back, whatever the game was doing.
# Usage: wine_sessions.sh SESSION_TESTS XSIO_EXE XSIO_LINUX [SCREEN_TESTS]
set -u
session_tests=$1
exe=$2
linux=$3
screen_tests=${4:-}
if [ ! -f "$exe" ] || ! command -v wine >/dev/null; then
  echo "skipped: no Windows build at $exe (cmake --preset windows && cmake --build --preset windows), or no wine"
  exit 77
fi
export WINEPREFIX
WINEPREFIX="$(dirname "$exe")/wineprefix"
# The wine server's own folder goes beside the prefix, not into /tmp,
# where every new prefix would leave one behind.
export TMPDIR
TMPDIR="$(dirname "$exe")/tmp"
mkdir -p "$TMPDIR"
export WINEDEBUG=-all
# wine's interface language is English, which the game would speak: the
# sessions' Romanian is asked for, as a Romanian user's language would.
export LANGUAGE=ro
# One wine server for the whole run: a server of an earlier run on this
# prefix is ended and waited for first, so it cannot drop the connections
# of this run's programs; the new one stays up until the end.
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1' EXIT
# The first run creates the prefix; its messages go nowhere.
wine cmd /c exit >/dev/null 2>&1 </dev/null
status=0
# Inputs that cannot be read too, but for a terminal that hung up, which
# Windows has not: wine reads it as the end of input.
XSIO_BIN=$exe XSIO_RUNNER=wine XSIO_FOLD_CRLF=1 "$session_tests" \
  --gtest_filter='Pipes/*:Optiuni*:Starts/IntrareNecitita.*-*AHungUpTerminal' || status=1
# A host that leaves right after its greeting is checked with the Windows
# build as the guest only. The guest stopped from outside is not: a
# Windows program ended that way (TerminateProcess, what wine does on
# SIGTERM) has no say in how its connection closes, and with a sign of
# life still unread the system resets it, which the other side rightly
# waits out as a break; Ctrl-C and the window closing in a console send
# the end first.
for rol in gazda oaspete; do
  echo "== the Windows build as $rol, the Linux build on the other side"
  filtru='Loopback/*'
  if [ $rol = oaspete ]; then
    filtru="$filtru:ReteaPlecare.AHostThatLeavesRightAfterItsGreetingIsAGameThatEnded"
  fi
  XSIO_BIN=$exe XSIO_RUNNER=wine XSIO_FOLD_CRLF=1 XSIO_NATIV_BIN=$linux XSIO_RETEA_ROL=$rol \
    "$session_tests" --gtest_filter="$filtru" || status=1
done
echo "== in English: asked for by LANGUAGE, or by the interface's language (wine's is English)"
# The same bytes as the Linux build's in English, from the same catalogue.
sesiune="$(dirname "$0")/../e2e/sessions/refuzuri.in"
englez=$(LC_ALL=C.UTF-8 LANGUAGE=en "$linux" <"$sesiune")
for limba in en "" ; do
  if [ -n "$limba" ]; then
    scris=$(LANGUAGE=$limba wine "$exe" <"$sesiune" | tr -d '\r')
  else
    scris=$(env -u LANGUAGE wine "$exe" <"$sesiune" | tr -d '\r')
  fi
  if [ "$scris" != "$englez" ] || ! grep -q "THE WINNER IS PLAYER 1" <<<"$scris"; then
    echo "FAIL: the Windows build under LANGUAGE='$limba' is not the English session"
    diff <(echo "$englez") <(echo "$scris") | head -n 10
    status=1
  fi
done
echo "== the Windows build sending to a peer that reads nothing: it never waits in send"
wine "$(dirname "$exe")/xsio_trimitere.exe" </dev/null || status=1
if [ -n "$screen_tests" ]; then
  echo "== the Windows build in wine's console: Ctrl-C"
  XSIO_WINDOWS_EXE=$exe XSIO_WINDOWS_CTRL_C="$(dirname "$exe")/xsio_ctrl_c.exe" \
    "$screen_tests" --gtest_filter='Wine/ConsolaWindows.*:ConsolaWindowsCtrlC.*' || status=1
fi
exit $status
