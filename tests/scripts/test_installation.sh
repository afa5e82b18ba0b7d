#!/bin/bash
# The install as a packager or a player runs it: `cmake --install` into a DESTDIR, the
# installed files where the desktop expects them, the installed launcher started from
# elsewhere (dummy drivers: still on its intro after a few seconds, with no error line),
# the installed game with one asset taken away (one line naming it, status 1, at once),
# then the uninstall target, after which nothing of the install is left. Then the same into
# a prefix of odd characters (non-ASCII, brackets, glob characters, a percent sign) that
# holds someone else's files: the uninstall removes every file of the install, keeps
# every file that is not the game's and every folder that holds one, touches nothing
# outside its destination and fails, naming it, when it leaves a file of the install. A
# prefix with `;` or a line break, or a relative DESTDIR, is refused before anything is
# copied, and an uninstall that finds no destination fails and keeps its records.
# usage: test_installation.sh BUILD_DIR
# The install's own records in BUILD_DIR (install_manifest.txt, install_dossiers.txt) are
# put back as they were, so that a real install made from this build can still be undone.
set -u
. "$(dirname "$0")/jeu_installe.sh"
BUILD=$(realpath "$1")
# In the suite's temporary folder (TMPDIR), else beside the build rather than in /tmp: the
# pack is some 20 MB.
TMP=$(mktemp -d "${TMPDIR:-$BUILD}/kestravel-installation-XXXXXX")
RACINE="$TMP/racine"
JPID=""
RECORDS="install_manifest.txt install_dossiers.txt"
for f in $RECORDS; do [ -e "$BUILD/$f" ] && mv "$BUILD/$f" "$TMP/$f.garde"; done
finir() {
    [ -n "$JPID" ] && kill -KILL "$JPID" 2>/dev/null
    wait 2>/dev/null
    for f in $RECORDS; do
        rm -f "$BUILD/$f"
        [ -e "$TMP/$f.garde" ] && mv "$TMP/$f.garde" "$BUILD/$f"
    done
    rm -rf "$TMP"
}
trap finir EXIT
echec() {
    echo "FAILED: $*"
    for f in "$TMP"/*.txt; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The sanitizer build's leak report at exit is judged by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# ---- 1. the install -------------------------------------------------------------------
DESTDIR="$RACINE" cmake --install "$BUILD" --prefix /usr >"$TMP/install.txt" 2>&1 ||
    echec "cmake --install failed"
P="$RACINE/usr"
JEU="$P/share/games/kestravel"
[ -x "$P/games/kestravel" ] || echec "no launcher games/kestravel"
[ -x "$P/libexec/kestravel/kestravel" ] || echec "no game binary in libexec/kestravel"
[ -d "$JEU/Images" ] && [ -d "$JEU/Sound" ] || echec "no asset pack in share/games/kestravel"
# The checker the manual page names, beside the launcher, passes the installed pack.
[ -x "$P/games/kestravel-assets" ] || echec "no asset checker games/kestravel-assets"
"$P/games/kestravel-assets" --check "$JEU" >"$TMP/verification.txt" 2>&1 ||
    echec "the installed checker refuses the installed pack: $(head -n 3 "$TMP/verification.txt")"
for d in Images Sound; do
    [ "$(readlink -f "$P/libexec/kestravel/$d")" = "$(readlink -f "$JEU/$d")" ] ||
        echec "libexec/kestravel/$d does not lead to the pack"
    case "$(readlink "$P/libexec/kestravel/$d")" in /*) echec "the link to $d is absolute" ;; esac
done
[ "$(ls "$JEU/Images" | wc -l)" -eq "$(ls "$BUILD/Images" | wc -l)" ] || echec "not every picture installed"
[ "$(ls "$JEU/Sound" | wc -l)" -eq "$(ls "$BUILD/Sound" | wc -l)" ] || echec "not every sound installed"
BUREAU="$P/share/applications/kestravel.desktop"
[ -f "$BUREAU" ] || echec "no desktop entry"
grep -q '^Categories=.*\bGame;' "$BUREAU" && grep -q '^Categories=.*\bArcadeGame;' "$BUREAU" ||
    echec "the desktop entry is not in Game and ArcadeGame"
grep -q '^Exec=kestravel$' "$BUREAU" && grep -q '^Icon=kestravel$' "$BUREAU" ||
    echec "the desktop entry does not start kestravel with its icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$BUREAU" >"$TMP/bureau.txt" 2>&1 || echec "desktop-file-validate refuses the entry"
fi
# The icons at every size of the desktop's theme, each a PNG of its size (the IHDR's width
# and height, 32-bit big-endian).
for cote in 16 32 48 64 128 256; do
    ICONE="$P/share/icons/hicolor/${cote}x${cote}/apps/kestravel.png"
    [ -f "$ICONE" ] || echec "no ${cote}x${cote} icon"
    [ "$(od -An -tx1 -N8 "$ICONE" | tr -d ' \n')" = "89504e470d0a1a0a" ] || echec "the ${cote}x${cote} icon is not a PNG"
    [ "$(od -An -tu1 -j16 -N8 "$ICONE" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')" = "$cote $cote" ] ||
        echec "the ${cote}x${cote} icon is not $cote x $cote"
done
META="$P/share/metainfo/org.example.kestravel.metainfo.xml"
[ -f "$META" ] || echec "no AppStream metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$META" >"$TMP/metainfo.txt" 2>&1 || echec "appstreamcli refuses the metainfo"
fi
for page in kestravel kestravel-assets; do
    MAN="$P/share/man/man6/$page.6"
    [ -f "$MAN" ] || echec "no manual page $page(6)"
    if command -v groff >/dev/null; then
        groff -man -Tutf8 -ww -z "$MAN" >"$TMP/man.txt" 2>&1 || echec "groff cannot read $page(6)"
        [ -s "$TMP/man.txt" ] && echec "groff warns about $page(6)"
    fi
    # The files it names by absolute path are where the install put them.
    grep -q '^\.SH SEE ALSO' "$MAN" || echec "$page(6) has no SEE ALSO"
    chemins=$(sed -n '/^\.SH FILES/,/^\.SH /{s/^\.[IBR]*  *\(\/[^ ]*\).*/\1/p}' "$MAN")
    [ -n "$chemins" ] || echec "$page(6) names no installed file"
    for f in $chemins; do
        [ -e "$RACINE$f" ] || echec "$page(6) names $f, which the install did not write"
    done
