#!/bin/bash
# The game binary as a player starts it: under a private X server, from another directory,
# through the intro and the title with real key presses, into level 1 (its title card, then
# the play field, read from screenshots), out with Escape, exit status 0. Then two starts
# that must fail loudly: a pack with one file missing, and no display at all.
# usage: test_binaire.sh GAME_BINARY BUILD_DIR
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
JEU=$(realpath "$1")
BUILD=$(realpath "$2")
for outil in Xvfb xdotool import compare convert; do
    command -v "$outil" >/dev/null || { echo "skipped: $outil is not installed"; exit 77; }
done

TMP=$(mktemp -d /tmp/kestravel-binaire-XXXXXX)
XPID=""
JPID=""
finir() {
    # SDL turns SIGTERM into a window close, which a level ignores: the game is killed outright.
    [ -n "$JPID" ] && kill -KILL "$JPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap finir EXIT
# KESTRAVEL_PHOTOS=DIR keeps the screenshots, to look at them.
garder_photos() { [ -n "${KESTRAVEL_PHOTOS:-}" ] && cp "$TMP"/*.png "$KESTRAVEL_PHOTOS"/ 2>/dev/null; true; }
echec() {
    garder_photos
    echo "FAILED: $*"
    for f in "$TMP"/*.txt; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

# SDL's X11 driver and the library's own allocations are not ours to judge here; the leak
# checker runs on every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A private X server on a free display, 640 x 480 at 16 bits like the game's mode.
exec 3> "$TMP/display"
Xvfb -displayfd 3 -screen 0 640x480x16 -nolisten tcp >"$TMP/xvfb.txt" 2>&1 &
XPID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || echec "Xvfb did not start"
export DISPLAY=":$(head -n1 "$TMP/display")"

# The difference between two pictures, 0 (same) to 1, ignoring the 16-bit screen's rounding.
ecart() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
plus_petit() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
photo() { import -window root "$TMP/$1.png" 2>>"$TMP/import.txt"; }
en_vie() { kill -0 "$JPID" 2>/dev/null; }
# Screenshots until the screen shows the reference picture (within the tolerance) or the
# seconds run out. Polling rather than fixed sleeps: a loaded machine only makes it slower.
montre() {  # NAME REFERENCE TOLERANCE SECONDS
    local fin=$((SECONDS + $4))
    while [ "$SECONDS" -le "$fin" ]; do
        photo "$1" && plus_petit "$(ecart "$TMP/$1.png" "$2")" "$3" && return 0
        en_vie || return 1
        sleep 0.3
    done
    return 1
}
# RETURN until the next picture shows: a press during a picture's first passes is lost by
# design, so a lost press is pressed again.
avancer() {  # NAME REFERENCE TOLERANCE
    for _ in 1 2 3 4 5; do
        sleep 0.7
        xdotool key Return
        montre "$1" "$2" "$3" 3 && return 0
    done
    return 1
}

# ---- 1. a game started from elsewhere, played into level 1 and left with Escape --------
cd /
"$JEU" >"$TMP/jeu.txt" 2>&1 &
JPID=$!
for _ in $(seq 200); do
    xdotool search --name '^Kestravel$' >/dev/null 2>&1 && break
    en_vie || break
    sleep 0.1
done
xdotool search --name '^Kestravel$' >/dev/null 2>&1 || echec "no window titled Kestravel"
montre intro "$BUILD/Images/Programmer.png" 0.05 10 || echec "the intro's first picture is not shown"
avancer Resources "$BUILD/Images/Resources.png" 0.05 || echec "no second intro picture after RETURN"
avancer Keyboard "$BUILD/Images/Keyboard.png" 0.05 || echec "no third intro picture after RETURN"
# The title blinks its "press" line: the picture alone is near enough either way.
avancer titre "$BUILD/Images/Titre2.png" 0.1 || echec "no title screen"
avancer carte "$BUILD/Images/Level1.png" 0.05 || echec "level 1's title card is not shown"
# The card stays through the build and the pause; then the play field replaces it.
fin=$((SECONDS + 20))
joue=false
while [ "$SECONDS" -le "$fin" ]; do
    sleep 0.5
    photo jeu || continue
    en_vie || echec "the game ended during level 1"
    if plus_petit 0.1 "$(ecart "$TMP/jeu.png" "$BUILD/Images/Level1.png")"; then joue=true; break; fi
done
$joue || echec "the play field did not replace the title card"
sleep 1
xdotool key Escape
for _ in $(seq 200); do en_vie || break; sleep 0.1; done
en_vie && echec "Escape in level 1 did not end the program"
wait "$JPID"
statut=$?
JPID=""
[ "$statut" -eq 0 ] || echec "exit status $statut after Escape, not 0"
garder_photos

# ---- 2. one asset missing: the catalogue's one line, status 1 ---------------------------
mkdir -p "$TMP/incomplet"
cp -r "$BUILD/Images" "$BUILD/Sound" "$TMP/incomplet/"
cp "$JEU" "$TMP/incomplet/kestravel"
rm "$TMP/incomplet/Sound/trxrr3.wav"
timeout 20 "$TMP/incomplet/kestravel" >"$TMP/incomplet.txt" 2>&1
statut=$?
[ "$statut" -eq 1 ] || echec "exit status $statut with an asset missing, not 1"
[ "$(wc -l <"$TMP/incomplet.txt")" -eq 1 ] || echec "not one line of message with an asset missing"
grep -q 'trxrr3.wav' "$TMP/incomplet.txt" || echec "the message does not name the missing file"

# ---- 3. no display: the video mode's reason, status 1 -----------------------------------
DISPLAY= timeout 20 "$JEU" >"$TMP/sans_ecran.txt" 2>&1
statut=$?
[ "$statut" -eq 1 ] || echec "exit status $statut without a display, not 1"
grep -q '^Kestravel: cannot set the 640x480 video mode: ' "$TMP/sans_ecran.txt" ||
    echec "no video mode message without a display"
echo "passed"
