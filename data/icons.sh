#!/usr/bin/env sh
# Draws the game's PNG icons again from data/xsio.svg, at 48 and 128
# pixels. Needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for n in 48 128; do
  rsvg-convert -w "$n" -h "$n" xsio.svg -o "xsio-$n.png"
done