done
rm -f "$TMP/man.txt"

# ---- 2. the installed game, started by its launcher from elsewhere -----------------------
cd /
lancer_jeu_installe "$P/games/kestravel" "$TMP/jeu.txt"

# ---- 3. the installed game with one asset missing --------------------------------------
mv "$JEU/Images/Titre2.png" "$TMP/Titre2.png"
timeout "$PLAFOND" "$P/games/kestravel" >"$TMP/incomplet.txt" 2>&1
statut=$?
mv "$TMP/Titre2.png" "$JEU/Images/Titre2.png"
[ "$statut" -eq 1 ] || echec "exit status $statut with an asset missing, not 1"
[ "$(wc -l <"$TMP/incomplet.txt")" -eq 1 ] || echec "not one line of message with an asset missing"
grep -q 'Titre2.png' "$TMP/incomplet.txt" || echec "the message does not name the missing file"

# ---- 4. the uninstall, and nothing left --------------------------------------------------
cmake --build "$BUILD" --target uninstall >"$TMP/desinstall.txt" 2>&1 || echec "the uninstall target failed"
reste=$(find "$RACINE" -mindepth 1 2>/dev/null | head -n 20)
[ -z "$reste" ] || echec "left after the uninstall: $reste"
[ -e "$RACINE/usr" ] && echec "the uninstall left the prefix folder it made"

# ---- 5. a prefix of odd characters, over a folder holding someone else's files ------------
# The prefix exists, with a file of its own in share/, before the install.
AUTRE="$TMP/racine é [1] * ?%5B [x"
mkdir -p "$AUTRE/share/doc/autre"
echo "not the game's" >"$AUTRE/share/doc/autre/LISEZMOI"
cmake --install "$BUILD" --prefix "$AUTRE" >"$TMP/install-autre.txt" 2>&1 ||
    echec "cmake --install into the prefix of odd characters failed"
"$AUTRE/games/kestravel-assets" --check "$AUTRE/share/games/kestravel" >"$TMP/verification-autre.txt" 2>&1 ||
    echec "the checker refuses the pack installed under the prefix of odd characters"
lancer_jeu_installe "$AUTRE/games/kestravel" "$TMP/jeu-autre.txt"
cp "$BUILD/install_manifest.txt" "$TMP/manifeste-autre.lst"
# After the install, someone else's files in two folders the install made.
echo "not the game's" >"$AUTRE/share/applications/autre.desktop"
echo "not the game's" >"$AUTRE/games/autre-jeu"
# A line of the records outside the destination: left alone, and the uninstall fails.
echo "outside" >"$TMP/dehors.txt"
printf '\n%s\n' "$TMP/dehors.txt" >>"$BUILD/install_manifest.txt"
cmake --build "$BUILD" --target uninstall >"$TMP/desinstall-dehors.txt" 2>&1 &&
    echec "the uninstall reported success with a file of its records left"
