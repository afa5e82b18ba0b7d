#!/bin/bash
# The Debian package as a player gets it: made from this build (dist/paquet_deb.sh), lintian
# finds no error and no warning in it, apt would install it beside either SDL 1.2 runtime
# (the classic libsdl1.2debian or sdl12-compat's shim), apt installs it into the running
# system, the installed launcher starts the game (dummy drivers: still running after a few
# seconds, with no error line) and the game is ended, the package is purged, and nothing it
# installed is left: none of its files or folders that the system did not have before, no
# record of it in dpkg's database, no other file named after the game where it installs.
# usage: test_paquet_deb.sh BUILD_DIR
# Needs root (skipped otherwise, status 77). A kestravel package already on the system (a
# player's own) is left alone and the test skipped. Suites running side by side on one
# machine take turns for the install and the purge (a lock in /var/lock).
set -u
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
. "$SOURCE/tests/jeu_installe.sh"
BUILD=$(realpath "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing the package into the system needs root"
    exit 77
fi
for outil in apt-get dpkg-deb dpkg-query flock lintian; do
    command -v "$outil" >/dev/null || { echo "FAILED: $outil is missing (scripts/paquets.sh installs it)"; exit 1; }
done
# In the suite's temporary folder (TMPDIR), else beside the build (the package is some 20 MB).
TMP=$(mktemp -d "${TMPDIR:-$BUILD}/kestravel-paquet-XXXXXX")
VERROU=/var/lock/kestravel-paquet.lock
[ -d /var/lock ] || VERROU=/tmp/kestravel-paquet.lock
JPID=""
INSTALLE=0
VERROU_PRIS=0
APT=(apt-get -q -y -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
finir() {
    [ -n "$JPID" ] && kill -KILL "$JPID" 2>/dev/null
    wait 2>/dev/null
    # A failure half-way must not leave the game installed on the machine, not even when
    # the test's folder is gone (the purge is not skipped for want of its log).
    if [ "$INSTALLE" -eq 1 ]; then
        "${APT[@]}" purge kestravel >"$TMP/purge-finale.txt" 2>&1 || "${APT[@]}" purge kestravel >/dev/null 2>&1
    fi
    rm -rf "$TMP"
    if [ "$VERROU_PRIS" -eq 1 ]; then rm -f "$VERROU"; exec 9>&-; fi
}
trap finir EXIT
trap "exit 1" INT TERM HUP  # through finir: never leave the game installed
echec() {
    echo "FAILED: $*"
    for f in "$TMP"/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }; done
    exit 1
}
# The lock is removed when its holder is done: one that waited on a removed file checks,
# once it has it, that the file it holds is still the one at the path, and tries again if not.
prendre_verrou() {
    while :; do
        exec 9>>"$VERROU"
        flock -w 600 9 || return 1
        if [ "$(stat -c %d:%i "$VERROU" 2>/dev/null)" = "$(stat -L -c %d:%i /proc/self/fd/9)" ]; then
            VERROU_PRIS=1
            return 0
        fi
        exec 9>&-
    done
}

# ---- 1. the package, and what lintian says of it -----------------------------------------
bash "$SOURCE/dist/paquet_deb.sh" "$BUILD" "$TMP" >"$TMP/paquet.txt" 2>&1 || echec "dist/paquet_deb.sh failed"
DEB=$(tail -n 1 "$TMP/paquet.txt")
[ -f "$DEB" ] || echec "no package made"
# In a temporary folder of the test's own, removed with it: lintian leaves an mldbm-elf-*
# file in TMPDIR every run.
mkdir "$TMP/temporaire-lintian"
TMPDIR="$TMP/temporaire-lintian" lintian --fail-on error,warning "$DEB" >"$TMP/lintian.txt" 2>&1 ||
    echec "lintian finds errors or warnings"
# Every path of the package, as dpkg -L prints them.
dpkg-deb --fsys-tarfile "$DEB" | tar -t | sed 's|^\./|/|; s|/$||; /^$/d' | LC_ALL=C sort >"$TMP/contenu.lst"
for f in /usr/games/kestravel /usr/libexec/kestravel/kestravel /usr/share/games/kestravel/Images \
         /usr/share/games/kestravel/Sound /usr/share/applications/kestravel.desktop \
         /usr/share/icons/hicolor/64x64/apps/kestravel.png /usr/share/man/man6/kestravel.6.gz \
         /usr/share/doc/kestravel/copyright /usr/share/doc/kestravel/changelog.gz; do
    grep -qxF "$f" "$TMP/contenu.lst" || echec "the package has no $f"
done

# ---- 2. this suite's turn at the system's packages ------------------------------------------
prendre_verrou || echec "no turn at $VERROU after 10 minutes"
if dpkg-query -W -f='${db:Status-Status}' kestravel 2>/dev/null | grep -qv '^not-installed$'; then
    echo "SKIPPED: a kestravel package is already on this system and is left alone"
    exit 77
fi

# ---- 3. either SDL 1.2 runtime satisfies its dependencies (apt, simulated) ---------------
for sdl in libsdl1.2debian libsdl1.2-compat-shim; do
    if dpkg-query -W -f='${Status}' "$sdl" 2>/dev/null | grep -q "ok installed"; then
        continue  # the real install below uses this one
    fi
    if ! apt-cache show "$sdl" >/dev/null 2>&1; then
        echo "note: apt does not know $sdl here; the package is not tried with it"
        continue
    fi
    apt-get -s -q install "$DEB" "$sdl" >"$TMP/simulation-$sdl.txt" 2>&1 ||
        echec "apt would not install the package beside $sdl"
    grep -q '^Inst kestravel ' "$TMP/simulation-$sdl.txt" ||
        echec "apt would not install the package beside $sdl"
done

# ---- 4. the install, with apt, into this system -------------------------------------------
LIEUX="/usr/games /usr/libexec /usr/share/games /usr/share/applications /usr/share/icons/hicolor
/usr/share/man /usr/share/doc /usr/share/lintian/overrides"
avant_noms() { find $LIEUX -name '*kestravel*' 2>/dev/null | LC_ALL=C sort; }
avant_noms >"$TMP/noms-avant.lst"
while IFS= read -r p; do [ -e "$p" ] || [ -L "$p" ] && echo "$p"; done <"$TMP/contenu.lst" >"$TMP/deja-la.lst"
INSTALLE=1
"${APT[@]}" install "$DEB" >"$TMP/install.txt" 2>&1 || echec "apt-get install failed"
[ "$(dpkg-query -W -f='${Status}' kestravel)" = "install ok installed" ] || echec "the package is not installed"
dpkg -L kestravel | sed 's|/$||; /^\/\.$/d' | LC_ALL=C sort >"$TMP/liste.lst"
diff "$TMP/contenu.lst" "$TMP/liste.lst" >"$TMP/diff-liste.txt" ||
    echec "dpkg -L does not list what the package holds"
[ "$(ls /usr/share/games/kestravel/Images | wc -l)" -eq "$(ls "$BUILD/Images" | wc -l)" ] ||
    echec "not every picture installed"
[ "$(ls /usr/share/games/kestravel/Sound | wc -l)" -eq "$(ls "$BUILD/Sound" | wc -l)" ] ||
    echec "not every sound installed"

# ---- 5. the installed game, started by its launcher, and ended -----------------------------
lancer_jeu_installe /usr/games/kestravel "$TMP/jeu.txt"

# ---- 6. the purge, and nothing left ---------------------------------------------------------
"${APT[@]}" purge kestravel >"$TMP/purge.txt" 2>&1 || echec "apt-get purge failed"
INSTALLE=0
etat=$(dpkg-query -W -f='${db:Status-Status}' kestravel 2>/dev/null)
[ -z "$etat" ] || [ "$etat" = "not-installed" ] || echec "after the purge the package is $etat"
ls /var/lib/dpkg/info/kestravel.* >/dev/null 2>&1 && echec "dpkg still keeps files of the package"
while IFS= read -r p; do
    grep -qxF "$p" "$TMP/deja-la.lst" && continue
    [ -e "$p" ] || [ -L "$p" ] && echo "$p"
done <"$TMP/contenu.lst" >"$TMP/reste.lst"
[ -s "$TMP/reste.lst" ] && echec "left after the purge: $(head -n 20 "$TMP/reste.lst" | tr '\n' ' ')"
avant_noms | diff "$TMP/noms-avant.lst" - >"$TMP/diff-noms.txt" ||
    echec "files named after the game differ after the purge: $(cat "$TMP/diff-noms.txt")"
echo "passed"
