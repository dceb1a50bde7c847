#!/usr/bin/env bash
# Builds the clients and their baselines and prints the figures as Markdown.
# Nothing here passes or fails; goals are read, not enforced.
#   Windows: the benchmark driver under Wine (start-up, footprint, idle, the
#            executable's size and imports) and the skin kit's own benchmark.
#   Linux:   bench/linux/bench_linux.py: the native client against a bare GTK 3
#            + WebKitGTK window and chromium --app, each in two drawing modes
#            (first request and first paint, canvas-2D and WebGL frame rates,
#            PSS and USS after load and after 100 reloads, idle). Installs
#            chromium (scripts/setup.sh chromium) when it is missing. Then
#            bench/linux/bench_xresources.py: the native client's X resources
#            (xrestop, installed when missing) before and after 1,000 repaints
#            of its skinned frame.
#
#   scripts/run-benchmarks.sh [--windows | --linux | --linux-repaints] [--build-dir DIR] [--runs N] [--record]
#
# --windows    only the Windows figures; --linux only the Linux figures
#              (default: both, the Linux ones when GTK 3 and WebKitGTK are found);
#              --linux-repaints only the Linux X resources over repaints (about a minute)
# --build-dir  an existing or new build folder (default build/bench); it is
#              configured with the game host on 127.0.0.1:18471 when new
# --runs       alternating start-ups per program (default 15 on Windows, 7 on
#              Linux, where each round starts six programs)
# --record     also write the figures into docs/benchmarks.md
# Uses $PINEFORT_WINEPREFIX and $DISPLAY when set (see tests/wine), else the
# project's own prefix and display :99.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_dir=$root/build/bench runs= record=0 windows=1 linux=auto repaints=auto
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build_dir=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --record) record=1; shift ;;
    --windows) windows=1 linux=0; shift ;;
    --linux) windows=0 linux=1; shift ;;
    --linux-repaints) windows=0 linux=0 repaints=1; shift ;;
    *) echo "usage: $0 [--windows | --linux | --linux-repaints] [--build-dir DIR] [--runs N] [--record]" >&2; exit 2 ;;
  esac
done
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
if [ "$linux" = auto ]; then
  linux=0
  pkg-config --exists gtk+-3.0 webkit2gtk-4.1 2>/dev/null && linux=1
fi
[ "$repaints" = auto ] && repaints=$linux

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DPINEFORT_GAME_HOST=127.0.0.1:18471 >/dev/null
fi
ensure_display

# Writes the text in $2 into docs/benchmarks.md between the marker $1 and the
# next end marker, creating the file or the section when missing.
record_section() {
  local marker=$1 text=$2 doc=$root/docs/benchmarks.md end='<!-- end of figures -->' figures
  if [ ! -f "$doc" ]; then printf '# Benchmarks\n' >"$doc"; fi
  if ! grep -qF "$marker" "$doc"; then printf '\n%s\n%s\n' "$marker" "$end" >>"$doc"; fi
  figures=$(mktemp)
  echo "$text" >"$figures"
  awk -v begin="$marker" -v end="$end" -v figures="$figures" '
    $0 == begin { print; print ""; while ((getline line < figures) > 0) print line; print ""; skipping = 1; next }
    $0 == end { skipping = 0 }
    !skipping { print }' "$doc" >"$doc.new"
  rm -f "$figures"
  mv "$doc.new" "$doc"
  echo "written to docs/benchmarks.md" >&2
}

# The game host of the build, as 127.0.0.1:PORT, or nothing.
loopback_port() {
  sed -n 's/^PINEFORT_GAME_HOST:STRING=127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$build_dir/CMakeCache.txt"
}

# True when the build has the native client's target.
has_native_client() {
  ninja -C "$build_dir" -t targets all 2>/dev/null | grep -c '^pinefort: ' >/dev/null
}

# The native client's executable in the build folder.
native_client_path() {
  echo "$build_dir/$(ninja -C "$build_dir" -t query pinefort | sed -n 's/^    //p' | grep -E '(^|/)pinefort$' | head -1)"
}

linux_report() {
  bash "$root/scripts/setup.sh" chromium >&2
  local port targets client_args=()
  port=$(loopback_port)
  if [ -z "$port" ]; then
    echo "Linux figures skipped: they need a build whose game host is 127.0.0.1:PORT, and $build_dir has another."
    return 0
  fi
  targets=(pinefort-bare-window)
  if has_native_client; then targets+=(pinefort); fi
  cmake --build "$build_dir" --target "${targets[@]}" >/dev/null
  if [ "${#targets[@]}" = 2 ]; then
    client_args=(--client "$(native_client_path)")
  fi
  mkdir -p "$build_dir/bench-linux"
  python3 "$root/bench/linux/bench_linux.py" --portal-port "$port" "${client_args[@]}" \
    --bare "$build_dir/bench/linux/pinefort-bare-window" --chromium "$(command -v chromium)" \
    --runs "${runs:-7}" --shader-cache "$build_dir/bench-linux/mesa-shader-cache"
}

if [ "$linux" = 1 ]; then
  linux_output=$(linux_report)
  echo "$linux_output"
  if [ "$record" = 1 ]; then
    record_section '<!-- linux figures: written by scripts/run-benchmarks.sh --record -->' "$linux_output"
  fi
fi

