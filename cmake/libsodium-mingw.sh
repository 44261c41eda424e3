#!/usr/bin/env bash
# libsodium for the Windows build: Debian builds none for MinGW-w64, so it
# is built here from Debian's own source package (the same version as the
# Linux build's libsodium-dev), static, into DIR: DIR/include, DIR/lib.
# Its source and build stay beside DIR, in the build tree, so this runs
# once. Needs a deb-src entry for Debian's archive (.ci/run adds one),
# dpkg-dev, autoconf, automake and libtool.
# Usage: libsodium-mingw.sh DIR
set -euo pipefail
dir=$1
work="$dir-src"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source -q --download-only libsodium >/dev/null 2>&1 || {
  echo "libsodium-mingw.sh: Debian's libsodium source cannot be fetched (is there a deb-src entry?)" >&2
  exit 1
}
dpkg-source -q -x libsodium_*.dsc src >/dev/null
cd src
autoreconf -fi >/dev/null 2>&1
./configure -q --host=x86_64-w64-mingw32 --disable-shared --enable-static \
  --disable-dependency-tracking --prefix="$dir" >/dev/null
make -s -j"$(nproc)" >/dev/null 2>&1
make -s install >/dev/null
test -f "$dir/lib/libsodium.a"
