#!/bin/bash
# The Debian packages as an uploader and a player get them. The source package is built
# with dpkg-buildpackage -us -uc (source, kestravel, kestravel-data) in two scratch copies of
# this tree, in folders of different names and depths, at once: the two builds give the
# same .deb files byte for byte. lintian --pedantic finds no error, warning or pedantic tag in
# the .changes, and every information tag it leaves is named in the README with why. apt
# would install the two beside either SDL 1.2 runtime (the classic libsdl1.2debian or
# sdl12-compat's shim); apt installs them together into the running system; the installed
# game is played from a player's PATH under a private X server into level 1 and the
# installed checker passes the installed pack (the package's own tests, debian/tests); both
# packages are purged, and nothing they installed is left: none of their files or folders
# that the system did not have before, no record of them in dpkg's database, no other file
# named after the game where they install.
# usage: test_paquet_deb.sh BUILD_DIR
# Needs root (skipped otherwise, status 77). A kestravel package already on the system (a
# player's own) is left alone and the test skipped. Suites running side by side on one
# machine take turns for the install and the purge (a lock in /var/lock).
set -u
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing the packages into the system needs root"
    exit 77
fi
for outil in apt-get dpkg-buildpackage dh dpkg-deb dpkg-query flock lintian sha256sum Xvfb xdotool import; do
    command -v "$outil" >/dev/null || { echo "FAILED: $outil is missing (scripts/paquets.sh installs it)"; exit 1; }
