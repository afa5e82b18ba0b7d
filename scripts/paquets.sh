#!/bin/sh
# Installs the Debian packages the game, its tools and its tests need, and only those that
# are missing. As root it installs them; otherwise it prints the one line to run and stops.
#   sh scripts/paquets.sh        the game, its tools and the native tests
#   sh scripts/paquets.sh web    also the browser build and its test: Emscripten (with the
#                                acorn module its optimiser loads), Chromium, and npm
set -e
PAQUETS="libsdl-image1.2-dev libsdl-mixer1.2-dev cmake g++ make pkg-config libgtest-dev
libcairo2-dev libvorbis-dev libogg-dev fonts-dejavu-core xvfb xdotool imagemagick valgrind clang
libclang-rt-dev dpkg-dev lintian gdb"
if [ "${1:-}" = web ]; then
  PAQUETS="$PAQUETS emscripten node-acorn chromium"
  # A machine may have Node.js and npm from elsewhere: then it keeps them.
  command -v npm >/dev/null 2>&1 || PAQUETS="$PAQUETS npm"
fi
manquants=""
# The maintained SDL 1.2 is libsdl1.2-compat-dev; a machine that has the classic
# libsdl1.2-dev keeps it (the two conflict and give the same API).
if ! dpkg-query -W -f='${Status}' libsdl1.2-compat-dev 2>/dev/null | grep -q "ok installed" &&
   ! dpkg-query -W -f='${Status}' libsdl1.2-dev 2>/dev/null | grep -q "ok installed"; then
  manquants="libsdl1.2-compat-dev"
fi
for p in $PAQUETS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    manquants="$manquants $p"
  fi
done
[ -z "$manquants" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q $manquants
else
  echo "Kestravel needs these packages; run:"
  echo "  sudo apt-get install$manquants"
  exit 1
fi
