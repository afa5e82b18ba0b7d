#!/bin/bash
# The whole picture on any display: under a private X server of the game's own 640 x 480, of
# 1024 x 768 and of 1920 x 1080, with no window manager (a kiosk, a bare X session) and, where
# openbox is installed, with one, the screen shows the intro's first picture whole in its
# middle, each of its pixels a square of as many pixels as fit (1 at 1024 x 768, 2 at
# 1920 x 1080), black all around: what the simulator draws for that frame, pixel for pixel
# (within the rounding of a 16-bit colour to 8 bits a channel).
# usage: ecran_entier.sh GAME_BINARY BUILD_DIR
# Exit status 77 (skipped) when Xvfb or ImageMagick is missing.
set -u
JEU=$(realpath "$1")
BUILD=$(realpath "$2")
for outil in Xvfb xprop import compare convert; do
    command -v "$outil" >/dev/null || { echo "skipped: $outil is not installed"; exit 77; }
done
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-ecran-entier-XXXXXX")
. "$(dirname "$0")/../../scripts/x_prive.sh"
trap x_prive_finir EXIT
PLAFOND=${PLAFOND:-600}  # seconds, against a hang only
echec() {
    [ -n "${KESTRAVEL_PHOTOS:-}" ] && cp "$TMP"/*.png "$KESTRAVEL_PHOTOS"/ 2>/dev/null
    echo "FAILED: $*"
    for f in "$TMP"/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }; done
    exit 1
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The simulator's first frame of the intro (its screenshot soon after the screen begins).
mkdir -p "$TMP/sim"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/kestravel-sim" --game --mode 2 --max-frames 10 --out "$TMP/sim" \
    >"$TMP/sim.txt" 2>&1 || echec "the simulator did not run"
IMAGE=$(ls "$TMP"/sim/*_intro.png 2>/dev/null | head -n1)
[ -n "$IMAGE" ] || echec "the simulator wrote no picture of the intro"

# Pixels that differ from the reference by more than the rounding of 5 or 6 bits to 8.
ecarts() { compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 | sed 's/ .*//'; }

cas() {  # WxHxDEPTH MANAGER(yes|no)
    local ecran=$1 gestionnaire=$2 w h k x y nom attendu fin n=""
    w=${ecran%%x*}; h=${ecran#*x}; h=${h%%x*}
    k=$((w / 640 < h / 480 ? w / 640 : h / 480))
    x=$(((w - 640 * k) / 2)); y=$(((h - 480 * k) / 2))
    nom="${w}x${h}-$([ "$gestionnaire" = yes ] && echo wm || echo nowm)"
    attendu="$TMP/$nom.attendu.png"
    convert -size "${w}x${h}" xc:black \( "$IMAGE" -sample "$((k * 100))%" \) -geometry "+$x+$y" -composite \
        "$attendu" || echec "$nom: the expected picture could not be made"
    x_prive_demarrer "$TMP/xvfb-$nom.txt" "$ecran" || echec "$nom: Xvfb did not start"
    if [ "$gestionnaire" = yes ]; then
        x_prive_gestionnaire "$TMP/wm-$nom.txt" || echec "$nom: openbox did not take the display"
    fi
    (cd / && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$JEU" >"$TMP/jeu-$nom.txt" 2>&1) &
    JPID=$!
    fin=$((SECONDS + PLAFOND))
    while [ "$SECONDS" -le "$fin" ]; do
        kill -0 "$JPID" 2>/dev/null || echec "$nom: the game ended"
        if import -window root "$TMP/$nom.png" 2>>"$TMP/import.txt"; then
            n=$(ecarts "$TMP/$nom.png" "$attendu")
            [ "$n" = 0 ] && break
        fi
        sleep 0.3
    done
    [ "$n" = 0 ] || echec "$nom: the screen is not the intro's picture ${k}x in its middle ($n pixels differ)"
    echo "$nom: the picture whole at +$x+$y, each pixel ${k}x${k}"
    x_prive_arreter
}

for ecran in 640x480x16 1024x768x16 1920x1080x24; do
    cas "$ecran" no
    if command -v openbox >/dev/null; then cas "$ecran" yes; else echo "no window manager to try (openbox)"; fi
done
echo "passed"
