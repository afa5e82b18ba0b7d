#!/bin/sh
# Installs the Debian packages Kestravel needs, and only those that are missing. As root it
# installs them; otherwise it prints the one line to run and stops.
#   sh scripts/paquets.sh jeu      building the game and its asset pack, and playing it
#   sh scripts/paquets.sh tests    the rest of what the suite needs: GoogleTest, a private X
#                                  server and its tools, valgrind, clang's fuzzer, gdb, the
#                                  Debian package tools and checkers
#   sh scripts/paquets.sh web      the browser build and its test: Emscripten (with the acorn
#                                  module its optimiser loads), Chromium, and npm
# Groups may be named together (`jeu tests`); `--liste GROUP...` prints their packages, one
# a line, and installs nothing. debian/control's Build-Depends are all in jeu, or in tests
# for those only the tests need (tests/debian/debian_coherence.sh checks it).
set -e
liste=0
if [ "${1:-}" = --liste ]; then liste=1; shift; fi
[ $# -gt 0 ] || { echo "usage: sh scripts/paquets.sh [--liste] jeu|tests|web ..." >&2; exit 2; }
PAQUETS=""
for groupe in "$@"; do
  case "$groupe" in
    jeu) PAQUETS="$PAQUETS cmake g++ make pkgconf dpkg-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
         libcairo2-dev libvorbis-dev libogg-dev fonts-dejavu-core" ;;
    tests) PAQUETS="$PAQUETS libgtest-dev xvfb xdotool imagemagick valgrind clang libclang-rt-dev gdb
           debhelper lintian appstream desktop-file-utils groff-base
           x11-utils openbox" ;;
    web) PAQUETS="$PAQUETS emscripten node-acorn chromium"
         # A machine may have Node.js and npm from elsewhere: then it keeps them.
         command -v npm >/dev/null 2>&1 || PAQUETS="$PAQUETS npm" ;;
    *) echo "scripts/paquets.sh: no group named $groupe (jeu, tests, web)" >&2; exit 2 ;;
  esac
done
# The maintained SDL 1.2 is libsdl1.2-compat-dev; a machine that has the classic
# libsdl1.2-dev keeps it (the two conflict and give the same API).
SDL="libsdl1.2-compat-dev"
if [ "$liste" -eq 1 ]; then
  case " $* " in *" jeu "*) echo "$SDL" ;; esac
  for p in $PAQUETS; do echo "$p"; done
  exit 0
fi
installe() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
manquants=""
case " $* " in
  *" jeu "*) installe libsdl1.2-compat-dev || installe libsdl1.2-dev || manquants="$SDL" ;;
esac
for p in $PAQUETS; do
  installe "$p" || manquants="$manquants $p"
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
