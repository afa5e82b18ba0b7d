#!/bin/bash
# A pack generation stopped half-way leaves nothing that a pack is made of: stopped by Ctrl+C
# or SIGTERM it removes its scratch folders and ends by that signal (status 130 or 143);
# killed outright, what it left is named by the checker, never installed, and removed by
# the next generation (what the build runs), after which the checker passes. Each run is
# stopped once a scratch folder of its own holds a file.
# usage: tests/tools/assets/assets_interrompus.sh ASSETS BUILD_DIR
set -u
set -m   # background runs get Ctrl+C's default action, as from a terminal
ASSETS=$1
BUILD=$(realpath "$2")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-assets-interrompus-XXXXXX") || exit 1
PID=""
trap '[ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$TMP"' EXIT
echec=0
faux() { echo "FAIL: $*" >&2; echec=1; }
ateliers() { find "$TMP/pack" -maxdepth 2 -name '.kestravel-assets-*' 2>/dev/null; }

# Starts a generation into $TMP/pack and waits (however long it takes) until one of its
# scratch folders holds a file; false when it ended first.
demarrer() {
    "$ASSETS" "$TMP/pack" >"$TMP/sortie.txt" 2>&1 &
    PID=$!
    until [ -n "$(find "$TMP/pack" -mindepth 3 -maxdepth 3 -path '*/.kestravel-assets-*/*' 2>/dev/null)" ]; do
        kill -0 "$PID" 2>/dev/null || return 1
        sleep 0.02
    done
}

for signal in INT TERM; do
    demarrer || { faux "the generation ended before it could be stopped"; continue; }
    kill -"$signal" "$PID"
    wait "$PID"; statut=$?; PID=""
    attendu=$((128 + $(kill -l "$signal")))
    [ "$statut" -eq "$attendu" ] || faux "SIG$signal: status $statut, not $attendu: $(cat "$TMP/sortie.txt")"
    [ -z "$(ateliers)" ] || faux "SIG$signal left $(ateliers)"
done

demarrer || faux "the generation ended before it could be killed"
kill -KILL "$PID"; wait "$PID" 2>/dev/null; PID=""
laisses=$(ateliers)
[ -n "$laisses" ] || faux "a generation killed outright left no scratch folder: this test shows nothing"

# The checker names what was left.
"$ASSETS" --check "$TMP/pack" >"$TMP/check.txt" 2>&1 && faux "--check passed a pack with a generation's scratch folder"
for l in $laisses; do
    grep -q "^${l#"$TMP/pack/"}: a scratch folder of a generation that did not finish" "$TMP/check.txt" ||
        faux "--check does not name ${l#"$TMP/pack/"}: $(cat "$TMP/check.txt")"
done

# The install (and so the package, which is made of it) leaves it out: the build's own
# install rule for the pack, run on this folder instead of the build's.
regle=$(awk -v images="\"$BUILD/Images\"" '
    /file\(INSTALL / { bloc = ""; dedans = 1 }
    dedans { bloc = bloc $0 "\n"; if ($0 ~ /\)[ \t]*$/) { dedans = 0; if (index(bloc, images)) printf "%s", bloc } }
' "$BUILD/cmake_install.cmake")
[ -n "$regle" ] || faux "no install rule for $BUILD/Images in $BUILD/cmake_install.cmake"
printf '%s\n' "${regle//$BUILD\//$TMP/pack/}" >"$TMP/regle.cmake"
cmake -DCMAKE_INSTALL_PREFIX="$TMP/installe" -P "$TMP/regle.cmake" >"$TMP/install.txt" 2>&1 ||
    faux "the install rule failed: $(cat "$TMP/install.txt")"
[ -d "$TMP/installe/share/games/kestravel/Images" ] || faux "the install rule installed no Images/"
installes=$(find "$TMP/installe" -name '.kestravel-assets-*')
[ -z "$installes" ] || faux "the install copied $installes"

# The next generation, as the build runs it, removes it; the pack then passes the checker.
"$ASSETS" "$TMP/pack" >"$TMP/sortie.txt" 2>&1 || faux "the next generation failed: $(cat "$TMP/sortie.txt")"
[ -z "$(ateliers)" ] || faux "the next generation kept $(ateliers)"
"$ASSETS" --check "$TMP/pack" >"$TMP/check.txt" 2>&1 || faux "--check fails the pack made again: $(cat "$TMP/check.txt")"
exit $echec
