#!/usr/bin/env bash
# Fails when ctest's output (the file given) lists a skipped entry: every test must run. Prints
# the skipped entries' names, one a line. An entry counts as skipped when ctest says so, which it
# does for an entry whose output matches its skip pattern (GoogleTest's "[  SKIPPED ]"), even
# when a test of the entry failed too.
#
#   scripts/skipped-tests.sh build/ctest.log
set -euo pipefail

skipped=$(sed -n 's/^[[:space:]]*[0-9][0-9]* - \(.*\) (Skipped)$/\1/p' "$1")
[ -z "$skipped" ] && exit 0
printf '%s\n' "$skipped"
exit 1
