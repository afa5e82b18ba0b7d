#!/bin/bash
# The game binary against broken asset folders: each of the files the game reads (every
# catalogue file, the levels' font and score picture) removed, cut to half its size,
# filled with noise, replaced by a good file of another format, or by something that is no
# file: a FIFO, a folder, a device (a link to /dev/zero). Every such start must
# end with status 1 and one line naming the file: no crash, no sanitizer report, no hang.
# An intact copy must reach the intro (and is ended there).
#
# usage: assets_abimes.sh GAME_BINARY BUILD_DIR [sample|all] [JOBS]
#   sample (the default): a spread of about fifty cases, every kind of damage and format
#   all: every file with every kind of damage (seven starts a file)
set -u

if [ "${1:-}" = "--un" ]; then
    # One case, run by the parallel loop below: --un GAME BUILD TMP FILE DAMAGE
    JEU=$2 BUILD=$3 TMP=$4 FICHIER=$5 DEGAT=$6
    nom=$(echo "$FICHIER-$DEGAT" | tr '/' '_')
    dossier="$TMP/$nom"
    mkdir -p "$dossier"
    cp "$JEU" "$dossier/kestravel"
    cp -rs "$BUILD/Images" "$BUILD/Sound" "$dossier/"
    cible="$dossier/$FICHIER"
    taille=$(stat -L -c %s "$BUILD/$FICHIER")
    case "$DEGAT" in
    intact) ;;
    removed) rm "$cible" ;;
    truncated) rm "$cible"; head -c $((taille / 2)) "$BUILD/$FICHIER" >"$cible" ;;
    garbage)
        # Noise of the same size, the same on every run (a seed from the name).
        rm "$cible"
        graine=$(printf '%s' "$FICHIER" | cksum | cut -d' ' -f1)
        LC_ALL=C awk -v n="$taille" -v g="$graine" \
            'BEGIN { srand(g); for (i = 0; i < n; i++) printf "%c", 1 + int(rand() * 255) }' >"$cible" ;;
    other)
        # A good file, but of another format than the name says.
        case "$FICHIER" in
        *.png) autre=Images/Coin.bmp ;;
        *.bmp) autre=Images/Titre2.png ;;
        *.ogg) autre=Sound/Shot1.wav ;;
        *.wav) autre=Sound/Continue.ogg ;;
        esac
        rm "$cible"; cp "$BUILD/$autre" "$cible" ;;
    # Not a file at all: opened to be read, a FIFO would make the start wait for ever, and
    # /dev/zero would be read until memory ran out.
    fifo) rm "$cible"; mkfifo "$cible" ;;
    folder) rm "$cible"; mkdir "$cible" ;;
    device) rm "$cible"; ln -s /dev/zero "$cible" ;;
    esac
    sortie="$dossier/sortie.txt"
    # Until the start has ended, or has got through to the intro (its main thread found in
    # the intro's paced sleep, which nothing before it does), however long a busy machine
    # takes to load the pack; a start that does neither within PLAFOND seconds hangs.
    . "$(dirname "$0")/processus.sh"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$dossier/kestravel" >"$sortie" 2>&1 &
    jeu=$!
    attendre_pause_ou_fin "$jeu"
    issue=$?
    ((issue == 1)) || kill -KILL "$jeu" 2>/dev/null
    wait "$jeu" 2>/dev/null
    statut=$?
    echec() { echo "FAILED $FICHIER $DEGAT: $*"; sed 's/^/    | /' "$sortie" | head -20; exit 1; }
    ((issue == 2)) && echec "neither ended nor reached the intro in $PLAFOND s"
    if [ "$DEGAT" = intact ]; then
        ((issue == 0)) || echec "an intact pack ended with status $statut"
    else
        ((issue == 1)) || echec "reached the intro"
        [ "$statut" -eq 1 ] || echec "status $statut, not 1"
        grep -qE 'Sanitizer|runtime error|LeakSanitizer' "$sortie" && echec "sanitizer report"
        [ "$(wc -l <"$sortie")" -eq 1 ] || echec "not one line of message"
        grep -qF "\"$FICHIER\"" "$sortie" || echec "the message does not name the file"
    fi
    echo "ok $FICHIER $DEGAT: $(head -c 200 "$sortie")"
    rm -rf "$dossier"
    exit 0
