#!/usr/bin/env bash
# Installs what is missing, builds pinefort.exe and starts it under Wine on the
# display in DISPLAY (or on a fresh Xvfb when none is set).
# Extra arguments go to CMake, e.g. -DPINEFORT_GAME_HOST=portal.example.com
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/setup.sh"
build "$root/build/release" "$@"
ensure_display
ensure_prefix "$root/build/wineprefix"
cd "$root/build/release/windows/client/shell/win32"
exec "$root/tests/wine/run-in-wine.sh" pinefort.exe
