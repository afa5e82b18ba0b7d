#!/bin/sh
# The two set-up commands for a fresh Debian 12 machine:
#   ./kestravel.sh play    installs what is missing, builds, makes the asset pack, starts the game
#   ./kestravel.sh test    the same set-up, then the whole suite, then again under ASan and UBSan
# A fresh Debian may lack even make, so the packages come first; then the Makefile's target
# of the same name does the rest.
set -e
cd "$(dirname "$0")"
case "${1:-}" in
  play|test) ;;
  *) echo "usage: ./kestravel.sh play | test"; exit 2 ;;
esac
# Every Debian package the game, its tools and its tests need, make among them: installed
# as root, otherwise the one line to run is printed and nothing more happens.
sh scripts/paquets.sh
exec make "$1"
