#!/bin/bash
# The simulator under valgrind's memcheck: no invalid read or write, no use of an
# uninitialised value, and no leak of the game's own at exit (what SDL and the sound
# libraries keep for themselves is in tests/scripts/valgrind.supp). Exit status 0 when clean.
# usage: sous_valgrind.sh SIMULATOR ARGUMENTS...
# Exit status 77 (skipped) when valgrind is not installed.
set -u
command -v valgrind >/dev/null || { echo "skipped: valgrind is not installed"; exit 77; }
ici=$(cd "$(dirname "$0")" && pwd)
journal=$(mktemp "${TMPDIR:-/tmp}/kestravel-valgrind-XXXXXX")
trap 'rm -f "$journal"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --track-origins=yes --suppressions="$ici/valgrind.supp" --log-file="$journal" "$@"
statut=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|Invalid|uninitialised" "$journal" | head -40
if [ "$statut" -ne 0 ]; then
    echo "FAILED: exit status $statut under valgrind"
    sed -n '/HEAP SUMMARY/,$p' "$journal" | head -80
    exit 1
fi
echo "passed"
