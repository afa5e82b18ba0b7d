#!/bin/bash
# The game binary as a player starts it: under a private X server, from another directory,
# with no sound card, through the intro and the title with real key presses, into level 1
# (its title card, then the play field, read from screenshots), out with Escape, exit
# status 0. A level lost and the continue refused, to the game-over picture. Ctrl+C during a
# level and SIGTERM during the intro end the program, by that signal. A joystick device that
# is a FIFO does not hold the start. The intro and game-over screens do not spin the
# processor. Then two starts that must fail loudly: a pack with one file missing, and no
# display at all.
# Nothing here is judged by the clock: the script waits for what the screen shows and for the
# passes the game has made (tests/scripts/processus.sh), each wait with a ceiling only against a hang,
# so a slow or busy machine makes it slower, never failed.
# usage: test_binaire.sh GAME_BINARY BUILD_DIR
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
JEU=$(realpath "$1")
BUILD=$(realpath "$2")
for outil in Xvfb xdotool import compare convert; do
    command -v "$outil" >/dev/null || { echo "skipped: $outil is not installed"; exit 77; }
done

TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-binaire-XXXXXX")
. "$(dirname "$0")/../../scripts/x_prive.sh"
trap x_prive_finir EXIT
# The screenshots' references are the build's own pictures (tests/scripts/jeu_sous_x.sh).
PACK=$BUILD
. "$(dirname "$0")/jeu_sous_x.sh"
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

# A private X server on a free display.
x_prive_demarrer "$TMP/xvfb.txt" || echec "Xvfb did not start"

# A screen that is paced sleeps between its passes; one that spins never does. The main
# thread is sampled: a share of the processor would say as much about the machine's load
# as about the game (a spinning screen gets less of a busy machine, a paced one looks
# heavier on a slow one), where being found asleep does not.
sans_tourner() {  # SCREEN
    local vues
    vues=$(pauses_vues "$JPID")
    echo "$1: main thread found asleep $vues times" >>"$TMP/cpu.txt"
    [ "$vues" -gt 0 ] || echec "the $1 screen never sleeps between its passes: it spins"
}
# ---- 1. no sound card: a game started from elsewhere, played into level 1 and left with
# Escape. ALSA is given a configuration with no card in it, as on a machine without one: the
# game's two-line warning is all that is said (ALSA's own "Unknown PCM default" is kept quiet).
: >"$TMP/alsa-sans-carte.conf"
export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$TMP/alsa-sans-carte.conf"
demarrer jeu
montre intro "$BUILD/Images/Programmer.png" 0.05 || echec "the intro's first picture is not shown"
sans_tourner intro
jusqu_au_niveau
sleep 1
xdotool key Escape
fin_du_jeu || echec "Escape in level 1 did not end the program"
[ "$statut" -eq 0 ] || echec "exit status $statut after Escape, not 0"
grep -q "^Warning: Couldn't set 44100 Hz 16-bit audio" "$TMP/jeu.txt" || echec "no warning without a sound card"
[ "$(wc -l <"$TMP/jeu.txt")" -eq 2 ] || echec "more said than the warning without a sound card"
export SDL_AUDIODRIVER=dummy
unset ALSA_CONFIG_PATH

# ---- 2. level 1 lost, the continue refused: the game-over picture until RETURN ----------
demarrer perdu
jusqu_au_niveau
# Nobody flies: the six lives go in about forty seconds.
# The question's box; the rest of the picture is see-through.
BOITE=400x160+120+160
montre continue "$BUILD/Images/Continue1.png" 0.05 $BOITE || echec "no continue question after losing level 1"
sleep 0.5
xdotool key Right
montre refus "$BUILD/Images/Continue2.png" 0.05 $BOITE || echec "RIGHT does not move the continue choice"
xdotool key Return
montre game_over "$BUILD/Images/Bad.png" 0.05 || echec "no game-over picture after refusing"
sans_tourner game-over
xdotool key Return
fin_du_jeu || echec "RETURN on the game-over picture did not end the program"
[ "$statut" -eq 0 ] || echec "exit status $statut after the game-over picture, not 0"

# ---- 3. SIGTERM during the intro, Ctrl+C during a level: that signal's status -----------
# The intro's start is given a joystick device that is a FIFO (and a folder): opened as SDL
# opens a joystick, it would hold the start for ever; it is set aside with one line.
mkfifo "$TMP/manette"
mkdir "$TMP/manettes"
SDL_JOYSTICK_DEVICE="$TMP/manette:$TMP/manettes" demarrer terme
montre intro "$BUILD/Images/Programmer.png" 0.05 || echec "the intro's first picture is not shown with a FIFO as the joystick"
avant=$(date +%s%N)
kill -TERM "$JPID"
fin_du_jeu || echec "SIGTERM did not end the program"
echo "SIGTERM at the intro: ended in $((($(date +%s%N) - avant) / 1000000)) ms" >>"$TMP/cpu.txt"
[ "$statut" -eq 143 ] || echec "exit status $statut after SIGTERM, not 143"
[ "$(wc -l <"$TMP/terme.txt")" -eq 1 ] && grep -q "^Kestravel: .*$TMP/manette" "$TMP/terme.txt" ||
    echec "not one line naming the joystick devices set aside"
demarrer interruption
jusqu_au_niveau
sleep 1
avant=$(date +%s%N)
kill -INT "$JPID"
fin_du_jeu || echec "Ctrl+C in level 1 did not end the program"
# Reported, not judged: how long the end took depends on the machine as much as on the game.
echo "Ctrl+C in level 1: ended in $((($(date +%s%N) - avant) / 1000000)) ms" >>"$TMP/cpu.txt"
[ "$statut" -eq 130 ] || echec "exit status $statut after Ctrl+C, not 130"
[ ! -s "$TMP/interruption.txt" ] || echec "the game said something as Ctrl+C ended it"
garder_photos

# ---- 4. one asset missing: the catalogue's one line, status 1 ---------------------------
mkdir -p "$TMP/incomplet"
cp -r "$BUILD/Images" "$BUILD/Sound" "$TMP/incomplet/"
cp "$JEU" "$TMP/incomplet/kestravel"
rm "$TMP/incomplet/Sound/trxrr3.wav"
timeout "$PLAFOND" "$TMP/incomplet/kestravel" >"$TMP/incomplet.txt" 2>&1
statut=$?
[ "$statut" -eq 1 ] || echec "exit status $statut with an asset missing, not 1"
[ "$(wc -l <"$TMP/incomplet.txt")" -eq 1 ] || echec "not one line of message with an asset missing"
grep -q 'trxrr3.wav' "$TMP/incomplet.txt" || echec "the message does not name the missing file"

# ---- 5. no display: one line that says so, status 1 --------------------------------------
# No driver is asked for: SDL falls back on whatever it has, and one that shows nothing
# is refused (an SDL without such a driver cannot set the mode, which is said the same way).
(unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY; timeout "$PLAFOND" "$JEU" >"$TMP/sans_ecran.txt" 2>&1)
statut=$?
[ "$statut" -eq 1 ] || echec "exit status $statut without a display, not 1"
tail -n 1 "$TMP/sans_ecran.txt" | grep -q -e '^Kestravel: no display to show the game on' \
    -e '^Kestravel: cannot set the 640x480 video mode: ' || echec "no message that says there is no display"
[ "$(grep -c Kestravel "$TMP/sans_ecran.txt")" -eq 1 ] || echec "more than one line of message without a display"
cat "$TMP/cpu.txt"
echo "passed"
