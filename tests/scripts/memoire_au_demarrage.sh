#!/bin/bash
# The game binary started under less and less memory (ulimit -v, from FROM to TO kB in steps
# of STEP): every start that cannot get through must end with status 1 and one line saying
# why, never an abort, a crash of ours, or a line per file that could not be loaded. A start
# that gets through is ended once it waits at the intro.
#
# Tolerated, each named in the report: the system's loader failing to map the program's
# libraries before the program runs (its own one line, status 127), the two-line warning
# that the sound card could not be opened (the game then says its own line), and a crash
# whose innermost frame is inside SDL's own code (read from the core file with gdb) that
# printed nothing. Any other crash, or a crash that cannot be located, fails.
#
# With --x first, the starts are made under a private X server (Xvfb) instead of SDL's dummy
# video driver, as a player's are: the screen's own libraries (SDL 2's renderer, and what it
# would load) then meet the limit too. Such a sweep need not cross the assets' band.
#
# usage: memoire_au_demarrage.sh [--x] GAME_BINARY BUILD_DIR [FROM TO STEP [JOBS]]
set -u
SOUS_X=""
if [ "${1:-}" = "--x" ]; then
    SOUS_X=1
    shift
fi
export KESTRAVEL_VIDEO=${KESTRAVEL_VIDEO:-dummy}

if [ "${1:-}" = "--un" ]; then
    # One limit, run by the parallel loop below: --un GAME BUILD TMP LIMIT
    JEU=$2 BUILD=$3 TMP=$4 LIMITE=$5
    dossier="$TMP/$LIMITE"
    mkdir -p "$dossier"
    # A folder of its own: the game enters its program's folder, where a core file lands.
    cp "$JEU" "$dossier/kestravel"
    ln -s "$BUILD/Images" "$dossier/Images"
    ln -s "$BUILD/Sound" "$dossier/Sound"
    sortie="$dossier/sortie.txt"
    # Until the start has ended, or has got through to the intro (its main thread found in
    # the intro's paced sleep, which nothing before it does), however long a busy machine
    # takes; a start that does neither within PLAFOND seconds hangs.
    . "$(dirname "$0")/processus.sh"
    # Under X each start has a server of its own, so that what its screen shows is its own.
    if [ "$KESTRAVEL_VIDEO" != dummy ]; then
        TMP_TEST=$TMP
        TMP="$dossier/x"
        mkdir -p "$TMP"
        . "$(dirname "$0")/../../scripts/x_prive.sh"
        trap '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null' EXIT
        x_prive_demarrer "$TMP/xvfb.txt" || { echo "FAILED $LIMITE kB: Xvfb did not start"; exit 1; }
        TMP=$TMP_TEST
    fi
    (
        ulimit -c unlimited 2>/dev/null
        ulimit -v "$LIMITE" || exit 99
        cd "$dossier" && SDL_VIDEODRIVER=$KESTRAVEL_VIDEO SDL_AUDIODRIVER=dummy exec ./kestravel >"$sortie" 2>&1
    ) 2>/dev/null &
    jeu=$!
    attendre_pause_ou_fin "$jeu"
    issue=$?
    # Under X the display's libraries sleep before the intro too: there a start has got
    # through once its screen shows the intro's first picture.
    if ((issue == 0)) && [ "$KESTRAVEL_VIDEO" != dummy ]; then
        issue=2
        fin=$((SECONDS + PLAFOND))
        while [ "$SECONDS" -le "$fin" ]; do
            en_vie_pid "$jeu" || { issue=1; break; }
            if import -window root "$dossier/ecran.png" 2>/dev/null &&
                ecart=$(compare -metric RMSE "$dossier/ecran.png" "$BUILD/Images/Programmer.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') &&
                awk -v e="$ecart" 'BEGIN { exit !(e < 0.05) }'; then
                issue=0
                break
            fi
            sleep 0.2
        done
    fi
    ((issue == 1)) || kill -KILL "$jeu" 2>/dev/null
    wait "$jeu" 2>/dev/null
    statut=$?
    ((issue == 0)) && statut=124
    ((issue == 2)) && statut=125
    # The warning for a sound card that cannot be opened is two lines the game always says.
    lignes=$(grep -v -e '^Warning: Couldn.t set 44100 Hz 16-bit audio$' -e '^ Reason: ' "$sortie" | wc -l)
    avertissement=""
    grep -q '^Warning: Couldn.t set 44100 Hz 16-bit audio$' "$sortie" && avertissement=" (after the sound card warning)"
    premiere=$(grep -v -e '^Warning: Couldn.t set' -e '^ Reason: ' "$sortie" | head -1 | head -c 160)
    echec() { echo "FAILED $LIMITE kB: $*"; sed 's/^/    | /' "$sortie" | head -12; exit 1; }
    case "$statut" in
    99) echec "ulimit -v $LIMITE refused" ;;
    125) echec "neither ended nor reached the intro in $PLAFOND s" ;;
    124)
        [ "$lignes" -eq 0 ] || echec "started, but said $lignes lines"
        echo "started $LIMITE kB$avertissement" ;;
    1)
        [ "$lignes" -eq 1 ] || echec "status 1 with $lignes lines"
        echo "$premiere" | grep -qE '^(Kestravel: |Unable to init SDL: )' || echec "a line that is not the game's: $premiere"
        echo "refused $LIMITE kB$avertissement: $premiere" ;;
    127)
        grep -q 'error while loading shared libraries' "$sortie" && [ "$(wc -l <"$sortie")" -eq 1 ] ||
            echec "status 127, not the system's loader"
        echo "system $LIMITE kB: the libraries cannot be mapped" ;;
    *)
        ((statut > 128)) || echec "status $statut"
        command -v gdb >/dev/null || echec "died of signal $((statut - 128)); gdb is needed to say where"
        # The crashing thread's frames, innermost first: from the core file, or, where the
        # system keeps cores elsewhere, from the same start again under gdb (which follows
        # prlimit into the game).
        coeur=$(ls "$dossier"/core* 2>/dev/null | head -1)
        if [ -n "$coeur" ]; then
            pile=$(gdb -batch -ex bt "$dossier/kestravel" "$coeur" 2>/dev/null | grep '^#')
        else
            pile=$(cd "$dossier" && SDL_VIDEODRIVER=$KESTRAVEL_VIDEO SDL_AUDIODRIVER=dummy timeout -k 3 "$PLAFOND" \
                gdb -batch -ex run -ex bt --args prlimit --as=$((LIMITE * 1024)) ./kestravel 2>/dev/null </dev/null | grep '^#')
            [ -n "$pile" ] || echec "died of signal $((statut - 128)), left no core file, and did not crash again under gdb"
        fi
        # The innermost frame that belongs to a library or to the game (a null function
        # pointer's frame #0 belongs to nothing).
        lieu=$(echo "$pile" | grep -m1 -E ' (from|at) /| in [A-Za-z_]' )
        [ -n "$coeur" ] && rm -f "$coeur"
        if echo "$lieu" | grep -qE '/libSDL(2-2\.0|-1\.2)\.so'; then
            # (timeout says that the command dumped core; the game itself must say nothing.)
            [ "$(grep -vc '^timeout: the monitored command dumped core$' "$sortie")" -eq 0 ] ||
                echec "crashed inside SDL after saying something"
            appels=$(echo "$pile" | grep -oE ' in [A-Za-z_][A-Za-z0-9_]*' | head -5 | sed 's/ in //' | paste -sd '<' | sed 's/</ < /g')
            echo "SDL-crash $LIMITE kB: signal $((statut - 128)) in $(echo "$lieu" | grep -oE 'libSDL[^ ]*'), called from $appels"
        else
            echo "$pile" | head -12 | sed 's/^/    bt /'
            echec "died of signal $((statut - 128)) outside SDL"
        fi ;;
    esac
    rm -rf "$dossier"
    exit 0
