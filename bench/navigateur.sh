#!/bin/bash
# The browser part of docs/BENCHMARKS.md (bench/rapport.sh appends it): the page's main thread
# in headless Chromium and its load (bench/navigateur.mjs), with the figures from before the
# page's timers called the game's frame loop. Prints Markdown; says why and prints nothing
# else when the web build or the browser tests' npm packages are missing. A figure that could
# not be measured ends it with status 1 and the reason, and nothing is printed.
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
charge_avant=$(cut -d' ' -f1-3 /proc/loadavg)
if ! mesures=$(KESTRAVEL_BUILD="$BUILD" KESTRAVEL_WEB="$WEB" node "$RACINE/bench/navigateur.mjs" "$RUNS" 10); then
    echo "bench/navigateur.sh: the page could not be measured (see above): no browser section" >&2
    exit 1
fi
cat <<FIN

## In a browser

Written by \`bench/navigateur.sh\` ($RUNS runs) on $(date -u +%Y-%m-%d): the web build in headless
Chromium ($(chromium --version 2>/dev/null | head -n1)), 10 s of the intro's first picture, then
10 s of level 1's play with fire held (reached through the intro and the title as a player
does, each screen recognised by its pixels; fire held until shots fly). "Main thread busy" is
Chromium's own count of the page's main-thread task time (Performance.getMetrics'
TaskDuration, in thread time) over the wall-clock time; "messages" are the page's MessagePort
posts, "timers" its setTimeout calls. Goals: at most 15 % on the intro and 25 % in level 1, at
75 frames a second or more. The program (kestravel.wasm) is **$wasm bytes**: the page's
timers call the game's frame loop, one timer a wait, so the program never waits in the middle
of a call and is built without ASYNCIFY.

Before, with ASYNCIFY:
- the game's own blocking loops, the page's waits polled (a timer up to 4 ms before the
  deadline, then turns handed back by messages, then a loop for the last 1.5 ms; measured on
  24b60ad, 5 runs, kestravel.wasm 773,765 bytes): intro **48.6 %** busy (runs 40.5 to 68.7 %),
  12,925 messages a second, 76.8 frames a second; level 1 with fire held **51.4 %** (49.4 to
  67.2 %), 13,604 messages a second, 76.7 frames a second;
- the game's steps in a blocking loop of the page's, each sleep a timer set 0.6 ms early and
  then turns handed back until its time (measured on f3302ae, kestravel.wasm 781,707 bytes, 3
  runs taking turns with 3 of 4a518d2's, load average 15 to 30 on 15 CPUs): intro **11.8 %**
  busy (runs 11.0 to 12.1 %), 83 messages a second (45 to 110), 76.3 frames a second (74.8 to
  76.5); level 1 with fire held **13.9 %** (13.2 to 15.4 %), 176 messages a second (49 to
  265), 76.3 frames a second (76.3 to 76.4). In the same turns 4a518d2, whose timers call the
  game's frame loop: intro 3.7 % (3.3 to 3.7 %), level 1 14.1 % (13.4 to 14.3 %), no message,
  75.6 to 76.9 frames a second. (The share of script was 0.4 to 0.8 % before: with ASYNCIFY
  Chromium did not count the game's own work as script.)

Now:

$mesures

Machine: $(nproc) CPUs, load average $charge_avant before the runs and $(cut -d' ' -f1-3 /proc/loadavg) at the end (the figures are the page's on the machine as it was).
FIN