# The native client's X resources over repaints of its skinned frame, on a
# display without a window manager (the focus is moved by hand).
repaints_report() {
  bash "$root/scripts/setup.sh" xrestop >&2
  local port
  port=$(loopback_port)
  if [ -z "$port" ] || ! has_native_client; then
    echo "X resources over repaints skipped: they need the native client built with the game host 127.0.0.1:PORT."
    return 0
  fi
  cmake --build "$build_dir" --target pinefort >/dev/null
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs, $(uname -m), Xvfb without a window manager."
  echo
  python3 "$root/bench/linux/bench_xresources.py" --portal-port "$port" --client "$(native_client_path)"
}

if [ "$repaints" = 1 ]; then
  repaints_output=$(repaints_report)
  echo "$repaints_output"
  if [ "$record" = 1 ]; then
    record_section '<!-- linux repaint figures: written by scripts/run-benchmarks.sh --record -->' "$repaints_output"
  fi
fi
[ "$windows" = 1 ] || exit 0

cmake --build "$build_dir" >/dev/null
win=$build_dir/windows
exe=$win/client/shell/win32/pinefort.exe kit=$win/skinkit/win32/SkinKit.dll driver=$win/bench/driver/pinefort-bench.exe
baseline=$win/bench/baseline/pinefort-baseline.exe kit_bench=$win/bench/skinkit/skinkit_bench.exe

ensure_prefix "${PINEFORT_WINEPREFIX:-$root/build/wineprefix}"

imports() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | sort -f | paste -sd ' ' | sed 's/ /, /g'; }
timer_calls() {
  i686-w64-mingw32-objdump -p "$1" |
    grep -owE 'SetTimer|SetCoalescableTimer|SetWaitableTimer(Ex)?|CreateWaitableTimer(Ex)?W?|CreateTimerQueueTimer|timeSetEvent' |
    sort -u | paste -sd ' ' || true
}
# The size of a section of a PE image as the headers give it (0 when absent).
section_size() {
  local hex
  hex=$(i686-w64-mingw32-objdump -h "$1" | awk -v name="$2" '$2 == name { print $3; exit }')
  echo $(( 16#${hex:-0} ))
}
verdict_at_most() {  # value goal unit
  if [ "$1" -le "$2" ]; then echo met; else echo "missed by $(( $1 - $2 )) $3"; fi
}

report() {
  local exe_size kit_size skins_size rsrc_size exe_timers kit_timers
  exe_size=$(stat -c %s "$exe")
  kit_size=$(stat -c %s "$kit")
  skins_size=$(cat "$win"/resources/skins/skin-[0-9][0-9].skn | wc -c)
  rsrc_size=$(section_size "$exe" .rsrc)
  exe_timers=$(timer_calls "$exe")
  kit_timers=$(timer_calls "$kit")
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs, $(uname -m), $(wine --version 2>/dev/null)," \
       "Xvfb, one warm Wine server; ${runs:-15} runs per start-up figure."
  echo
  echo "### The executable"
  echo
  echo "| Figure | value | goal | verdict |"
  echo "|---|---|---|---|"
  echo "| size of pinefort.exe (SkinKit.dll and the 33 skins inside) | $exe_size bytes ($(( (exe_size + 1023) / 1024 )) KiB) | <= 327680 bytes (320 KiB) | $(verdict_at_most "$exe_size" 327680 bytes) |"
  echo "| of which the carried SkinKit.dll | $kit_size bytes | <= 88576 bytes | $(verdict_at_most "$kit_size" 88576 bytes) |"
  echo "| of which the 33 carried skins | $skins_size bytes | - | - |"
  echo "| of which the resources (icon, manifest, version, layout) | $rsrc_size bytes | - | - |"
  echo "| of which the program itself (code, C++ run time, data, imports, headers) | $(( exe_size - kit_size - skins_size - rsrc_size )) bytes | - | - |"
  echo "| size of the baseline program, for comparison | $(stat -c %s "$baseline") bytes | - | - |"
  echo "| DLLs imported by pinefort.exe | $(imports "$exe") | system DLLs only | - |"
  echo "| DLLs imported by SkinKit.dll | $(imports "$kit") | system DLLs only | - |"
  echo "| timer calls imported (pinefort.exe / SkinKit.dll) | ${exe_timers:-none} / ${kit_timers:-none} | none | $([ -z "$exe_timers$kit_timers" ] && echo met || echo missed) |"
  "$root/tests/wine/run-in-wine.sh" "$driver" --runs "${runs:-15}" </dev/null 2>/dev/null | tr -d '\r'
  echo
  echo "### Painting"
  echo
  if [ -f "$kit_bench" ]; then
    echo "The skin kit's own benchmark (bench/skinkit): skin 10 on a 1027 x 688 window with a button, each"
    echo "repaint timed skinned against unskinned, 1,000 repaints for GDI growth."
    echo
    echo '```'
    "$root/tests/wine/run-in-wine.sh" "$kit_bench" </dev/null 2>/dev/null | tr -d '\r'
    echo '```'
  else
    echo "1,000 forced repaints, skinned against unskinned: skipped, this tree has no skin kit benchmark (bench/skinkit)."
  fi
}

output=$(report)
echo "$output"
if [ "$record" = 1 ]; then
  record_section '<!-- figures: written by scripts/run-benchmarks.sh --record -->' "$output"
fi