fi

JEU=$(realpath "$1")
BUILD=$(realpath "$2")
DE=${3:-20000} A=${4:-100000} PAS=${5:-2500}
JOBS=${6:-4}
for f in Images/Titre2.png Sound/Boss.wav; do
    [ -f "$BUILD/$f" ] || { echo "FAILED: $BUILD/$f is missing: make the pack first"; exit 1; }
done
if ldd "$JEU" 2>/dev/null | grep -q libasan; then
    echo "a sanitizer build reserves terabytes of address space: nothing to learn under ulimit -v"
    exit 77
fi

TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-memoire-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
if [ -n "$SOUS_X" ]; then
    for outil in Xvfb import compare; do
        command -v "$outil" >/dev/null || { echo "skipped: $outil is not installed"; exit 77; }
    done
    export KESTRAVEL_VIDEO=x11
fi
seq "$DE" "$PAS" "$A" >"$TMP/limites.txt"
total=$(wc -l <"$TMP/limites.txt")
echo "$total starts of $JEU under ulimit -v from $DE to $A kB, $JOBS at a time"
debut=$(date +%s)
# Each start's report in a file of its own, put together in the order of the limits.
xargs -P "$JOBS" -I{} sh -c 'bash "$0" --un "$1" "$2" "$3" "$4" >"$3/rapport-$4.txt"' "$0" "$JEU" "$BUILD" "$TMP" {} \
    <"$TMP/limites.txt"
while read -r limite; do cat "$TMP/rapport-$limite.txt"; done <"$TMP/limites.txt" >"$TMP/journal.txt"
cat "$TMP/journal.txt"
ratees=$(grep -c '^FAILED' "$TMP/journal.txt")
# The sweep must cross the band where the assets run out of memory and reach a start that
# gets through; otherwise it showed nothing (a machine whose libraries need far more).
[ -n "$SOUS_X" ] || grep -q '^refused .*Kestravel: cannot load' "$TMP/journal.txt" ||
    { echo "FAILED: no start ran out of memory while loading the assets; widen the range"; ratees=$((ratees + 1)); }
grep -q '^started ' "$TMP/journal.txt" ||
    { echo "FAILED: no start got through; raise the top of the range"; ratees=$((ratees + 1)); }
echo "$(grep -c '^refused' "$TMP/journal.txt") refused in one line, $(grep -c '^started' "$TMP/journal.txt") started," \
     "$(grep -c '^system' "$TMP/journal.txt") not mapped by the system, $(grep -c '^SDL-crash' "$TMP/journal.txt") crashes inside SDL," \
     "$ratees failed ($(($(date +%s) - debut)) s)"
[ "$ratees" -eq 0 ]
