#!/usr/bin/env bash
# What a desktop needs of the game: the menu entry and the AppStream data
# pass their validators, the metadata names what is installed (the desktop
# entry, the program), and the icons are square PNGs of their sizes.
# Skipped (77) without the validators (desktop-file-utils, appstream).
# Usage: desktop.sh
set -u
data=$(cd "$(dirname "$0")/../../data" && pwd)
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
status=0
# The entry as the package installs it: the program by its full path, so a
# menu whose PATH lacks /usr/games (root's) still starts it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
entry=$work/xsio.desktop
sed 's|@XSIO_GAME@|/usr/games/xsio|g' "$data/xsio.desktop.in" >"$entry"
desktop-file-validate "$entry" || status=1
grep -qx 'Exec=/usr/games/xsio' "$entry" && grep -qx 'TryExec=/usr/games/xsio' "$entry" ||
  { echo "the entry does not name the program by its full path"; status=1; }
appstreamcli validate --no-net --pedantic "$data/xsio.metainfo.xml" || status=1
grep -q '^Terminal=true$' "$entry" || { echo "the entry opens no terminal"; status=1; }
grep -q '^Categories=Game;BoardGame;$' "$entry" || { echo "not in the games' menu"; status=1; }
grep -q '<launchable type="desktop-id">xsio.desktop</launchable>' "$data/xsio.metainfo.xml" ||
  { echo "the metadata does not launch the desktop entry"; status=1; }
grep -q '<binary>xsio</binary>' "$data/xsio.metainfo.xml" ||
  { echo "the metadata does not provide the program"; status=1; }
for n in 48 128; do
  png="$data/xsio-$n.png"
  if ! head -c 24 "$png" | od -An -tx1 | tr -d ' \n' | grep -q "^89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$n" "$n")$"; then
    echo "$png is not a ${n}x$n PNG"
    status=1
  fi
done
exit $status
