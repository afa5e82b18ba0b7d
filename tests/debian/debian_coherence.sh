#!/bin/bash
# What the Debian packages say of the game agrees with the rest of the tree, before anything
# is built: the version and date of debian/changelog are the project's (CMakeLists.txt) and
# the newest release of the AppStream metainfo; the metainfo passes appstreamcli's pedantic
# validation offline, its launchable is the desktop entry (which desktop-file-validate
# passes) and its icon the entry's, and every screenshot is a picture of docs/ of the size
# it states; the README's Debian packages section gives debian/control's Build-Depends and
# each binary package's Depends as they stand; scripts/paquets.sh installs every
# Build-Depends, in the group a player's set-up installs unless only the tests need it; no
# file of the tree bears a name the source package leaves out.
# usage: debian_coherence.sh SOURCE_DIR
set -u
SOURCE=$(realpath "$1")
CONTROL="$SOURCE/debian/control"
META="$SOURCE/dist/org.example.kestravel.metainfo.xml"
BUREAU="$SOURCE/dist/kestravel.desktop"
README="$SOURCE/README.md"
problemes=0
echec() { echo "FAILED: $*"; problemes=$((problemes + 1)); }
for outil in appstreamcli desktop-file-validate dpkg-parsechangelog; do
    command -v "$outil" >/dev/null || { echo "FAILED: $outil is missing (scripts/paquets.sh installs it)"; exit 1; }
done

# ---- the version and the date --------------------------------------------------------
version=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
date_changelog=$(date -u -d "$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Date)" +%Y-%m-%d)
projet=$(sed -n 's/^project(Kestravel VERSION \([0-9.]*\) .*/\1/p' "$SOURCE/CMakeLists.txt")
[ "$version" = "$projet" ] || echec "debian/changelog is at version $version, CMakeLists.txt at '$projet'"
# The newest release is the first <release> of the list.
read -r version_meta date_meta < <(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$META" | head -n 1)
[ "${version_meta:-}" = "$version" ] || echec "the metainfo's newest release is '${version_meta:-}', debian/changelog's $version"
[ "${date_meta:-}" = "$date_changelog" ] || echec "the metainfo's newest release is dated '${date_meta:-}', debian/changelog's $date_changelog"

# ---- the metainfo and the desktop entry -----------------------------------------------
# Nothing said at all, not even a pedantic hint.
sortie=$(appstreamcli validate --pedantic --strict --no-net "$META" 2>&1)
statut=$?
[ "$statut" -eq 0 ] && [ "$(grep -cv '^\(✔ Validation was successful\.\)\?$' <<<"$sortie")" -eq 0 ] ||
    echec "appstreamcli validate --pedantic: $sortie"
sortie=$(desktop-file-validate "$BUREAU" 2>&1) && [ -z "$sortie" ] || echec "desktop-file-validate: $sortie"
lancable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$META")
[ "$lancable" = "$(basename "$BUREAU")" ] || echec "the metainfo launches '$lancable', not $(basename "$BUREAU")"
icone=$(sed -n 's|.*<icon type="stock">\(.*\)</icon>.*|\1|p' "$META")
[ "$icone" = "$(sed -n 's/^Icon=//p' "$BUREAU")" ] || echec "the metainfo's icon '$icone' is not the desktop entry's"
# A PNG's width and height: the IHDR's two 32-bit big-endian numbers.
taille_png() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
captures=0
while read -r largeur hauteur nom; do
    captures=$((captures + 1))
    f="$SOURCE/docs/$nom"
    [ -f "$f" ] || { echec "the screenshot $nom is not in docs/"; continue; }
    [ "$(taille_png "$f")" = "$largeur $hauteur" ] ||
        echec "the screenshot $nom is $(taille_png "$f"), the metainfo says $largeur $hauteur"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/docs/\([^<]*\)</image>.*|\1 \2 \3|p' "$META")
[ "$captures" -gt 0 ] || echec "the metainfo shows no screenshot of docs/"

# ---- the README's Debian packages section against debian/control ----------------------
# A field of a stanza of the control file, folded into one line, as ", "-separated items.
champ() {  # STANZA_KEY STANZA_VALUE FIELD
    awk -v cle="$1" -v val="$2" -v champ="$3" '
        /^$/ { dans = 0; pris = 0 }
        $0 == cle ": " val { dans = 1 }
        dans && index($0, champ ":") == 1 { pris = 1; sub("^" champ ":[ ]*", ""); ligne = $0; next }
        dans && pris && /^[ \t]/ { ligne = ligne " " $0; next }
        dans && pris { pris = 0 }
        END { print ligne }' "$CONTROL" | tr -s ' \t' ' ' | sed 's/^ //; s/,* *$//; s/ *, */, /g'
}
SECTION=$(sed -n '/^## The Debian packages/,/^## [^T]/p' "$README")
[ -n "$SECTION" ] || echec "the README has no section 'The Debian packages'"
construction=$(champ Source kestravel Build-Depends)
grep -qxF "    Build-Depends: $construction" <<<"$SECTION" ||
    echec "the README does not give debian/control's Build-Depends as they stand: '    Build-Depends: $construction'"
for p in kestravel kestravel-data; do
    for f in Architecture Depends; do
        valeur=$(champ Package "$p" "$f")
        grep -qxF "    $p $f: $valeur" <<<"$SECTION" ||
            echec "the README does not give $p's $f from debian/control: '    $p $f: $valeur'"
    done
done

# ---- every Build-Depends installed by scripts/paquets.sh --------------------------------
jeu=$(sh "$SOURCE/scripts/paquets.sh" --liste jeu)
tests=$(sh "$SOURCE/scripts/paquets.sh" --liste tests)
tr ',' '\n' <<<"$construction" | sed 's/^ *//; /^$/d' | while IFS= read -r dependance; do
    # The first of alternatives, the name without its version; debhelper-compat is debhelper's.
    nom=$(sed 's/ *|.*//; s/ *(.*//; s/ *<.*//; s/^debhelper-compat$/debhelper/' <<<"$dependance")
    case "$dependance" in
        debhelper-compat*|*'<!nocheck>'*) groupes="$jeu"$'\n'"$tests"; ou="jeu or tests" ;;
        *) groupes="$jeu"; ou="jeu" ;;
    esac
    grep -qxF "$nom" <<<"$groupes" || echo "FAILED: scripts/paquets.sh does not install $nom (Build-Depends) in $ou"
done | tee "${TMPDIR:-/tmp}/kestravel-coherence-$$.txt"
[ -s "${TMPDIR:-/tmp}/kestravel-coherence-$$.txt" ] && problemes=$((problemes + 1))
rm -f "${TMPDIR:-/tmp}/kestravel-coherence-$$.txt"

# ---- no file of the tree left out of the source package -----------------------------------
# debian/source/options leaves out every path with a part named build*, obj-* or node_modules
# (a working tree's build folders): a tracked file named so would go missing from it.
if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    perdus=$(git -C "$SOURCE" ls-files | grep -E '(^|/)(build[^/]*|obj-[^/]*|node_modules)(/|$)' | head -n 5)
    [ -z "$perdus" ] || echec "the source package would leave out these files of the tree: $perdus"
fi

[ "$problemes" -eq 0 ] || { echo "$problemes problem(s)"; exit 1; }
echo "passed"
