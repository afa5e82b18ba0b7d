#!/bin/sh
# Builds one of the fuzzers with clang (libFuzzer, AddressSanitizer, UBSan) and runs it for
# the given number of seconds (default 20) on its corpus. Exit status 0 when it found
# nothing. Usage: fuzz/lancer.sh [SECONDS] [BUILD_FOLDER] [police|script]
#   police  the font slicer, on any image (fuzz/fuzz_police.cpp, corpus fuzz/corpus_police)
#   script  the input-script reader, on any bytes (fuzz/fuzz_script.cpp, corpus
#           fuzz/corpus_script and a few replays of tests/replays)
set -e
duree=${1:-20}
ici=$(cd "$(dirname "$0")/.." && pwd)
sortie=${2:-$ici/build/fuzz}
cible=${3:-police}
case "$cible" in
police)
  sources="$ici/objects/police.cpp $ici/objects/rect.cpp $ici/platform/reelle.cpp $ici/platform/ecran_reel.cpp"
  paquets="sdl SDL_image SDL_mixer"
  longueur=4096
  graines="$ici/fuzz/corpus_police" ;;
script)
  sources="$ici/platform/script.cpp $ici/platform/simulee.cpp"
  paquets="sdl SDL_mixer vorbisfile"
  longueur=8192
  graines="$ici/fuzz/corpus_script"
  mkdir -p "$sortie/rejeux_script"
  for r in niveau1_manette niveau2_lent final_temps_depasse jeu_continue_refuse; do
    cp "$ici/tests/replays/$r.input" "$sortie/rejeux_script/"
  done
  graines="$graines $sortie/rejeux_script" ;;
*)
  echo "fuzz/lancer.sh: no fuzzer named $cible (police or script)" >&2
  exit 2 ;;
esac
# New finds go to the build folder's corpus, the kept seeds stay as they are.
corpus="$sortie/corpus_$cible"
[ "$cible" = police ] && corpus="$sortie/corpus"
mkdir -p "$sortie" "$corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$ici" $(pkg-config --cflags $paquets) "$ici/fuzz/fuzz_$cible.cpp" $sources \
  $(pkg-config --libs $paquets) -o "$sortie/fuzz_$cible"
# The fuzzer's own output is long.
journal="$sortie/journal_$cible.txt"
"$sortie/fuzz_$cible" -max_total_time="$duree" -max_len=$longueur -print_final_stats=1 \
  -artifact_prefix="$sortie/${cible}_" "$corpus" $graines > "$journal" 2>&1 || {
  tail -40 "$journal"; exit 1; }
grep -E "stat::number_of_executed_units|stat::peak_rss" "$journal"
