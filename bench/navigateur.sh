#!/bin/bash
# The browser part of docs/BENCHMARKS.md (bench/rapport.sh appends it): the page's main thread
# in headless Chromium and its load (bench/navigateur.mjs), with the figures from before the
# page's waits were timers. Prints Markdown; says why and prints nothing else when the web
# build or the browser tests' npm packages are missing.
# usage: bench/navigateur.sh BUILD_DIR [RUNS]   (KESTRAVEL_WEB names the web build, default build-web)
set -eu
BUILD=$(realpath "$1")
RUNS=${2:-5}
RACINE=$(dirname "$(dirname "$(realpath "$0")")")
WEB=$(realpath "${KESTRAVEL_WEB:-$RACINE/build-web}")
if [ ! -f "$WEB/page/kestravel.js" ] || [ ! -d "$RACINE/tests/web/node_modules/puppeteer-core" ]; then
    echo "bench/navigateur.sh: no web build in $WEB or no browser test packages: the browser is not measured" >&2
    exit 0
fi
wasm=$(stat -c %s "$WEB/page/kestravel.wasm")
cat <<FIN

## In a browser

Written by \`bench/navigateur.sh\` ($RUNS runs) on $(date -u +%Y-%m-%d): the web build in headless
Chromium ($(chromium --version 2>/dev/null | head -n1)), 10 s of the intro's first picture, then
10 s of level 1's play with fire held. "Main thread busy" is Chromium's own count of the page's
main-thread task time (Performance.getMetrics' TaskDuration, in thread time) over the wall-clock
time; "messages" are the page's MessagePort posts, "timers" its setTimeout calls. Goals: at most
15 % on the intro and 25 % in level 1, at 75 frames a second or more. The program
(kestravel.wasm) is **$wasm bytes**.

Before (the page's waits polled: a timer up to 4 ms before the deadline, then turns handed
back by messages, then a loop for the last 1.5 ms; measured on 24b60ad, 5 runs, kestravel.wasm
773,765 bytes with ASYNCIFY): intro **48.6 %** busy (runs 40.5 to 68.7 %), 12,925 messages a
second, 76.8 frames a second; level 1 with fire held **51.4 %** (49.4 to 67.2 %), 13,604
messages a second, 76.7 frames a second.

Now:

FIN
KESTRAVEL_BUILD="$BUILD" KESTRAVEL_WEB="$WEB" node "$RACINE/bench/navigateur.mjs" "$RUNS" 10
echo ""
echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end (the figures are the page's on the machine as it was)."
