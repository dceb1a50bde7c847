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
# The build root's ctest runs the native tests and, as one outer test, the
# Windows suite under Wine.
ctest --test-dir "$root/build/test" --output-on-failure || status=1
bash "$root/scripts/run-sanitized-unit-tests.sh" || status=1
bash "$root/scripts/run-fuzzers.sh" || status=1
exit $status
