# The real game under a private X server (scripts/x_prive.sh), driven with key presses and
# read from screenshots: sourced by bash (tests/scripts/test_binaire.sh, debian/tests/niveau1).
# The script sets TMP (its own folder), JEU (the game: a path, or a name looked up in PATH),
# PACK (the folder of the Images/ the game shows, for the reference pictures) and echec
# (prints its arguments and exits 1); JPID is the game's process while one runs. Every wait
# has a ceiling only against a hang (PLAFOND, tests/scripts/processus.sh).
# Needs Xvfb, xdotool and ImageMagick (import, compare, convert).
. "$(dirname "${BASH_SOURCE[0]}")/processus.sh"

# The difference between two pictures, 0 (same) to 1, ignoring the 16-bit screen's rounding.
ecart() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
plus_petit() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
photo() { import -window root "$TMP/$1.png" 2>>"$TMP/import.txt"; }
en_vie() { en_vie_pid "$JPID"; }
# Screenshots until the screen shows the reference picture (within the tolerance), the game
# has ended, or PLAFOND seconds passed (a hang). With a geometry (WxH+X+Y) only that part of
# both is compared: a colour-keyed picture lets the last frame of play show around it.
montre() {  # NAME REFERENCE TOLERANCE [GEOMETRY]
    local fin=$((SECONDS + PLAFOND)) reference="$2"
    if [ -n "${4:-}" ]; then
        reference="$TMP/$1.reference.png"
        convert "$2" -crop "$4" +repage "$reference"
    fi
    while [ "$SECONDS" -le "$fin" ]; do
        if photo "$1" && [ -n "${4:-}" ]; then
            convert "$TMP/$1.png" -crop "$4" +repage "$TMP/$1.png"
        fi
        [ -s "$TMP/$1.png" ] && plus_petit "$(ecart "$TMP/$1.png" "$reference")" "$3" && return 0
        en_vie || return 1
        sleep 0.3
    done
    return 1
}
# The game, started from / as a player would start it, until its window shows. SIGINT is
# given back its default first: a script's background job would otherwise start with it
# ignored, and the game keeps a signal ignored that it was started with.
demarrer() {
    cd /
    env --default-signal=INT "$JEU" >"$TMP/$1.txt" 2>&1 &
    JPID=$!
    local fin=$((SECONDS + PLAFOND))
    while [ "$SECONDS" -le "$fin" ]; do
        xdotool search --name '^Kestravel$' >/dev/null 2>&1 && return 0
        en_vie || break
        sleep 0.1
    done
    echec "no window titled Kestravel"
}
# The intro's three pictures and the title, then level 1: its title card, then the play field.
jusqu_au_niveau() {
    montre intro "$PACK/Images/Programmer.png" 0.05 || echec "the intro's first picture is not shown"
    avancer Resources "$PACK/Images/Resources.png" 0.05 || echec "no second intro picture after RETURN"
    avancer Keyboard "$PACK/Images/Keyboard.png" 0.05 || echec "no third intro picture after RETURN"
    # The title blinks its "press" line: the picture alone is near enough either way.
    avancer titre "$PACK/Images/Titre2.png" 0.1 || echec "no title screen"
    avancer carte "$PACK/Images/Level1.png" 0.05 || echec "level 1's title card is not shown"
    # The card stays through the build and the pause; then the play field replaces it.
    local fin=$((SECONDS + PLAFOND))
    while [ "$SECONDS" -le "$fin" ]; do
        sleep 0.5
        photo jeu || continue
        en_vie || echec "the game ended during level 1"
        plus_petit 0.1 "$(ecart "$TMP/jeu.png" "$PACK/Images/Level1.png")" && return 0
    done
    echec "the play field did not replace the title card"
}
# The game's exit status once it has ended by itself (status 1 if it still runs after
# PLAFOND seconds: it hangs).
fin_du_jeu() {
    local fin=$((SECONDS + PLAFOND))
    while en_vie && [ "$SECONDS" -le "$fin" ]; do sleep 0.1; done
    en_vie && return 1
    wait "$JPID"
    statut=$?
    JPID=""
    return 0
}

# RETURN once the picture on screen has made its first passes, then until the next picture
# shows. A press during a picture's first passes is lost by design (11 passes for the intro's,
# 2 for the title's), and a press pressed again in case it was lost could skip the next
# picture on a machine slow to show it: so the script waits for the passes, not for time.
# Every pass sleeps at least once and at most a few times (the pacing, the display's
# answer; the title's 250 ms in 20 ms slices): 150 sleeps are more than 11 of the intro's
# passes or 2 of the title's.
avancer() {  # NAME REFERENCE TOLERANCE
    attendre_sommeils "$JPID" 150 || return 1
    xdotool key Return
    montre "$1" "$2" "$3"
}

