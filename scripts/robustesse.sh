#!/bin/bash
# The long robustness run (`make test-robustesse`): what the test command samples, in full.
#   1. every one of the files the game reads, removed, cut short, filled with noise,
#      replaced by another format, or by a FIFO, a folder or a device, against the game
#      binary of both builds (seven starts a file);
#   2. random players for three million frames (and half a million under the sanitizers);
#   3. one level and one whole game under valgrind's memcheck;
#   4. the font-slicer and input-script fuzzers for five minutes each.
# Usage: scripts/robustesse.sh [BUILD_DIR] [SANITIZER_BUILD_DIR]; both already built.
set -u
ici=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$ici/build}")
asan=$(realpath "${2:-$ici/build-asan}")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$ici/tests/suite/lsan.supp
ratees=()
stade() {
    local nom=$1
    shift
    echo "=== $nom"
    local debut=$(date +%s)
    if "$@"; then echo "=== $nom: passed ($(($(date +%s) - debut)) s)"; else ratees+=("$nom"); echo "=== $nom: FAILED"; fi
}
stade "broken packs, release" bash "$ici/tests/scripts/assets_abimes.sh" "$build/kestravel" "$build" all
stade "broken packs, sanitizers" bash "$ici/tests/scripts/assets_abimes.sh" "$asan/kestravel" "$asan" all
stade "random players, release" env KESTRAVEL_HASARD_TRAMES=3000000 \
    bash -c "cd '$build' && ./kestravel-tests --gtest_filter='EntreesHasard.*'"
stade "random players, sanitizers" env KESTRAVEL_HASARD_TRAMES=500000 \
    bash -c "cd '$asan' && ./kestravel-tests --gtest_filter='EntreesHasard.*'"
stade "valgrind, level 1" bash -c "cd '$build' && bash '$ici/tests/scripts/sous_valgrind.sh' ./kestravel-sim --level 1 --autopilot --no-draw"
stade "valgrind, a whole game" bash -c "cd '$build' && bash '$ici/tests/scripts/sous_valgrind.sh' ./kestravel-sim --game --mode 2"
stade "font fuzzer, 300 s" sh "$ici/fuzz/lancer.sh" 300 "$build/fuzz" police
stade "input-script fuzzer, 300 s" sh "$ici/fuzz/lancer.sh" 300 "$build/fuzz" script
if [ "${#ratees[@]}" -gt 0 ]; then
    echo "FAILED: ${ratees[*]}"
    exit 1
fi
echo "every long robustness run passed"
