#!/bin/bash
# Measures the game and writes docs/BENCHMARKS.md (`make bench` builds Release and runs it).
# Every figure is the median of RUNS runs (default 5) on this machine as it is; the spread
# of the runs is kept in the report where it matters. The real game on the desktop
# (bench/deux_sdl.sh) is run DESKTOP_RUNS times (default 3) on each SDL. Nothing here judges
# pass or fail beyond writing "met" or "missed" beside each goal; a figure that could not be
# measured ends the run with status 1 and says which and why, and no report is written.
# usage: bench/rapport.sh BUILD_DIR [RUNS]
set -eu
BUILD=$(realpath "$1")
RUNS=${2:-5}
RACINE=$(dirname "$(dirname "$(realpath "$0")")")
SORTIE="$RACINE/docs/BENCHMARKS.md"
TMP=$(mktemp -d "$BUILD/bench-XXXXXX")   # beside the build: the pack is some 20 MB
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SIM="$BUILD/kestravel-sim"
PERIODE=13
debut_rapport=$(date +%s%3N)
# The browser's section of the last report, kept when the page cannot be measured this time.
NAVIGATEUR_AVANT=$(sed -n '/^## In a browser/,$p' "$SORTIE" 2>/dev/null || true)

mediane() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
maximum() { sort -g | tail -n 1; }
minimum() { sort -g | head -n 1; }
# The figure after a label in a line: champ "median" "... median 1.40%, ..." -> 1.40
champ() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }
# Each figure of a row must have been measured: otherwise the run fails, naming the row.
exiger() {  # ROW VALUE...
    local rangee=$1 v
    shift
    for v in "$@"; do
        case "$v" in
            "" | nan | -nan | inf) echo "bench/rapport.sh: $rangee could not be measured (a figure is missing: \"$v\")" >&2; exit 1 ;;
        esac
    done
}
ms() { date +%s%3N; }

echo "pack and catalogue ($RUNS runs)..." >&2
: >"$TMP/pack.txt"
for _ in $(seq "$RUNS"); do
    rm -rf "$TMP/pack"
    "$BUILD/kestravel-assets" --bench "$TMP/pack" >>"$TMP/pack.txt"
done
rm -rf "$TMP/pack"
generation=$(champ "generation:" <"$TMP/pack.txt" | mediane)
fils=$(sed -n 's/.* on \([0-9]*\) threads.*/\1/p' "$TMP/pack.txt" | head -n1)
taille=$(champ "pack size:" <"$TMP/pack.txt" | head -n1)
fichiers=$(sed -n 's/.*, \([0-9]*\) files.*/\1/p' "$TMP/pack.txt" | head -n1)
chargement=$(champ "mean" <"$TMP/pack.txt" | mediane)
chargement_min=$(champ "best" <"$TMP/pack.txt" | minimum)
octets=$(sed -n 's/.*MB (\([0-9]*\) bytes.*/\1/p' "$TMP/pack.txt" | head -n1)
exiger "the pack and catalogue" "$generation" "$fils" "$octets" "$fichiers" "$chargement" "$chargement_min"
taille=$(awk -v o="$octets" 'BEGIN { printf "%.1f", o / 1048576 }')

echo "level builds..." >&2
"$BUILD/kestravel-bench-scenarios" >"$TMP/construction.txt"

# The simulator's list of levels: the name --level takes, and the title ("final level").
declare -A NOMS=()
NIVEAUX=""
while read -r nom titre; do
    NOMS[$nom]="${titre^}"
    NIVEAUX+="${NIVEAUX:+ }$nom"
