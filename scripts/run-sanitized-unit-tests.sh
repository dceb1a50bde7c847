#!/usr/bin/env bash
# Runs the native unit tests built with clang under AddressSanitizer (leak
# detection on) and UndefinedBehaviorSanitizer; any report fails the test that
# caused it. The build lives in build/sanitize (see sanitized-build.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"
dir=${SANITIZE_BUILD_DIR:-$root/build/sanitize}
bash "$root/scripts/sanitized-build.sh" "$dir"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$dir" --output-on-failure
