#!/bin/sh
# Every tool knows every level of the list: the simulator lists them (kestravel-sim
# --list-levels) and plays each by its name (its floor frame, which builds the level's own
# background, overlay and display), the level-build benchmark has a row for each, and the
# docs script has a screenshot frame for each. A level added to the list and forgotten by a
# tool fails here.
# usage: tests/tools/liste_niveaux_outils.sh BUILD_DIR SOURCE_DIR
set -u
BUILD=$1
SOURCE=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echec=0
faux() { echo "FAIL: $*" >&2; echec=1; }

liste=$("$BUILD/kestravel-sim" --list-levels) || faux "kestravel-sim --list-levels failed"
noms=$(echo "$liste" | cut -d' ' -f1)
[ -n "$noms" ] || { faux "kestravel-sim --list-levels lists no level"; exit 1; }
[ "$(echo "$noms" | sort -u | wc -l)" -eq "$(echo "$noms" | wc -l)" ] || faux "two levels share a name: $noms"
echo "$liste" | while read -r nom titre; do
    [ -n "$titre" ] || { echo "FAIL: level $nom has no title" >&2; exit 1; }
done || echec=1

constructions=$("$BUILD/kestravel-bench-scenarios" 1) || faux "kestravel-bench-scenarios failed"
for nom in $noms; do
    "$BUILD/kestravel-sim" --level "$nom" --floor 2 2>/dev/null || faux "kestravel-sim --level $nom --floor fails"
    echo "$constructions" | awk -v n="$nom" '$1 == n { t = 1 } END { exit !t }' ||
        faux "kestravel-bench-scenarios has no row for level $nom"
done
# A name the list does not have is refused, and the refusal lists every level.
refus=$("$BUILD/kestravel-sim" --level absent --floor 2 2>&1) && faux "kestravel-sim took --level absent"
for nom in $noms; do
    echo "$refus" | grep -q -- "$nom" || faux "the refusal of --level does not name level $nom"
done
sh "$SOURCE/docs/images.sh" --check "$BUILD" || faux "docs/images.sh lacks a level"
[ "$echec" -eq 0 ] && echo "every tool knows the $(echo "$noms" | wc -l) levels: $(echo $noms)"
exit "$echec"
