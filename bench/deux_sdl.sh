#!/bin/bash
# The game on a player's desktop, as a Markdown section for docs/BENCHMARKS.md (bench/rapport.sh
# appends it): which SDL 1.2 the binaries load; the other one beside it where it can be had
# (classic SDL 1.2 and sdl12-compat install side by side: the one the system lacks is taken
# from its Debian package into BUILD_DIR/sdl-autre, and LD_LIBRARY_PATH points the binaries
# at it); each level's frame cost on both; and under a private X server the processor use of
# every screen and of play on both (bench/bureau.sh).
# usage: bench/deux_sdl.sh BUILD_DIR [RUNS]
set -u
BUILD=$(realpath "$1")
RUNS=${2:-3}
ICI=$(dirname "$(realpath "$0")")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
MULTIARCH=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
TMP=$(mktemp -d /tmp/kestravel-deux-sdl-XXXXXX)
trap 'rm -rf "$TMP"' EXIT
mediane() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
champ() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }

# The SDL 1.2 the game loads with this library folder first.
nom_sdl() {  # [FOLDER]
    local v sdl2
    v=$(LD_LIBRARY_PATH="${1:-}" "$BUILD/kestravel-bench-ecrans" --sdl) || { echo "?"; return; }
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
DOSSIERS=("")
NOMS=("$SYSTEME")
if [ -n "$AUTRE" ]; then
    DOSSIERS+=("$AUTRE")
    NOMS+=("$(nom_sdl "$AUTRE")")
fi

echo "## On a player's desktop"
echo
echo "Written by \`bench/deux_sdl.sh\` ($RUNS runs) on $(date -u +%Y-%m-%d). The binaries load **$SYSTEME**."
if [ -n "$AUTRE" ]; then
    echo "Beside it: **${NOMS[1]}**, from \`$AUTRE\` through LD_LIBRARY_PATH."
else
    echo "No other SDL 1.2 could be had beside it."
fi
echo
echo "### Frame cost on each SDL"
echo
echo "\`kestravel-sim --level L --mode 2 --autopilot --bench\`, drawing on, processor time of each"
echo "frame as a share of the 13 ms period (median of the runs' figures; the worst also as a range)."
echo
ligne="| Level |"; sep="|---|"
for n in "${NOMS[@]}"; do ligne+=" $n: median | p99 | worst |"; sep+="---|---|---|"; done
echo "$ligne"; echo "$sep"
for l in $("$BUILD/kestravel-sim" --list-levels | cut -d' ' -f1); do
    ligne="| $l |"
    for i in "${!DOSSIERS[@]}"; do
        : >"$TMP/c.txt"
        for _ in $(seq "$RUNS"); do
            LD_LIBRARY_PATH="${DOSSIERS[$i]}" "$BUILD/kestravel-sim" --level "$l" --mode 2 --autopilot --bench 2>>"$TMP/c.txt" >/dev/null
        done
        ligne+=" $(champ median <"$TMP/c.txt" | mediane) % | $(champ "99th percentile" <"$TMP/c.txt" | mediane) % |"
        ligne+=" $(champ worst <"$TMP/c.txt" | mediane) % ($(champ worst <"$TMP/c.txt" | sort -g | head -n1) to $(champ worst <"$TMP/c.txt" | sort -g | tail -n1)) |"
    done
    echo "$ligne"
done
echo
echo "### Processor use of each screen under a private X server"
echo
echo "\`bench/bureau.sh\`: Xvfb at 640 x 480 x 16, a share of one core over 5 seconds, for the whole"
echo "process (with the libraries' own threads: a GL rasteriser draws sdl12-compat's flips under Xvfb)"
echo "and for the game's main thread."
for i in "${!DOSSIERS[@]}"; do
    echo
    echo "${NOMS[$i]}:"
    echo
    echo "| screen | whole process % | main thread % |"
    echo "|---|---|---|"
    LD_LIBRARY_PATH="${DOSSIERS[$i]}" bash "$ICI/bureau.sh" "$BUILD" 5
done
echo
echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
