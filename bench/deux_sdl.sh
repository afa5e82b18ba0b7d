#!/bin/bash
# The game on a player's desktop, as a Markdown section for docs/BENCHMARKS.md (bench/rapport.sh
# puts it in): the real game (kestravel-bench-reel, through bench/bureau.sh) under a private X
# server, every screen and each level from its start, on the SDL 1.2 the binaries load and on
# the other one beside it (classic SDL 1.2 and sdl12-compat install side by side: the one the
# system lacks is taken from its Debian package into BUILD_DIR/sdl-autre, and LD_LIBRARY_PATH
# points the binaries at it), RUNS runs each, the SDLs taking turns within each run. On
# sdl12-compat a third set of runs keeps SDL's own set-up (its OpenGL renderer) for level 1 and
# the screens: what the game's own settings changed. Writes the section on standard output
# and the goals' rows to GOALS. A start that cannot be measured fails the whole run, saying why.
# usage: bench/deux_sdl.sh BUILD_DIR RUNS GOALS [SCREEN_SECONDS PLAY_SECONDS]
set -u
BUILD=$(realpath "$1")
RUNS=${2:-3}
BUTS=$3
S_ECRAN=${4:-3} S_JEU=${5:-6}
ICI=$(dirname "$(realpath "$0")")
MULTIARCH=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-deux-sdl-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
CPUS=$(nproc)

