#!/usr/bin/env bash
# Installs what is missing, builds everything with the game host on 127.0.0.1
# and runs every test: the native unit tests, then the Windows tests under Wine,
# then the unit tests under the sanitizers and a minute of fuzzing per reader.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/setup.sh"
build "$root/build/test" -DPINEFORT_GAME_HOST=127.0.0.1:18471 "$@"
ensure_display
ensure_prefix "$root/build/wineprefix"
status=0
# The build root's ctest runs the native tests and the Windows build's tests
# under Wine, each with its own outcome. With PINEFORT_NO_SKIPS=1 (CI, where
# everything a test needs is there) a skipped test fails the run.
log="$root/build/test/ctest-output.log"
ctest --test-dir "$root/build/test" --output-on-failure 2>&1 | tee "$log" || status=1
if [ "${PINEFORT_NO_SKIPS:-0}" = 1 ] && grep -q '^The following tests did not run:' "$log"; then
  echo "Tests were skipped, and here every test must run:" >&2
  sed -n '/^The following tests did not run:/,/^$/p' "$log" >&2
  status=1
fi
bash "$root/scripts/run-sanitized-unit-tests.sh" || status=1
bash "$root/scripts/run-fuzzers.sh" || status=1
exit $status