done
# In the suite's temporary folder (TMPDIR), else beside the build (two builds, some 300 MB).
TMP=$(mktemp -d "${TMPDIR:-$BUILD}/kestravel-paquet-XXXXXX")
VERROU=/var/lock/kestravel-paquet.lock
[ -d /var/lock ] || VERROU=/tmp/kestravel-paquet.lock
INSTALLE=0
VERROU_PRIS=0
APT=(apt-get -q -y -o DPkg::Lock::Timeout=600)
PAQUETS="kestravel kestravel-data"
export DEBIAN_FRONTEND=noninteractive
finir() {
    wait 2>/dev/null
    # A failure half-way must not leave the game installed on the machine, not even when
    # the test's folder is gone (the purge is not skipped for want of its log).
    if [ "$INSTALLE" -eq 1 ]; then
        "${APT[@]}" purge $PAQUETS >"$TMP/purge-finale.txt" 2>&1 || "${APT[@]}" purge $PAQUETS >/dev/null 2>&1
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

# ---- 1. two builds of the source package, in scratch copies of this tree -----------------
# The copy is what a clean checkout holds: the files git knows of (with their changes not
# yet committed) and the new ones it does not ignore; outside git, the tree less its build
# folders.
copier_source() {  # DESTINATION
    mkdir -p "$1"
    if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$1"
    else
        tar -C "$SOURCE" --exclude='./build*' --exclude='./obj-*' --exclude=node_modules -cf - . | tar -xf - -C "$1"
    fi
}
# Each build on half the cores the suite may use, without the suite's own make and test
# settings; its own tests run as they would on a build daemon (debian/rules).
construire() {  # FOLDER
    (cd "$1" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u DEB_BUILD_OPTIONS -u DEB_BUILD_PROFILES \
        DEB_BUILD_OPTIONS="parallel=$COEURS" dpkg-buildpackage -us -uc) >"$1/../construction.txt" 2>&1
}
COEURS=$(( $(nproc) / 2 ))
[ "$COEURS" -gt 3 ] && COEURS=3
[ "$COEURS" -lt 1 ] && COEURS=1
UN="$TMP/un/kestravel"
DEUX="$TMP/deux/autre-dossier/kestravel"
copier_source "$UN" || echec "cannot copy the source tree"
copier_source "$DEUX" || echec "cannot copy the source tree"
construire "$UN" & PUN=$!
construire "$DEUX" & PDEUX=$!
wait "$PUN" || { cp "$UN/../construction.txt" "$TMP/construction-un.txt"; echec "dpkg-buildpackage failed in $UN"; }
wait "$PDEUX" || { cp "$DEUX/../construction.txt" "$TMP/construction-deux.txt"; echec "dpkg-buildpackage failed in $DEUX"; }
VERSION=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
ARCH=$(dpkg --print-architecture)
CHANGES="$TMP/un/kestravel_${VERSION}_${ARCH}.changes"
[ -f "$CHANGES" ] || echec "no $(basename "$CHANGES")"
DEB="$TMP/un/kestravel_${VERSION}_${ARCH}.deb"
DATA="$TMP/un/kestravel-data_${VERSION}_all.deb"
for f in "$DEB" "$DATA" "$TMP/un/kestravel_${VERSION}.dsc" "$TMP/un/kestravel_${VERSION}.tar.xz"; do
    [ -f "$f" ] || echec "the build made no $(basename "$f")"
done
# The same .deb files from both builds.
for un in "$TMP"/un/*.deb; do
    deux="$TMP/deux/autre-dossier/$(basename "$un")"
    [ -f "$deux" ] || echec "the second build made no $(basename "$un")"
    cmp -s "$un" "$deux" || echec "$(basename "$un") differs between two builds in two folders"
done
(cd "$TMP/un" && sha256sum ./*.deb)

# ---- 2. lintian on the source and the binary packages ---------------------------------
# In a temporary folder of the test's own, removed with it: lintian leaves an mldbm-elf-*
# file in TMPDIR every run.
mkdir "$TMP/temporaire-lintian"
TMPDIR="$TMP/temporaire-lintian" lintian --pedantic --display-info --fail-on error,warning,pedantic \
    "$CHANGES" >"$TMP/lintian.txt" 2>&1 || echec "lintian finds errors, warnings or pedantic tags"
# Each information tag left is named in the README, with why.
LISTE=$(sed -n '/^## The Debian packages/,/^## /p' "$SOURCE/README.md")
for tag in $(sed -n 's/^I: [^:]*: \([^ ]*\).*/\1/p' "$TMP/lintian.txt" | sort -u); do
    grep -qF -- "- \`$tag\`" <<<"$LISTE" || echec "lintian's $tag is not named in the README's Debian packages section"
done
cat "$TMP/lintian.txt"
# What each package holds, as dpkg -L prints it.
contenu() { dpkg-deb --fsys-tarfile "$1" | tar -t | sed 's|^\./|/|; s|/$||; /^$/d' | LC_ALL=C sort; }
contenu "$DEB" >"$TMP/contenu-kestravel.lst"
contenu "$DATA" >"$TMP/contenu-kestravel-data.lst"
cat "$TMP/contenu-kestravel.lst" "$TMP/contenu-kestravel-data.lst" | LC_ALL=C sort -u >"$TMP/contenu.lst"
for f in /usr/games/kestravel /usr/games/kestravel-assets /usr/libexec/kestravel/kestravel \
         /usr/libexec/kestravel/Images /usr/libexec/kestravel/Sound \
         /usr/share/applications/kestravel.desktop /usr/share/metainfo/org.example.kestravel.metainfo.xml \
         /usr/share/man/man6/kestravel.6.gz /usr/share/man/man6/kestravel-assets.6.gz \
         /usr/share/doc/kestravel/copyright /usr/share/doc/kestravel/changelog.gz \
         /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/kestravel.png; do
    grep -qxF "$f" "$TMP/contenu-kestravel.lst" || echec "kestravel has no $f"
done
for f in /usr/share/games/kestravel/Images/Titre2.png /usr/share/games/kestravel/Sound/Sky.ogg \
         /usr/share/doc/kestravel-data/copyright; do
    grep -qxF "$f" "$TMP/contenu-kestravel-data.lst" || echec "kestravel-data has no $f"
done
grep -q '^/usr/share/games' "$TMP/contenu-kestravel.lst" && echec "kestravel holds some of the pack"
dpkg-deb -f "$DEB" Depends | grep -qE "(^|, )kestravel-data \(= $VERSION\)(,|$)" ||
    echec "kestravel does not depend on kestravel-data of its own version: $(dpkg-deb -f "$DEB" Depends)"
[ "$(dpkg-deb -f "$DATA" Architecture)" = all ] || echec "kestravel-data is not Architecture: all"
grep -qxF "    Depends: $(dpkg-deb -f "$DEB" Depends)" <<<"$LISTE" ||
    echec "the README does not give kestravel's Depends as built: $(dpkg-deb -f "$DEB" Depends)"

# ---- 3. this suite's turn at the system's packages ------------------------------------------
prendre_verrou || echec "no turn at $VERROU after 10 minutes"
for p in $PAQUETS; do
    if dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qv '^not-installed$'; then
        echo "SKIPPED: a $p package is already on this system and is left alone"
        exit 77
    fi
done

# ---- 4. either SDL 1.2 runtime satisfies the dependencies (apt, simulated) ---------------
for sdl in libsdl1.2debian libsdl1.2-compat-shim; do
    if dpkg-query -W -f='${Status}' "$sdl" 2>/dev/null | grep -q "ok installed"; then
        continue  # the real install below uses this one
    fi
    if ! apt-cache show "$sdl" >/dev/null 2>&1; then
        echo "note: apt does not know $sdl here; the packages are not tried with it"
        continue
    fi
    apt-get -s -q install "$DEB" "$DATA" "$sdl" >"$TMP/simulation-$sdl.txt" 2>&1 ||
        echec "apt would not install the packages beside $sdl"
    grep -q '^Inst kestravel ' "$TMP/simulation-$sdl.txt" ||
        echec "apt would not install the packages beside $sdl"
done

# ---- 5. the install of both, with apt, into this system -------------------------------------
LIEUX="/usr/games /usr/libexec /usr/share/games /usr/share/applications /usr/share/icons/hicolor
/usr/share/metainfo /usr/share/man /usr/share/doc /usr/share/lintian/overrides"
avant_noms() { find $LIEUX -name '*kestravel*' 2>/dev/null | LC_ALL=C sort; }
avant_noms >"$TMP/noms-avant.lst"
while IFS= read -r p; do [ -e "$p" ] || [ -L "$p" ] && echo "$p"; done <"$TMP/contenu.lst" >"$TMP/deja-la.lst"
INSTALLE=1
"${APT[@]}" install "$DEB" "$DATA" >"$TMP/install.txt" 2>&1 || echec "apt-get install failed"
for p in $PAQUETS; do
    [ "$(dpkg-query -W -f='${Status}' "$p")" = "install ok installed" ] || echec "$p is not installed"
    dpkg -L "$p" | sed 's|/$||; /^\/\.$/d' | LC_ALL=C sort >"$TMP/liste-$p.lst"
    diff "$TMP/contenu-$p.lst" "$TMP/liste-$p.lst" >"$TMP/diff-liste-$p.txt" ||
        echec "dpkg -L $p does not list what the package holds"
done

# ---- 6. the installed game played from PATH, the installed checker (debian/tests) -----------
for essai in niveau1 pack; do
    (cd "$SOURCE" && bash "debian/tests/$essai") >"$TMP/essai-$essai.txt" 2>&1 ||
        echec "debian/tests/$essai fails on the installed packages"
done

# ---- 7. the purge, and nothing left ---------------------------------------------------------
"${APT[@]}" purge $PAQUETS >"$TMP/purge.txt" 2>&1 || echec "apt-get purge failed"
INSTALLE=0
for p in $PAQUETS; do
    etat=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)
    [ -z "$etat" ] || [ "$etat" = "not-installed" ] || echec "after the purge $p is $etat"
    ls /var/lib/dpkg/info/"$p".* /var/lib/dpkg/info/"$p":* >/dev/null 2>&1 && echec "dpkg still keeps files of $p"
done
while IFS= read -r p; do
    grep -qxF "$p" "$TMP/deja-la.lst" && continue
    [ -e "$p" ] || [ -L "$p" ] && echo "$p"
done <"$TMP/contenu.lst" >"$TMP/reste.lst"
[ -s "$TMP/reste.lst" ] && echec "left after the purge: $(head -n 20 "$TMP/reste.lst" | tr '\n' ' ')"
avant_noms | diff "$TMP/noms-avant.lst" - >"$TMP/diff-noms.txt" ||
    echec "files named after the game differ after the purge: $(cat "$TMP/diff-noms.txt")"
echo "passed"
