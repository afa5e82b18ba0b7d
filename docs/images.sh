#!/bin/sh
# Remakes the pictures of docs/: screenshots of real frames of play and one timeline per
# level, all from autopilot runs of the simulator (the same run gives the same pictures).
# The levels are the simulator's list (kestravel-sim --list-levels); each has the frame of
# its screenshot below, and a level without one stops the script before anything is made.
# usage: docs/images.sh BUILD_DIR          (`make docs` runs it after building)
#        docs/images.sh --check BUILD_DIR  (only says whether every level has its frame)
set -eu
verifier=
if [ "$1" = --check ]; then verifier=1; shift; fi
BUILD=$(realpath "$1")
DOCS=$(dirname "$(realpath "$0")")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SIM="$BUILD/kestravel-sim"

# The frame of each level's screenshot, by the name the simulator gives the level.
trame_de() {
    case "$1" in
    1) echo 3600 ;; 2) echo 5200 ;; 3) echo 2600 ;; 4) echo 3300 ;; 5) echo 6200 ;; final) echo 4300 ;;
    *) return 1 ;;
    esac
}
# docs/niveau1.png ... docs/final.png
fichier_de() { case "$1" in [0-9]*) echo "niveau$1" ;; *) echo "$1" ;; esac; }

NIVEAUX=$("$SIM" --list-levels)
[ -n "$NIVEAUX" ]
manque=
for nom in $(echo "$NIVEAUX" | cut -d' ' -f1); do
    trame_de "$nom" >/dev/null || manque="$manque $nom"
done
if [ -n "$manque" ]; then
    echo "docs/images.sh: no screenshot frame for level(s)$manque: add it to trame_de" >&2
    exit 1
fi
[ -n "$verifier" ] && exit 0

TMP=$(mktemp -d "$BUILD/images-docs-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
echo "$NIVEAUX" | while read -r nom titre; do
    trame=$(trame_de "$nom")
    f=$(fichier_de "$nom")
    "$SIM" --level "$nom" --autopilot --no-draw --shot "$trame" --out "$TMP" --timeline "$TMP/$f.csv" >/dev/null
    mv "$TMP/frame_$(printf %06d "$trame").png" "$DOCS/$f.png"
    titre="$(echo "$titre" | cut -c1 | tr a-z A-Z)$(echo "$titre" | cut -c2-)"
    "$BUILD/kestravel-timeline" "$TMP/$f.csv" "$DOCS/chronologie_$f.png" "$titre, flown by the autopilot"
done
du -ch "$DOCS"/*.png | tail -n 1
