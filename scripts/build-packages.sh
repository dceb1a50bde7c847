#!/usr/bin/env bash
# Installs what is missing and builds every package into build/release/packages:
# the Windows setup program, the portable zip and, once the native client is in
# the tree, the Debian package. Extra arguments go to CMake's configure step,
# e.g. -DPINEFORT_GAME_HOST=portal.example.com.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja "$@"
cmake --build "$root/build/release" --target packages
ls -l "$root/build/release/packages"