fi

JEU=$(realpath "$1")
BUILD=$(realpath "$2")
ETENDUE=${3:-sample}
JOBS=${4:-$(nproc)}
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
# A sanitizer build checks for leaks at exit, past what SDL keeps for itself, and says
# nothing more when there is none: the one line stays alone.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SOURCE/tests/suite/lsan.supp:print_suppressions=0"

# The catalogue's paths in slot order, then the levels' own files, as the asset manifest
# lists them; every row of it must be read.
MANIFESTE="$SOURCE/objects/manifeste.def"
LIGNE='^\(IMAGE\|MUSIQUE\|SON\)(\([A-Z0-9_]*\), *"\([^"]*\)".*'
mapfile -t FICHIERS < <(sed -n "s/$LIGNE/\3/p" "$MANIFESTE")
NB_SLOTS=${#FICHIERS[@]}
DERNIER_SLOT=$((NB_SLOTS - 1))
BOSS=$(sed -n "s/$LIGNE/\2/p" "$MANIFESTE" | grep -nx MUS_BOSS | cut -d: -f1)
BOSS=$((BOSS - 1))
mapfile -t -O "$NB_SLOTS" FICHIERS < <(sed -n 's/^FICHIER_DE_NIVEAU([A-Z_]*, *"\([^"]*\)".*/\1/p' "$MANIFESTE")
rangees=$(grep -c '^\(IMAGE\|MUSIQUE\|SON\|FICHIER_DE_NIVEAU\)(' "$MANIFESTE")
[ "$NB_SLOTS" -gt 0 ] && [ "${#FICHIERS[@]}" -eq "$rangees" ] && [ "$BOSS" -ge 0 ] ||
    { echo "FAILED: read ${#FICHIERS[@]} paths of the $rangees rows of $MANIFESTE"; exit 1; }
for f in "${FICHIERS[@]}"; do
    [ -f "$BUILD/$f" ] || { echo "FAILED: $BUILD/$f is missing: make the pack first"; exit 1; }
done
DEGATS=(removed truncated garbage other fifo folder device)

TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-abimes-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
cas="$TMP/cas.txt"
echo "Images/Titre2.png intact" >"$cas"
n=${#FICHIERS[@]}
for ((i = 0; i < n; i++)); do
    f=${FICHIERS[$i]}
    if [ "$ETENDUE" = all ]; then
        for d in "${DEGATS[@]}"; do echo "$f $d" >>"$cas"; done
    elif ((i >= NB_SLOTS)); then
        for d in "${DEGATS[@]}"; do echo "$f $d" >>"$cas"; done  # the levels' own files, every way
    elif ((i % 7 == 0 || i == DERNIER_SLOT || i == BOSS)); then
        echo "$f ${DEGATS[$(((i / 7) % ${#DEGATS[@]}))]}" >>"$cas"
    fi
done
# A FIFO at a slot of every loader (pictures both ways, music, sound effects), the ones a
# player met first among them.
if [ "$ETENDUE" != all ]; then
    printf '%s fifo\n' Images/Titre2.png Images/Bad.png Images/Coin.bmp Sound/Sky.ogg Sound/Boss.wav Sound/Shot1.wav >>"$cas"
    sort -u -o "$cas" "$cas"
fi
total=$(wc -l <"$cas")
echo "$total starts of $JEU against broken copies of $BUILD, $JOBS at a time"
debut=$(date +%s)
xargs -P "$JOBS" -L 1 bash "$0" --un "$JEU" "$BUILD" "$TMP" <"$cas" >"$TMP/journal.txt"
ratees=$(grep -c '^FAILED' "$TMP/journal.txt")
grep -v '^ok ' "$TMP/journal.txt"
[ -n "${KESTRAVEL_JOURNAL:-}" ] && cp "$TMP/journal.txt" "$KESTRAVEL_JOURNAL"
echo "$((total - ratees)) passed, $ratees failed ($(($(date +%s) - debut)) s)"
[ "$ratees" -eq 0 ]
