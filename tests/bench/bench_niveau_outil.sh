#!/bin/sh
# The level frame's benchmark as a tool: --help gives its usage at once (it ran the whole
# benchmark), an argument it does not take is refused, its scratch folder goes in TMPDIR
# (it used /tmp whatever TMPDIR said) and is gone when it ends (one was left on every run).
# usage: tests/bench/bench_niveau_outil.sh BENCH
set -u
BENCH=$1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echec=0
faux() { echo "FAIL: $*" >&2; echec=1; }
ICI=$(mktemp -d "${TMPDIR:-/tmp}/kestravel-bench-outil-XXXXXX") || exit 1
trap 'rm -rf "$ICI"' EXIT

aide=$("$BENCH" --help 2>"$ICI/err"); statut=$?
[ "$statut" -eq 0 ] || faux "--help: status $statut"
case "$aide" in "usage: kestravel-bench-niveau"*) ;; *) faux "--help does not give the usage: $aide" ;; esac
case "$aide" in *"median"*"%"*) faux "--help ran the benchmark" ;; esac
[ -s "$ICI/err" ] && faux "--help wrote on standard error: $(cat "$ICI/err")"

"$BENCH" --frames 10 >"$ICI/out" 2>"$ICI/err"; statut=$?
[ "$statut" -eq 2 ] || faux "an unknown argument: status $statut"
[ "$(head -n 1 "$ICI/err")" = 'kestravel-bench-niveau: takes no argument ("--frames")' ] || faux "an unknown argument: $(cat "$ICI/err")"
[ -s "$ICI/out" ] && faux "an unknown argument ran the benchmark"

# A TMPDIR it cannot write in is the one it names.
TMPDIR="$ICI/absent" "$BENCH" >"$ICI/out" 2>"$ICI/err"; statut=$?
[ "$statut" -eq 1 ] || faux "a TMPDIR that does not exist: status $statut"
grep -q "cannot make a folder in $ICI/absent" "$ICI/err" || faux "a TMPDIR that does not exist is not the one it used: $(cat "$ICI/err")"

mkdir "$ICI/tmp"
# A program run by hand: what it keeps until it exits is not judged here.
TMPDIR="$ICI/tmp" ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" "$BENCH" >"$ICI/out" 2>"$ICI/err" ||
    faux "the benchmark failed: $(cat "$ICI/err")"
grep -q "without drawing" "$ICI/out" || faux "the benchmark gave no figures: $(cat "$ICI/out")"
[ -z "$(ls -A "$ICI/tmp")" ] || faux "the benchmark left $(ls -A "$ICI/tmp") in TMPDIR"
exit $echec
