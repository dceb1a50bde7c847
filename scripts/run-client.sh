#!/usr/bin/env bash
# Installs what is missing, builds the client in build/release and starts it on
# the display in DISPLAY (or on a fresh Xvfb when none is set).
#
#   scripts/run-client.sh [--windows] [CMake arguments...]
#
# Three routes:
#   (no host given)            the native client (GTK 3 + WebKitGTK), on a
#                              stand-in portal (tools/portal) that this script
#                              serves on a free loopback port for as long as
#                              the client runs; its requests are logged in
#                              build/release/stand-in-portal.log
#   -DPINEFORT_GAME_HOST=HOST  the native client on that real portal
#   --windows                  pinefort.exe under Wine, as before (extra
#                              arguments still go to CMake)
# The client's exit status is the script's.
set -euo pipefail
source "$(dirname "$0")/common.sh"

release=$build_root/release
windows=0 host_given=0 cmake_args=()
for argument in "$@"; do
  case $argument in
    --windows) windows=1 ;;
    -DPINEFORT_GAME_HOST=* | -DPINEFORT_GAME_HOST:*=*) host_given=1; cmake_args+=("$argument") ;;
    *) cmake_args+=("$argument") ;;
  esac
done

bash "$root/scripts/setup.sh"

# The loopback host that a stand-in run left in the build's cache.
stand_in_host_cached() {
  grep -q '^PINEFORT_GAME_HOST:STRING=127\.0\.0\.1:[0-9][0-9]*$' "$release/CMakeCache.txt" 2>/dev/null
}

if [ "$windows" = 1 ]; then
  # Under Wine no page renders: no stand-in is served, and one left from a
  # native run gives way to the default host.
  if [ "$host_given" = 0 ] && stand_in_host_cached; then cmake_args+=(-UPINEFORT_GAME_HOST); fi
  build "$release" "${cmake_args[@]}"
  ensure_display
  ensure_prefix "$root/build/wineprefix"
  cd "$release/windows/client/shell/win32"
  exec "$root/tests/wine/run-in-wine.sh" pinefort.exe
fi

portal_pid="" scratch=$(mktemp -d)
stop_portal() {
  if [ -n "$portal_pid" ]; then
    kill -TERM "$portal_pid" 2>/dev/null || true
    wait "$portal_pid" 2>/dev/null || true
    portal_pid=""
  fi
  rm -rf "$scratch"
}
client_pid=""
# Ctrl-C or a kill of this script ends the client too (a background job of a
# script ignores SIGINT); the portal is stopped on exit in any case.
end_on_signal() {
  [ -z "$client_pid" ] || kill -TERM "$client_pid" 2>/dev/null || true
  exit "$1"
}
trap stop_portal EXIT
trap 'end_on_signal 130' INT
trap 'end_on_signal 143' TERM

# Serves the stand-in portal on $1 (0: any free port) and sets address to its
# ADDR:PORT; leaves address empty when that port cannot be had.
start_portal() {
  address=""
  rm -f "$scratch/ready"
  python3 "$root/tools/portal/serve_portal.py" --port "$1" --log "$release/stand-in-portal.log" \
    --ready-file "$scratch/ready" >/dev/null 2>"$scratch/portal.err" &
  portal_pid=$!
  for _ in $(seq 100); do
    if [ -s "$scratch/ready" ]; then address=$(cat "$scratch/ready"); return 0; fi
    kill -0 "$portal_pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$portal_pid" 2>/dev/null || true
  portal_pid=""
}

if [ "$host_given" = 0 ]; then
  mkdir -p "$release"
  # The port of the last stand-in run, when it is free again, spares a rebuild.
  last_port=$(sed -n 's/^PINEFORT_GAME_HOST:STRING=127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' \
                "$release/CMakeCache.txt" 2>/dev/null || true)
  address=""
  [ -z "$last_port" ] || start_portal "$last_port"
  [ -n "$address" ] || start_portal 0
  if [ -z "$address" ]; then
    echo "run-client.sh: the stand-in portal did not start: $(cat "$scratch/portal.err")" >&2
    exit 1
  fi
  echo "Stand-in portal on http://$address/pinefort/ (requests logged in $release/stand-in-portal.log)"
  cmake_args+=("-DPINEFORT_GAME_HOST=$address")
fi

cmake -S "$root" -B "$release" -G Ninja "${cmake_args[@]}"
if ! ninja -C "$release" -t targets all 2>/dev/null | grep -c '^pinefort: ' >/dev/null; then
  echo "run-client.sh: the native client is not part of this build (GTK 3 and WebKitGTK 4.1 not found);" \
       "bash scripts/run-client.sh --windows starts the Windows client under Wine" >&2
  exit 1
fi
cmake --build "$release" --target pinefort
client=$release/$(ninja -C "$release" -t query pinefort | sed -n 's/^    //p' | grep -E '(^|/)pinefort$' | head -1)

ensure_display
"$client" &
client_pid=$!
status=0
wait "$client_pid" || status=$?
exit "$status"