done < <("$SIM" --list-levels)
[ -n "$NIVEAUX" ] || { echo "bench/rapport.sh: $SIM lists no level" >&2; exit 1; }
jeu_ms_dessin=0; reel_ms_dessin=0; jeu_ms_nu=0; reel_ms_nu=0
LIGNES_COUT=""; LIGNES_VITESSE=""; LIGNES_MEMOIRE=""
pire_tous=0; ratio_tous=0; memoire_tous=0
for l in $NIVEAUX; do
    echo "level $l ($RUNS runs drawn, $RUNS without drawing, $RUNS floors)..." >&2
    : >"$TMP/d$l.txt"; : >"$TMP/n$l.txt"; : >"$TMP/f$l.txt"
    for _ in $(seq "$RUNS"); do
        "$SIM" --level "$l" --mode 2 --autopilot --bench 2>>"$TMP/d$l.txt" >/dev/null
        "$SIM" --level "$l" --mode 2 --autopilot --bench --no-draw 2>>"$TMP/n$l.txt" >/dev/null
        "$SIM" --level "$l" --floor 3000 2>>"$TMP/f$l.txt"
    done
    med=$(champ "median" <"$TMP/d$l.txt" | mediane)
    p99=$(champ "99th percentile" <"$TMP/d$l.txt" | mediane)
    pire=$(champ "worst" <"$TMP/d$l.txt" | mediane)
    pire_min=$(champ "worst" <"$TMP/d$l.txt" | minimum)
    pire_max=$(champ "worst" <"$TMP/d$l.txt" | maximum)
    plancher=$(champ "median" <"$TMP/f$l.txt" | mediane)
    plancher_pire=$(champ "worst" <"$TMP/f$l.txt" | mediane)
    images=$(sed -n 's/^bench: \([0-9]*\) frames.*/\1/p' "$TMP/d$l.txt" | head -n1)
    ratio=$(awk -v a="$pire" -v b="$plancher" 'BEGIN { printf "%.2f", a / b }')
    ratio_med=$(awk -v a="$med" -v b="$plancher" 'BEGIN { printf "%.2f", a / b }')
    vd=$(champ "ms:" <"$TMP/d$l.txt" | mediane)
    vn=$(champ "ms:" <"$TMP/n$l.txt" | mediane)
    jeu=$(sed -n 's/.*; \([0-9]*\) ms of game.*/\1/p' "$TMP/d$l.txt" | head -n1)
    rd=$(sed -n 's/.* in \([0-9]*\) ms: .*/\1/p' "$TMP/d$l.txt" | mediane)
    rn=$(sed -n 's/.* in \([0-9]*\) ms: .*/\1/p' "$TMP/n$l.txt" | mediane)
    mem=$(champ "peak memory" <"$TMP/d$l.txt" | maximum)
    memn=$(champ "peak memory" <"$TMP/n$l.txt" | maximum)
    exiger "${NOMS[$l]}" "$med" "$p99" "$pire" "$pire_min" "$pire_max" "$plancher" "$plancher_pire" "$images" \
        "$vd" "$vn" "$jeu" "$rd" "$rn" "$mem" "$memn"
    [ "$(grep -c '^bench: ' "$TMP/d$l.txt")" -eq "$RUNS" ] || { echo "bench/rapport.sh: ${NOMS[$l]}: not every run gave its figures" >&2; exit 1; }
    jeu_ms_dessin=$((jeu_ms_dessin + jeu)); reel_ms_dessin=$(awk -v a="$reel_ms_dessin" -v b="$rd" 'BEGIN { print a + b }')
    jeu_ms_nu=$((jeu_ms_nu + jeu)); reel_ms_nu=$(awk -v a="$reel_ms_nu" -v b="$rn" 'BEGIN { print a + b }')
    LIGNES_COUT+="| ${NOMS[$l]} | $images | $med % | $p99 % | $pire % ($pire_min to $pire_max) | $plancher % (worst $plancher_pire %) | $ratio_med | $ratio |"$'\n'
    LIGNES_VITESSE+="| ${NOMS[$l]} | $((jeu / 1000)) s | $vd | $vn |"$'\n'
    LIGNES_MEMOIRE+="| ${NOMS[$l]} | $(awk -v k="$mem" 'BEGIN { printf "%.1f", k / 1024 }') MiB | $(awk -v k="$memn" 'BEGIN { printf "%.1f", k / 1024 }') MiB |"$'\n'
    pire_tous=$(awk -v a="$pire_tous" -v b="$pire" 'BEGIN { print (b > a) ? b : a }')
    ratio_tous=$(awk -v a="$ratio_tous" -v b="$ratio" 'BEGIN { print (b > a) ? b : a }')
    memoire_tous=$(awk -v a="$memoire_tous" -v b="$mem" -v c="$memn" 'BEGIN { m = (b > c) ? b : c; print (m > a) ? m : a }')
done

echo "whole game without drawing ($RUNS runs)..." >&2
: >"$TMP/jeu.txt"
for _ in $(seq "$RUNS"); do
    debut=$(ms)
    "$SIM" --game --autopilot --mode 2 >"$TMP/jeu.json"
    fin=$(ms)
    jeu=$(sed -n 's/.*"time_ms":\([0-9]*\).*/\1/p' "$TMP/jeu.json")
    echo "$((fin - debut)) $jeu" >>"$TMP/jeu.txt"
done
jeu_reel=$(awk '{ print $1 }' "$TMP/jeu.txt" | mediane)
jeu_virtuel=$(awk '{ print $2 }' "$TMP/jeu.txt" | head -n1)
exiger "the whole game without drawing" "$jeu_reel" "$jeu_virtuel"
vitesse_jeu=$(awk -v a="$jeu_virtuel" -v b="$jeu_reel" 'BEGIN { printf "%.0f", a / b }')
vitesse_dessin=$(awk -v a="$jeu_ms_dessin" -v b="$reel_ms_dessin" 'BEGIN { printf "%.0f", a / b }')
vitesse_nu=$(awk -v a="$jeu_ms_nu" -v b="$reel_ms_nu" 'BEGIN { printf "%.0f", a / b }')

# The desktop: the real game on both SDLs; its goals join the table.
echo "desktop and the two SDLs..." >&2
RUNS_BUREAU=${DESKTOP_RUNS:-3}
bash "$RACINE/bench/deux_sdl.sh" "$BUILD" "$RUNS_BUREAU" "$TMP/buts.md" >"$TMP/bureau.md" || exit 1
fin_mesures=$(ms)

