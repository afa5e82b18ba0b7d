#!/bin/bash
# The game on a desktop, under a private X server: the processor use of every front-end
# screen and of level 1's play, for the whole process and for its main thread, on the SDL
# the binaries load (LD_LIBRARY_PATH may point them at another). Prints Markdown rows:
#   | screen | whole process % | main thread % |
# The screens come from kestravel-bench-ecrans (the game's own start-up and screens with
# levels that end at once); play and the intro from the game binary itself. A benchmark, not
# a test: figures are shares of one core over SECONDS (default 5), on the machine as it is.
# usage: bench/bureau.sh BUILD_DIR [SECONDS]
set -u
BUILD=$(realpath "$1")
S=${2:-5}
for outil in Xvfb xdotool; do
    command -v "$outil" >/dev/null || { echo "skipped: $outil is not installed" >&2; exit 0; }
done
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-bureau-XXXXXX")
. "$(dirname "$0")/../scripts/x_prive.sh"
trap x_prive_finir EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
x_prive_demarrer /dev/null || { echo "Xvfb did not start" >&2; exit 1; }

HZ=$(getconf CLK_TCK)
tics() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'; }
# One row: the shares of a core taken over S seconds, after a second to settle.
mesurer() {  # NAME
    sleep 1
    local p0 m0 p1 m1
    p0=$(tics "/proc/$JPID/stat"); m0=$(tics "/proc/$JPID/task/$JPID/stat")
    sleep "$S"
    p1=$(tics "/proc/$JPID/stat"); m1=$(tics "/proc/$JPID/task/$JPID/stat")
    if [ -z "$p1" ] || [ -z "$m1" ]; then echo "| $1 | (ended) | (ended) |"; return; fi
    awk -v n="$1" -v p=$((p1 - p0)) -v m=$((m1 - m0)) -v hz="$HZ" -v s="$S" \
        'BEGIN { printf "| %s | %.1f | %.1f |\n", n, 100 * p / hz / s, 100 * m / hz / s }'
}
# Waits until the program has printed WORD COUNT times (it prints each screen it enters).
attendre() {  # WORD COUNT SECONDS [KEY]: KEY pressed every half second meanwhile
    local fin=$((SECONDS + $3))
    while [ "$SECONDS" -le "$fin" ]; do
        [ "$(grep -c -x "$1" "$TMP/sortie.txt")" -ge "$2" ] && return 0
        kill -0 "$JPID" 2>/dev/null || return 1
        [ -n "${4:-}" ] && xdotool key "$4"
        sleep 0.5
    done
    return 1
}
lancer() {  # PROGRAM [ARGUMENT]
    : >"$TMP/sortie.txt"
    "$@" >"$TMP/sortie.txt" 2>/dev/null &
    JPID=$!
}
arreter() {
    kill -TERM "$JPID" 2>/dev/null
    wait "$JPID" 2>/dev/null
    JPID=""
}

# Every level cleared at once: intro, title, the four interludes, the ending.
lancer "$BUILD/kestravel-bench-ecrans" gagne
attendre intro 1 20 && mesurer "intro (each pass: picture, flip)"
attendre title 1 20 Return && mesurer "title (a pass every 250 ms)"
xdotool key Return
attendre interlude 1 10 && mesurer "interlude (a pass every 100 ms)"
attendre ending 1 40 && mesurer "ending (picture and score, flip)"
arreter
# Level 1 lost at once: the continue question, then the game-over picture.
lancer "$BUILD/kestravel-bench-ecrans" perdu
attendre title 1 20 Return
sleep 0.6
xdotool key Return
attendre continue 1 10 && mesurer "continue (picture, flip)"
xdotool key Right Return
attendre game-over 1 10 && mesurer "game over (picture, no flip)"
arreter
# The game binary itself: its intro, then level 1 played by nobody (the first minute).
lancer "$BUILD/kestravel"
sleep 2
mesurer "intro, game binary"
for _ in 1 2 3; do xdotool key Return; sleep 0.6; done
sleep 1
xdotool key Return
sleep 7   # the title card, the level's build and its 3-second pause, the slide-in
mesurer "level 1 play, game binary"
arreter
