#!/usr/bin/env bash
# Runs a Windows executable in the project's Wine prefix on the current display.
# ctest uses this as the emulator for every Windows test executable.
set -u
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${PINEFORT_WINEPREFIX:-$here/../../build/wineprefix}
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree=d;mshtml=d'
export DISPLAY=${DISPLAY:-:99}
exec wine "$@"
