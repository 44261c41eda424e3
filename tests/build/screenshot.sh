#!/usr/bin/env bash
# The README opens with its picture, and the script that makes it still
# makes one: a PNG of the window's size with the window's colours. Skipped
# (77) without an X server to run it on.
# Usage: screenshot.sh XSIO
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
xsio=$1
first_image=$(grep -m1 -o '!\[[^]]*\]([^)]*)' "$root/README.md")
case "$first_image" in
*"(doc/xsio.png)") ;;
*) echo "the README's first picture is not doc/xsio.png: $first_image"; exit 1 ;;
esac
if ! head -c 8 "$root/doc/xsio.png" | cmp -s - <(printf '\x89PNG\r\n\x1a\n'); then
  echo "doc/xsio.png is not a PNG"
  exit 1
fi
if [ "$(grep -n -m1 '!\[' "$root/README.md" | cut -d: -f1)" -gt 10 ]; then
  echo "the picture is not near the top of the README"
  exit 1
fi
for tool in Xvfb xterm xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/doc/screenshot.sh" "$xsio" "$work/xsio.png" 2>"$work/erori" || { cat "$work/erori"; exit 1; }
# Most of the picture is the window's light grey (the console's colour 7).
grey=$(convert "$work/xsio.png" -fill black +opaque 'rgb(229,229,229)' -fill white -opaque 'rgb(229,229,229)' \
  -format '%[fx:mean]' info:)
echo "share of the window colour: $grey"
awk -v g="$grey" 'BEGIN { exit !(g > 0.5) }' || { echo "not the game's window"; exit 1; }
