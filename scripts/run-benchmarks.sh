#!/usr/bin/env bash
# Builds the client and its baseline, runs the benchmark driver under Wine and
# prints the figures as Markdown: start-up, footprint, idle, the executable's
# size and imports. Nothing here passes or fails; goals are read, not enforced.
#
#   scripts/run-benchmarks.sh [--build-dir DIR] [--runs N] [--record]
#
# --build-dir  an existing or new build folder (default build/bench); it is
#              configured with the game host on 127.0.0.1:18471 when new
# --runs       alternating start-ups per program (default 15)
# --record     also write the figures into docs/benchmarks.md
# Uses $PINEFORT_WINEPREFIX and $DISPLAY when set (see tests/wine), else the
# project's own prefix and display :99.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_dir=$root/build/bench runs=15 record=0
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build_dir=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --record) record=1; shift ;;
    *) echo "usage: $0 [--build-dir DIR] [--runs N] [--record]" >&2; exit 2 ;;
  esac
done

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DPINEFORT_GAME_HOST=127.0.0.1:18471 >/dev/null
fi
cmake --build "$build_dir" >/dev/null
win=$build_dir/windows
exe=$win/client/shell/win32/pinefort.exe kit=$win/skinkit/win32/SkinKit.dll driver=$win/bench/driver/pinefort-bench.exe
baseline=$win/bench/baseline/pinefort-baseline.exe kit_bench=$win/bench/skinkit/skinkit_bench.exe

ensure_display
ensure_prefix "${PINEFORT_WINEPREFIX:-$root/build/wineprefix}"

imports() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | sort -f | paste -sd ' ' | sed 's/ /, /g'; }
timer_calls() {
  i686-w64-mingw32-objdump -p "$1" |
    grep -owE 'SetTimer|SetCoalescableTimer|SetWaitableTimer(Ex)?|CreateWaitableTimer(Ex)?W?|CreateTimerQueueTimer|timeSetEvent' |
    sort -u | paste -sd ' ' || true
}
verdict_at_most() {  # value goal unit
  if [ "$1" -le "$2" ]; then echo met; else echo "missed by $(( $1 - $2 )) $3"; fi
}

report() {
  local exe_size kit_size skins_size exe_timers kit_timers
  exe_size=$(stat -c %s "$exe")
  kit_size=$(stat -c %s "$kit")
  skins_size=$(cat "$win"/resources/skins/skin-[0-9][0-9].skn | wc -c)
  exe_timers=$(timer_calls "$exe")
  kit_timers=$(timer_calls "$kit")
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs, $(uname -m), $(wine --version 2>/dev/null)," \
       "Xvfb, one warm Wine server; $runs runs per start-up figure."
  echo
  echo "### The executable"
  echo
  echo "| Figure | value | goal | verdict |"
  echo "|---|---|---|---|"
  echo "| size of pinefort.exe (SkinKit.dll and the 33 skins inside) | $exe_size bytes ($(( (exe_size + 1023) / 1024 )) KiB) | <= 512 KiB | $(verdict_at_most $(( (exe_size + 1023) / 1024 )) 512 KiB) |"
  echo "| of which the carried SkinKit.dll | $kit_size bytes | - | - |"
  echo "| of which the 33 carried skins | $skins_size bytes | - | - |"
  echo "| of which the program itself (code, C++ run time, records) | $(( exe_size - kit_size - skins_size )) bytes | - | - |"
  echo "| size of the baseline program, for comparison | $(stat -c %s "$baseline") bytes | - | - |"
  echo "| DLLs imported by pinefort.exe | $(imports "$exe") | system DLLs only | - |"
  echo "| DLLs imported by SkinKit.dll | $(imports "$kit") | system DLLs only | - |"
  echo "| timer calls imported (pinefort.exe / SkinKit.dll) | ${exe_timers:-none} / ${kit_timers:-none} | none | $([ -z "$exe_timers$kit_timers" ] && echo met || echo missed) |"
  "$root/tests/wine/run-in-wine.sh" "$driver" --runs "$runs" </dev/null 2>/dev/null | tr -d '\r'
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
  doc=$root/docs/benchmarks.md
  begin='<!-- figures: written by scripts/run-benchmarks.sh --record -->' end='<!-- end of figures -->'
  if [ ! -f "$doc" ] || ! grep -qF "$begin" "$doc"; then
    printf '# Benchmarks\n\n%s\n%s\n' "$begin" "$end" >"$doc"
  fi
  figures=$(mktemp)
  echo "$output" >"$figures"
  awk -v begin="$begin" -v end="$end" -v figures="$figures" '
    $0 == begin { print; print ""; while ((getline line < figures) > 0) print line; print ""; skipping = 1; next }
    $0 == end { skipping = 0 }
    !skipping { print }' "$doc" >"$doc.new"
  rm -f "$figures"
  mv "$doc.new" "$doc"
  echo "written to docs/benchmarks.md" >&2
fi