# The SDL 1.2 the game loads with this library folder first.
nom_sdl() {  # [FOLDER]
    local v sdl2
    v=$(LD_LIBRARY_PATH="${1:-}" "$BUILD/kestravel-bench-reel" --sdl) || { echo "?"; return; }
    case "$v" in
        1.2.[0-4][0-9] | 1.2.[0-9]) echo "classic SDL $v" ;;
        *)
            sdl2=$(readlink -f "/usr/lib/$MULTIARCH/libSDL2-2.0.so.0" 2>/dev/null)
            sdl2=${sdl2##*.so.}
            echo "sdl12-compat $v over SDL $(echo "$sdl2" | awk -F. '{ printf "%d.%d.%d", $1 + 2, $2 / 100, $3 }')" ;;
    esac
}
# The folder of the SDL 1.2 that the system does not use, or nothing.
autre_sdl() {
    local d="$BUILD/sdl-autre" paquets
    case "$(nom_sdl)" in
        classic*)
            [ -e "/usr/lib/$MULTIARCH/sdl12-compat/libSDL-1.2.so.0" ] && { echo "/usr/lib/$MULTIARCH/sdl12-compat"; return; }
            paquets="libsdl1.2-compat"; d="$d/usr/lib/$MULTIARCH/sdl12-compat" ;;
        *)  paquets="libsdl1.2debian libcaca0"; d="$d/usr/lib/$MULTIARCH" ;;
    esac
    if [ ! -e "$d/libSDL-1.2.so.0" ]; then
        mkdir -p "$BUILD/sdl-autre/deb"
        (cd "$BUILD/sdl-autre/deb" && apt-get download $paquets >/dev/null 2>&1)
        for f in "$BUILD"/sdl-autre/deb/*.deb; do [ -f "$f" ] && dpkg-deb -x "$f" "$BUILD/sdl-autre"; done
    fi
    [ -e "$d/libSDL-1.2.so.0" ] && echo "$d"
}

SYSTEME=$(nom_sdl)
AUTRE=$(autre_sdl)
# The sets of runs: a name, the library folder, the environment, the levels (empty: all).
NOMS=("$SYSTEME") DOSSIERS=("") ENVS=("") NIVS=("")
if [ -n "$AUTRE" ]; then
    NOMS+=("$(nom_sdl "$AUTRE")"); DOSSIERS+=("$AUTRE"); ENVS+=(""); NIVS+=("")
else
    echo "bench/deux_sdl.sh: no other SDL 1.2 could be had beside $SYSTEME; only it is measured" >&2
fi
for i in "${!NOMS[@]}"; do
    case "${NOMS[$i]}" in
        sdl12-compat*)
            NOMS+=("${NOMS[$i]}, SDL's own set-up"); DOSSIERS+=("${DOSSIERS[$i]}")
            ENVS+=("SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1"); NIVS+=("1") ;;
    esac
done

for run in $(seq "$RUNS"); do
    for i in "${!NOMS[@]}"; do
        echo "desktop run $run of $RUNS: ${NOMS[$i]}..." >&2
        # shellcheck disable=SC2086
        bash "$ICI/bureau.sh" "$BUILD" "$TMP/c$i.txt" "$S_ECRAN" "$S_JEU" "${DOSSIERS[$i]}" ${ENVS[$i]} -- ${NIVS[$i]} || exit 1
    done
done

# The copy of one frame, the floor of any flip.
"$BUILD/kestravel-bench-reel" --copy >"$TMP/copie.txt" || { echo "bench/deux_sdl.sh: the frame copy could not be timed" >&2; exit 1; }

# Per stage and set: the median over the runs of a figure, and the runs' other load.
# Lines: run sdl=... busy_cores=B cpus=N ... ARGS stage NAME frames=F key=value...
figures() {  # FILE
    awk '
    {
        n = split($0, mots, " ")
        nom = ""; dans = 0; delete kv
        for (i = 1; i <= n; i++) {
            if (mots[i] == "stage") { dans = 1; continue }
            if (dans && mots[i] !~ /=/) { nom = nom (nom == "" ? "" : " ") mots[i]; continue }
            if (index(mots[i], "=")) { split(mots[i], p, "="); kv[p[1]] = p[2] }
        }
        if (nom == "level") next
        if (!(nom in vu)) { vu[nom] = 1; ordre[++nb] = nom }
        for (k in kv) { c = nom SUBSEP k; v[c, ++compte[c]] = kv[k] }
    }
    function mediane(c,   m, i, j, t, a) {
        m = compte[c]; if (m == 0) return "nan"
        for (i = 1; i <= m; i++) a[i] = v[c, i] + 0
        for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    function bon(c, seuil,   i, k) { k = 0; for (i = 1; i <= compte[c]; i++) k += (v[c, i] + 0 <= seuil); return k }
    END {
        for (r = 1; r <= nb; r++) {
            s = ordre[r]
            # runs that met both level goals at a load below half the processors
            ok = 0
            for (i = 1; i <= compte[s SUBSEP "main_worst"]; i++)
                ok += (v[s SUBSEP "main_worst", i] <= 10 && v[s SUBSEP "main_median", i] <= 5 && v[s SUBSEP "busy_cores", i] < v[s SUBSEP "cpus", i] / 2)
            bmin = 1e9; bmax = 0
            for (i = 1; i <= compte[s SUBSEP "busy_cores"]; i++) { b = v[s SUBSEP "busy_cores", i]; if (b < bmin) bmin = b; if (b > bmax) bmax = b }
            printf "%s|%d|%s|%s|%s|%s|%s|%s|%s|%s|%s|%d|%.1f|%.1f|%s|%s|%s\n", s, compte[s SUBSEP "frames"], \
                mediane(s SUBSEP "frames"), mediane(s SUBSEP "main_median"), mediane(s SUBSEP "main_p99"), \
                mediane(s SUBSEP "main_worst"), mediane(s SUBSEP "main_over10"), mediane(s SUBSEP "flip_median"), \
                mediane(s SUBSEP "core_main"), mediane(s SUBSEP "core_process"), mediane(s SUBSEP "process_median"), ok, bmin, bmax, \
                mediane(s SUBSEP "startup_ms"), mediane(s SUBSEP "rss_kib"), v[s SUBSEP "cpus", 1]
        }
    }' "$1"
}
# name|runs|frames|main median|p99|worst|over10|flip median|core main|core process|process median|good runs|busy min|busy max|startup|rss|cpus
for i in "${!NOMS[@]}"; do figures "$TMP/c$i.txt" >"$TMP/f$i.txt"; done
for i in "${!NOMS[@]}"; do
    while IFS='|' read -r s runs _ a b c d _; do
        [ "$runs" -eq "$RUNS" ] || { echo "bench/deux_sdl.sh: ${NOMS[$i]}: $s was measured in $runs runs of $RUNS" >&2; exit 1; }
        for x in "$a" "$b" "$c" "$d"; do
            [ "$x" != nan ] || { echo "bench/deux_sdl.sh: ${NOMS[$i]}: $s has no frame to measure" >&2; exit 1; }
        done
    done < <(grep ' play|' "$TMP/f$i.txt")
done
champ() { awk -F'|' -v s="$2" -v k="$3" '$1 == s { print $k }' "$1"; }

echo "## On a player's desktop"
echo
echo "Written by \`bench/deux_sdl.sh\` on $(date -u +%Y-%m-%d): the real game (\`kestravel-bench-reel\`: the game's own"
echo "start-up and sequence on the real platform) under Xvfb at 640 x 480 x 16 with SDL's silent audio,"
echo "**$RUNS runs** of each set below, the sets taking turns within each run. Each level is played from its"
echo "start by the simulator's autopilot in mode 2 for its first $S_JEU s of play; each screen is left after"
echo "$S_ECRAN s. A frame's cost is the processor time from the end of one flip to the end of the next (the"
echo "rules, the drawing and the flip; sleeping costs nothing), for the main thread, as a share of the"
echo "13 ms period; every figure is the median of the runs' own figures. The load is what the machine's"
echo "other programs used during each run, in cores of the $CPUS (smallest to largest over the runs)."
echo
for i in "${!NOMS[@]}"; do
    lmin=$(awk -F'|' 'NR == 1 || $13 < m { m = $13 } END { print m }' "$TMP/f$i.txt")
    lmax=$(awk -F'|' 'NR == 1 || $14 > m { m = $14 } END { print m }' "$TMP/f$i.txt")
    echo "- **${NOMS[$i]}**${DOSSIERS[$i]:+ (from \`${DOSSIERS[$i]}\`)}${ENVS[$i]:+ with \`${ENVS[$i]}\`}: load $lmin to $lmax cores;"
    echo "  start-up to the first picture $(champ "$TMP/f$i.txt" intro 15) ms; peak resident memory $(awk -v k="$(champ "$TMP/f$i.txt" intro 16)" 'BEGIN { printf "%.1f", k / 1024 }') MiB."
done
cat <<'AVANT'

Before (measured on 24b60ad, the game as it was with this benchmark program added, 2 runs each,
same server, the machine's other load 11 to 15 cores): on sdl12-compat, where SDL draws each flip
with OpenGL through Mesa's software rasteriser and every pass of a screen flipped its picture
again, level 1's play took **14.4 %** of the period a frame on the main thread (p99 18.4 to
18.9 %, worst 20.2 to 20.6 %, the flip alone 11.0 to 11.2 %) and **44 to 46 %** for the whole
process (its GL threads); the intro **12.0 to 13.7 %** a frame (12 to 15 % of a core on the
main thread, 43 to 51 % for the process), the continue question 13.2 % a frame (9 % and 31 % of
a core), the ending 12.4 % (12.5 % and 46 %); start-up to the first picture 850 to 1000 ms,
peak resident memory 136 MiB. Classic SDL 1.2.15 then: level 1's frame 4.0 to 4.1 %, the flip
0.43 to 0.45 %.
AVANT
echo
echo "### Frames of play, main thread (share of the 13 ms period)"
echo
ligne="| Level |"; sep="|---|"
for n in "${NOMS[@]}"; do ligne+=" $n: median | p99 | worst | frames over 10 % | flip median |"; sep+="---|---|---|---|---|"; done
echo "$ligne"; echo "$sep"
while IFS='|' read -r s _; do
    ligne="| ${s% play} |"
    for i in "${!NOMS[@]}"; do
        if grep -q "^$s|" "$TMP/f$i.txt"; then
            IFS='|' read -r _ _ _ a b c d f _ < <(grep "^$s|" "$TMP/f$i.txt")
            ligne+=" $a % | $b % | $c % | $d % | $f % |"
        else
            ligne+=" (not run) | | | | |"
        fi
    done
    echo "$ligne"
done < <(grep ' play|' "$TMP/f0.txt")
echo
echo "### Processor use of every screen and of play (share of one core over the stage)"
echo
ligne="| Stage |"; sep="|---|"
for n in "${NOMS[@]}"; do ligne+=" $n: main thread | whole process |"; sep+="---|---|"; done
echo "$ligne"; echo "$sep"
while IFS='|' read -r s _; do
    ligne="| $s |"
    for i in "${!NOMS[@]}"; do
        if grep -q "^$s|" "$TMP/f$i.txt"; then
            ligne+=" $(champ "$TMP/f$i.txt" "$s" 9) % | $(champ "$TMP/f$i.txt" "$s" 10) % |"
        else
            ligne+=" (not run) | |"
        fi
    done
    echo "$ligne"
done <"$TMP/f0.txt"
echo
echo "### The physical limit"
echo
echo "One 640 x 480 x 16 frame copied (\`memcpy\` of 600 KiB, the least any flip must do), as a share of the period:"
awk '{ for (i = 1; i <= NF; i++) { split($i, p, "="); v[p[1]] = p[2] } }
     END { printf "hot (in cache) %.0f us, %.2f %%; cold (from memory) %.0f us, %.2f %%.\n", v["hot_us"], v["hot_us"] / 130, v["cold_us"], v["cold_us"] / 130 }' "$TMP/copie.txt"

# The goals, judged on the real game's figures, for each SDL as the game sets it up.
: >"$BUTS"
for i in "${!NOMS[@]}"; do
    [ -n "${ENVS[$i]}" ] && continue
    n=${NOMS[$i]}
    manque=$(awk -F'|' -v r="$RUNS" '/ play\|/ && $12 < (r >= 3 ? 2 : r) { printf "%s%s", (x++ ? ", " : ""), $1 }' "$TMP/f$i.txt")
    echo "| $n: every level's worst frame at most 10 % and median at most 5 % of the period, in at least 2 of $RUNS runs at a load below $((CPUS / 2)) cores | $( [ -z "$manque" ] && echo "every level" || echo "not: $manque") | $( [ -z "$manque" ] && echo met || echo '**missed**') |" >>"$BUTS"
    jeu=$(champ "$TMP/f$i.txt" "level 1 play" 10)
    pire=$(awk -F'|' '!/ play\|/ && $10 > m { m = $10; s = $1 } END { print s "|" m }' "$TMP/f$i.txt")
    echo "| $n: every screen's processor use (whole process) at most a fifth of play's (level 1: $jeu %) | highest: ${pire%|*}, ${pire#*|} % | $(awk -v a="${pire#*|}" -v b="$jeu" 'BEGIN { print (a <= b / 5) ? "met" : "**missed**" }') |" >>"$BUTS"
    go=$(champ "$TMP/f$i.txt" "game over" 10)
    echo "| $n: the game-over picture at most 1 % of a core | $go % | $(awk -v a="$go" 'BEGIN { print (a <= 1) ? "met" : "**missed**" }') |" >>"$BUTS"
    case "$n" in sdl12-compat*)
        d=$(champ "$TMP/f$i.txt" intro 15)
        echo "| $n: start-up to the first picture at most 0.6 s | $d ms | $(awk -v a="$d" 'BEGIN { print (a <= 600) ? "met" : "**missed**" }') |" >>"$BUTS" ;;
    esac
done
