#!/bin/sh
# Records replays: the summary (NAME.expected.json) and the checkpoints (NAME.checkpoints)
# that the simulator gives for NAME.input, with the arguments on its first line.
#   tests/replays/enregistrer.sh BUILD_DIR [NAME ...]   (no NAME: every replay)
# Read what changed (git diff) before committing: a replay records what the game does.
set -e
build=$(cd "${1:?usage: enregistrer.sh BUILD_DIR [NAME ...]}" && pwd)
shift
ici=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- $(cd "$ici" && ls *.input | sed 's/\.input$//')
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$build"
for nom in "$@"; do
  args=$(sed -n '1s/^#args://p' "$ici/$nom.input")
  # shellcheck disable=SC2086  # the arguments are words
  ./kestravel-sim $args --input "$ici/$nom.input" --checkpoints "$ici/$nom.checkpoints" > "$ici/$nom.expected.json"
  echo "$nom: $(cat "$ici/$nom.expected.json")"
done
