#!/bin/sh
# One browser test (tests/web/*.test.mjs) under node's test runner, for CTest.
# usage: tests/web/lancer.sh TEST_FILE NATIVE_BUILD WEB_BUILD
# KESTRAVEL_WEB, when set, names the web build instead. Exit status 77 (skipped) when the web
# build or the test's npm packages are not there: `make web` and `make test` make both.
set -eu
ici=$(dirname "$(realpath "$0")")
web=${KESTRAVEL_WEB:-$3}
if [ ! -f "$web/page/kestravel.js" ]; then
  echo "no web build in $web (make web makes it): skipped"
  exit 77
fi
if [ ! -d "$ici/node_modules/puppeteer-core" ]; then
  echo "no npm packages in $ici (make test installs them): skipped"
  exit 77
fi
export KESTRAVEL_BUILD="$2" KESTRAVEL_WEB="$web"
exec node --test "$1"
