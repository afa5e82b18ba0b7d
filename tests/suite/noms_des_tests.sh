#!/bin/sh
# The suite's names read as sentences in ctest: every parameterised case has a name of its
# own (not /0, /1 ...) and prints as something readable (not "N-byte object <...>").
# usage: tests/suite/noms_des_tests.sh TEST_BINARY
set -u
liste=$("$1" --gtest_list_tests) || { echo "FAIL: $1 --gtest_list_tests" >&2; exit 1; }
mauvais=$(echo "$liste" | grep -E -e '-byte object' -e '^  [^ #]*/[0-9]+( |$)')
if [ -n "$mauvais" ]; then
    echo "FAIL: cases without a readable name (give them a name generator and a PrintTo):" >&2
    echo "$mauvais" >&2
    exit 1
fi
echo "$(echo "$liste" | grep -c '^  ') tests, every case named"
