#!/bin/bash
# One run of the game on a desktop, for bench/deux_sdl.sh: under a private X server (Xvfb,
# 640 x 480 x 16) and SDL's silent audio, kestravel-bench-reel plays every screen (the cleared
# game's intro, title, interludes and ending; the lost game's continue question and game-over
# picture), each left after SCREEN seconds, and each level of the list from its start for PLAY
# seconds of play, on the SDL 1.2 that
# LIBDIR gives (empty: the system's), with the environment given after it. Appends the
# program's lines to OUT, each stage line prefixed with the run's own line. Fails, saying
# why, when a start cannot be measured.
# usage: bench/bureau.sh BUILD_DIR OUT SCREEN PLAY LIBDIR [NAME=VALUE ...] [-- LEVEL ...]
set -u
BUILD=$(realpath "$1")
OUT=$2 S=$3 JEU=$4 LIBDIR=$5
shift 5
ENVIRONNEMENT=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do ENVIRONNEMENT+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
NIVEAUX=("$@")
[ ${#NIVEAUX[@]} -gt 0 ] || mapfile -t NIVEAUX < <("$BUILD/kestravel-sim" --list-levels | cut -d' ' -f1)
command -v Xvfb >/dev/null || { echo "bench/bureau.sh: cannot measure the desktop: Xvfb is not installed" >&2; exit 1; }
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-bureau-XXXXXX")
. "$(dirname "$0")/../scripts/x_prive.sh"
trap x_prive_finir EXIT
x_prive_demarrer "$TMP/xvfb.txt" || { echo "bench/bureau.sh: Xvfb did not start" >&2; exit 1; }

# One start of the benchmark program; its lines go to OUT. Classic SDL 1.2's X11 driver now
# and then fails to open a display that is there when the machine is busy: such a start is
# made again (at most three times, each said on standard error).
mesurer() {  # ARGUMENTS...
    local essai
    for essai in 1 2 3; do
        env LD_LIBRARY_PATH="$LIBDIR" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "${ENVIRONNEMENT[@]}" \
            "$BUILD/kestravel-bench-reel" "$@" >"$TMP/sortie.txt" 2>"$TMP/erreurs.txt"
        local statut=$?
        if [ "$statut" -eq 0 ] && grep -q '^run ' "$TMP/sortie.txt"; then
            local run
            run=$(grep '^run ' "$TMP/sortie.txt")
            # A level's run passes the intro and title at once: only its play is its own.
            grep '^stage ' "$TMP/sortie.txt" | { if [ "$1" = level ]; then grep '^stage level .* play '; else cat; fi; } |
                sed "s|^|$run $* |" >>"$OUT"
            return 0
        fi
        if grep -q "Couldn't open X11 display" "$TMP/erreurs.txt" && [ "$essai" -lt 3 ]; then
            echo "bench/bureau.sh: $* did not open the display (status $statut); again" >&2
            continue
        fi
        echo "bench/bureau.sh: $* could not be measured: status $statut: $(head -c 300 "$TMP/erreurs.txt")" >&2
        return 1
    done
}

mesurer screens won "$S" || exit 1
mesurer screens lost "$S" || exit 1
for l in "${NIVEAUX[@]}"; do mesurer level "$l" "$JEU" || exit 1; done
