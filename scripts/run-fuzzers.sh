#!/usr/bin/env bash
# Fuzzes the readers of outside bytes (window layout blob, browser pane
# settings, skin files, the DEFLATE streams inside them, the skin compiler's
# PNG images) and the skin kit's frame layout and caption painting, all six
# targets at once, each for FUZZ_SECONDS (default 60), under ASan + UBSan with leak detection. Fails on
# any crash, leak, timeout, memory blow-up or sanitizer report, and prints the
# executions each target reached. The build lives in build/sanitize (see
# sanitized-build.sh); runs go to build/sanitize/fuzz-run/<target>/ with a
# fresh corpus each time; the input behind a failure is kept in artifacts/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
dir=${SANITIZE_BUILD_DIR:-$root/build/sanitize}
seconds=${FUZZ_SECONDS:-60}
bash "$root/scripts/sanitized-build.sh" "$dir"

# target:seed folder
targets=(layout_fuzzer:layout pane_settings_fuzzer:pane_settings skin_fuzzer:skin frame_fuzzer:frame
         inflate_fuzzer:inflate png_fuzzer:png)
run=$dir/fuzz-run
rm -rf "$run"
pids=()
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  mkdir -p "$run/$name/corpus" "$run/$name/artifacts"
  "$dir/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -detect_leaks=1 \
    -print_final_stats=1 -artifact_prefix="$run/$name/artifacts/" \
    "$run/$name/corpus" "$dir/fuzz/seeds/${entry#*:}" >"$run/$name/log" 2>&1 &
  pids+=($!)
done

status=0
echo "Fuzzing for ${seconds} s per target (machine: $(nproc) CPUs, $(uname -m)):"
for i in "${!targets[@]}"; do
  name=${targets[$i]%%:*}
  log=$run/$name/log
  rc=0
  wait "${pids[$i]}" || rc=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  corpus=$(find "$run/$name/corpus" -type f | wc -l)
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|fuzz check failed' "$log"; then
    echo "  $name: FAILED (exit $rc) after ${executions:-?} executions; log $log, input in $run/$name/artifacts/"
    # The report from its first line: what went wrong and where.
    first=$(grep -n -m 1 -E 'ERROR:|runtime error:|fuzz check failed|deadly signal|==[0-9]+==' "$log" | cut -d: -f1)
    sed -n "${first:-1},+40p" "$log" | sed 's/^/    /'
    status=1
  else
    printf '  %-22s %12s executions, %s new corpus inputs\n' "$name" "${executions:-?}" "$corpus"
  fi
done
exit $status