[ -f "$TMP/dehors.txt" ] || echec "the uninstall removed a file outside its destination"
grep -q 'dehors.txt' "$TMP/desinstall-dehors.txt" || echec "the failed uninstall does not name the file it left"
[ -f "$BUILD/install_manifest.txt" ] || echec "the failed uninstall did not keep its records"
while IFS= read -r f; do
    [ -e "$f" ] || [ -L "$f" ] && echo "$f"
done <"$TMP/manifeste-autre.lst" >"$TMP/reste-autre.lst"
[ -s "$TMP/reste-autre.lst" ] && echec "left after the uninstall: $(head -n 5 "$TMP/reste-autre.lst" | tr '\n' ' ')"
# What is left is exactly the files that are not the game's and the folders that hold them.
(cd "$AUTRE" && find . -mindepth 1 | LC_ALL=C sort) >"$TMP/apres-autre.lst"
printf '%s\n' ./games ./games/autre-jeu ./share ./share/applications ./share/applications/autre.desktop \
    ./share/doc ./share/doc/autre ./share/doc/autre/LISEZMOI >"$TMP/attendu-autre.lst"
diff "$TMP/attendu-autre.lst" "$TMP/apres-autre.lst" >"$TMP/diff-autre.txt" ||
    echec "the prefix of odd characters after the uninstall: $(tr '\n' ' ' <"$TMP/diff-autre.txt")"
# The records without the outside line: the uninstall now succeeds and drops them.
cp "$TMP/manifeste-autre.lst" "$BUILD/install_manifest.txt"
cmake --build "$BUILD" --target uninstall >"$TMP/desinstall-autre.txt" 2>&1 ||
    echec "the uninstall from the prefix of odd characters failed"
[ -e "$BUILD/install_manifest.txt" ] && echec "the uninstall kept its records"

# ---- 6. what the records cannot carry is refused before anything is copied ---------------
# CMake wraps its messages: they are read as one line.
dit() { tr -s ' \n' ' ' <"$1"; }
# CMake's manifest splits a path at `;`, the records hold a path a line, and a relative
# DESTDIR names another folder from where the uninstall runs: each left every file behind
# while the uninstall said it had succeeded and dropped its records.
for prefixe in "$TMP/point;virgule" "$TMP/saut
de ligne"; do
    cmake --install "$BUILD" --prefix "$prefixe" >"$TMP/refus.txt" 2>&1 &&
        echec "cmake --install took the prefix '$prefixe'"
    dit "$TMP/refus.txt" | grep -q "the prefix holds a ';' or a line break" || echec "the refusal does not say why: $(cat "$TMP/refus.txt")"
    [ -e "$prefixe" ] && echec "the refused install wrote into '$prefixe'"
    [ -e "$BUILD/install_manifest.txt" ] && echec "the refused install left records"
done
(cd "$TMP" && DESTDIR=relatif cmake --install "$BUILD" --prefix /usr >"$TMP/refus.txt" 2>&1) &&
    echec "cmake --install took a relative DESTDIR"
dit "$TMP/refus.txt" | grep -q "DESTDIR is a relative path (relatif)" || echec "the refusal does not say why: $(cat "$TMP/refus.txt")"
[ -e "$TMP/relatif" ] && echec "the refused install wrote into the relative DESTDIR"

# ---- 7. an uninstall that finds no destination fails and keeps its records ---------------
cmake --install "$BUILD" --prefix "$TMP/parti" >"$TMP/install-parti.txt" 2>&1 || echec "cmake --install into $TMP/parti failed"
rm -rf "$TMP/parti"
cmake --build "$BUILD" --target uninstall >"$TMP/desinstall-parti.txt" 2>&1 &&
    echec "the uninstall reported success with its destination gone"
dit "$TMP/desinstall-parti.txt" | grep -qF "the install's destination $TMP/parti/ is not there" ||
    echec "the failed uninstall does not say why: $(tail -n 5 "$TMP/desinstall-parti.txt")"
[ -f "$BUILD/install_manifest.txt" ] && [ -f "$BUILD/install_dossiers.txt" ] || echec "the failed uninstall dropped its records"
echo "passed"