verdict() { awk -v v="$1" -v s="$2" -v sens="$3" 'BEGIN { ok = (sens == "<") ? (v < s) : (sens == "<=") ? (v <= s) : (v >= s); print ok ? "met" : "**missed**" }'; }
machine="$(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"

cat >"$SORTIE" <<FIN
# Kestravel benchmarks

Written by \`make bench\` (bench/rapport.sh) on $(date -u +%Y-%m-%d); Release build. Above the desktop section: simulated
platform, dummy SDL drivers. Machine: $machine. This is a shared machine: every figure is the
**median of $RUNS runs** (the worst frame also shows the range over the runs), and a frame's
cost is the processor time the simulator spent on the frame (it waits in virtual time, and time
the system gave other jobs is not counted), so the figures are the game's own work.

## Goals

The desktop's goals are judged on the real game's figures (section "On a player's desktop");
the others on the simulator's.

| Goal | Figure | Verdict |
|---|---|---|
$(cat "$TMP/buts.md")
| Simulated: every level's worst frame under 10 % of the $PERIODE ms period | highest median worst frame: $pire_tous % | $(verdict "$pire_tous" 10 "<") |
| Simulated: every level's worst frame within 3 times the floor | highest ratio: $ratio_tous | $(verdict "$ratio_tous" 3 "<=") |
| Whole game simulated at least 20 times faster than real time, drawing | $vitesse_dessin times | $(verdict "$vitesse_dessin" 20 ">=") |
| Whole game simulated at least 200 times faster than real time, no drawing | $vitesse_jeu times (levels alone: $vitesse_nu times) | $(verdict "$vitesse_jeu" 200 ">=") |
| Simulated peak memory under 64 MiB | highest: $(awk -v k="$memoire_tous" 'BEGIN { printf "%.1f", k / 1024 }') MiB | $(verdict "$memoire_tous" 65536 "<") |

## Asset pack and catalogue

- Pack generation (\`kestravel-assets --bench\`, $fils threads): **$generation s**; size **$taille MiB**
  in $fichiers files (plus the icon).
- Catalogue load (every asset of the catalogue, converted to the display format): **$chargement ms** (median of
  the runs' means of 5 loads; fastest single load $chargement_min ms).

## Level builds

Each level's roster built in full, from \`kestravel-bench-scenarios\` (its own median of 15 builds):

\`\`\`
$(cat "$TMP/construction.txt")
\`\`\`

## Frame cost under the autopilot

\`kestravel-sim --level L --mode 2 --autopilot --bench\`, drawing on: every frame of play and of the end
sequence, as a share of the $PERIODE ms period. The floor (\`kestravel-sim --level L --floor\`) is
the cheapest frame a level can have: its background scrolled and drawn, the ship, the frame
overlay and the display drawn by \`gerer_niveau\` with no enemy, and the flip; "ratio" sets
the level's median (or worst) frame against the floor's median.

| Level | frames | median | 99th percentile | worst (range over runs) | floor median | median / floor | worst / floor |
|---|---|---|---|---|---|---|---|
$LIGNES_COUT
The worst frame of a run is one frame among thousands; on a shared machine it is mostly
where the system took the processor away (the floor, which does the same work every frame,
has worst frames of the same size), which is why the range over the runs is shown.

## Simulated speed against real time

Game time played divided by the real time the simulator took for the level call (median of
the runs). The whole game without drawing is \`kestravel-sim --game --autopilot --mode 2\`
from start-up to the title after the ending ($((jeu_virtuel / 1000)) s of game), timed from
outside, start-up and catalogue load included: **$vitesse_jeu times** real time. The
whole-game simulation draws only the frames it photographs, so the whole game drawn is the
six levels played one after the other: **$vitesse_dessin times** real time.

| Level | game time | drawing | no drawing |
|---|---|---|---|
$LIGNES_VITESSE
## Peak memory

\`getrusage\` (ru_maxrss) of the simulator at the end of each level run: the catalogue, the
screen and everything the level built. Largest over the runs.

| Level | drawing | no drawing |
|---|---|---|
$LIGNES_MEMOIRE
$(cat "$TMP/bureau.md")

This report took $(( (fin_mesures - debut_rapport) / 60000 )) minutes to measure.
FIN
echo "wrote $SORTIE" >&2
# The page in a browser, when the web build is there.
echo "the page in a browser..." >&2
bash "$RACINE/bench/navigateur.sh" "$BUILD" "$RUNS" >"$TMP/navigateur.md"
if [ -s "$TMP/navigateur.md" ]; then
    cat "$TMP/navigateur.md" >>"$SORTIE"
elif [ -n "$NAVIGATEUR_AVANT" ]; then
    # Not measured this time: the last measured section stays, marked as such.
    printf '\n%s\n' "$NAVIGATEUR_AVANT" | sed '/^## In a browser/a\
\
(Not measured by this run of `make bench`, which had no web build: the section below is the last one measured.)' >>"$SORTIE"
    echo "kept the browser section of the last report" >&2
fi
