#!/usr/bin/env bash
# Builds the host part alone (tools, native unit tests, fuzz targets and their
# seeds) with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# with libFuzzer's coverage instrumentation, into the folder given (default
# build/sanitize). GoogleTest is built from the Debian sources with the same
# sanitizers and installed inside that folder, so the tests link an
# instrumented copy. Used by run-fuzzers.sh and run-sanitized-unit-tests.sh.
set -euo pipefail
source "$(dirname "$0")/common.sh"
dir=${1:-$root/build/sanitize}
export CC=clang CXX=clang++
sanitizers="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"

gtest=$dir/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$dir/googletest-build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_C_FLAGS="$sanitizers" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$gtest" -DCMAKE_INSTALL_LIBDIR=lib
  cmake --build "$dir/googletest-build"
  cmake --install "$dir/googletest-build" >/dev/null
fi

flags="$sanitizers -fsanitize=fuzzer-no-link"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$gtest" \
  -DPINEFORT_HOST_ONLY=ON -DPINEFORT_FUZZ=ON -DPINEFORT_GAME_HOST=127.0.0.1:18471
cmake --build "$dir"
