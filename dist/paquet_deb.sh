#!/bin/bash
# Makes the Debian package of the game from a Release build folder, without building
# anything again: what `cmake --install --prefix /usr` writes (the install's own records
# left out), the binaries stripped, the manual page compressed, the copyright (the licence
# of LICENSE) and the changelog in /usr/share/doc/kestravel, the dependencies computed from
# the binaries by dpkg-shlibdeps, the control file by dpkg-gencontrol from dist/debian/.
# usage: dist/paquet_deb.sh BUILD_DIR [OUT_DIR]     (OUT_DIR: BUILD_DIR if not given)
# The last line printed is the path of the package.
set -euo pipefail
umask 022
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "$1")
SORTIE=$(realpath "${2:-$BUILD}")
DEBIAN="$SOURCE/dist/debian"
erreur() { echo "paquet_deb.sh: $*" >&2; exit 1; }
for outil in dpkg-shlibdeps dpkg-gencontrol dpkg-parsechangelog dpkg-deb strip gzip; do
    command -v "$outil" >/dev/null || erreur "$outil is missing (scripts/paquets.sh installs it)"
done
[ -f "$BUILD/CMakeCache.txt" ] || erreur "$BUILD is not a build folder"
grep -q '^KESTRAVEL_SANITIZE:BOOL=ON$' "$BUILD/CMakeCache.txt" &&
    erreur "$BUILD is a sanitizer build; the package is made from the Release build"
VERSION=$(dpkg-parsechangelog -l "$DEBIAN/changelog" -S Version)
VERSION_PROJET=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ "$VERSION" = "$VERSION_PROJET" ] ||
    erreur "dist/debian/changelog is at version $VERSION, the project at $VERSION_PROJET"
# Every date in the package is the changelog's: the same tree makes the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$DEBIAN/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

TMP=$(mktemp -d "$BUILD/paquet-deb-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
mkdir "$TMP/debian"
cp "$DEBIAN/control" "$DEBIAN/changelog" "$TMP/debian/"
R="$TMP/debian/kestravel"
# The default component only: `registre` would write this build's records of a real install.
DESTDIR="$R" cmake --install "$BUILD" --prefix /usr --component Unspecified >"$TMP/install.txt" ||
    { cat "$TMP/install.txt" >&2; erreur "cmake --install failed"; }
rm -f "$BUILD/install_manifest_Unspecified.txt"

# The programs, stripped as Debian strips them; the list dpkg-shlibdeps reads.
binaires=()
while IFS= read -r -d '' f; do
    if [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' \n')" = "7f454c46" ]; then
        strip --remove-section=.comment --remove-section=.note "$f"
        binaires+=("${f#"$TMP"/}")
    fi
done < <(find "$R" -type f -print0)
[ "${#binaires[@]}" -gt 0 ] || erreur "no program was installed"
find "$R/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
DOC="$R/usr/share/doc/kestravel"
mkdir -p "$DOC"
{ cat "$DEBIAN/copyright"; sed -n '/^Permission/,$p' "$SOURCE/LICENSE" | sed 's/^$/./; s/^/ /'; } >"$DOC/copyright"
gzip -9n <"$DEBIAN/changelog" >"$DOC/changelog.gz"
touch -d "@$SOURCE_DATE_EPOCH" "$DOC/copyright" "$DOC/changelog.gz"
chmod -R u+rwX,go=rX "$R"

cd "$TMP"
mkdir "$R/DEBIAN"  # where dpkg-shlibdeps sees that the programs are in the package
dpkg-shlibdeps -Tdebian/kestravel.substvars "${binaires[@]}"
dpkg-gencontrol -pkestravel -Pdebian/kestravel -Tdebian/kestravel.substvars
(cd "$R" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$R/DEBIAN/md5sums"
chmod 644 "$R/DEBIAN/control" "$R/DEBIAN/md5sums"
ARCH=$(dpkg --print-architecture)
PAQUET="$SORTIE/kestravel_${VERSION}_${ARCH}.deb"
dpkg-deb --root-owner-group --build "$R" "$PAQUET" >/dev/null
echo "$PAQUET"
