#!/bin/sh
# Remakes the pictures of docs/: screenshots of real frames of play and one timeline per
# level, all from autopilot runs of the simulator (the same run gives the same pictures).
# usage: docs/images.sh BUILD_DIR   (`make docs` runs it after building)
set -eu
BUILD=$(realpath "$1")
DOCS=$(dirname "$(realpath "$0")")
TMP=$(mktemp -d "$BUILD/images-docs-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SIM="$BUILD/kestravel-sim"
# level, frame of the screenshot, name
for cas in "1 3600 niveau1" "2 5200 niveau2" "3 2600 niveau3" "4 3300 niveau4" "5 6200 niveau5" "final 4300 final"; do
    set -- $cas
    "$SIM" --level "$1" --autopilot --no-draw --shot "$2" --out "$TMP" --timeline "$TMP/$3.csv" >/dev/null
    mv "$TMP/frame_$(printf %06d "$2").png" "$DOCS/$3.png"
    titre="Level $1"
    [ "$1" = final ] && titre="Final level"
    "$BUILD/kestravel-timeline" "$TMP/$3.csv" "$DOCS/chronologie_$3.png" "$titre, flown by the autopilot"
done
du -ch "$DOCS"/*.png | tail -n 1
