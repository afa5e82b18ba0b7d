#!/bin/sh
# The two set-up commands for a fresh Debian 12 machine:
#   ./kestravel.sh play    installs what building and playing need, builds, makes the asset
#                          pack, starts the game
#   ./kestravel.sh test    installs that and what the tests need, then runs the whole suite,
#                          then again under ASan and UBSan
# A fresh Debian may lack even make, so the packages come first; then the Makefile's target
# of the same name does the rest.
set -e
cd "$(dirname "$0")"
case "${1:-}" in
  play) groupes="jeu" ;;
  test) groupes="jeu tests" ;;
  *) echo "usage: ./kestravel.sh play | test"; exit 2 ;;
esac
# The Debian packages of those groups (scripts/paquets.sh), make among them: installed as
# root, otherwise the one line to run is printed and nothing more happens.
sh scripts/paquets.sh $groupes
exec make "$1"
