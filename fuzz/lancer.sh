#!/bin/sh
# Builds the font-slicer fuzzer with clang (libFuzzer, AddressSanitizer, UBSan) and runs it
# for the given number of seconds (default 20) on its corpus. Exit status 0 when it found
# nothing. Usage: fuzz/lancer.sh [SECONDS] [BUILD_FOLDER]
set -e
duree=${1:-20}
ici=$(cd "$(dirname "$0")/.." && pwd)
sortie=${2:-$ici/build/fuzz}
mkdir -p "$sortie" "$sortie/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$ici" $(pkg-config --cflags sdl SDL_image) \
  "$ici/fuzz/fuzz_police.cpp" "$ici/objects/police.cpp" "$ici/objects/rect.cpp" "$ici/platform/reelle.cpp" \
  $(pkg-config --libs sdl SDL_image SDL_mixer) -o "$sortie/fuzz_police"
# The kept corpus first, new finds in the build folder; the fuzzer's own output is long.
"$sortie/fuzz_police" -max_total_time="$duree" -max_len=4096 -print_final_stats=1 -artifact_prefix="$sortie/" \
  "$sortie/corpus" "$ici/fuzz/corpus_police" > "$sortie/journal.txt" 2>&1 || {
  tail -40 "$sortie/journal.txt"; exit 1; }
grep -E "stat::number_of_executed_units|stat::peak_rss" "$sortie/journal.txt"
